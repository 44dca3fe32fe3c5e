// Nested-table column: each row owns an object, normally a TGridTable built from the template that
// the row's choice in the table's first column selects (for example the parameter table of one soil
// layer, built from the clay, sand, silt or rock template).
#pragma once

#include <QPointer>
#include <vector>

#include "TColumn.h"

#include <QPushButton>

class TTableColumn : public TColumn {
  public:
    explicit TTableColumn(TGridTable* table) : TColumn(table) {}
    ~TTableColumn() override;
    static std::unique_ptr<TColumn> Load(TGridTable* table, TDefinitionReader& reader);

    TColumnKind Kind() const override { return kTableColumn; }
    // Template references, one per choice of the first column (one entry when that column is not
    // an enumeration).
    TGridTableList& Tables() { return m_tables; }
    const TGridTableList& Tables() const { return m_tables; }

    void InsertRows(int index, int count) override;
    void DeleteRow(int index) override;
    TGridTable* GetTable(int row) const override;
    TRowObject* GetObject(int row) const override;
    bool IsChanged() const override;
    void CloseEditors() override;
    void ResetChanged() override;
    void SetUnits(int units) override;

    // Builds row `row`'s object afresh from the template of the row's current choice, discarding
    // the previous object and every value in it.
    void BuildRow(int row);
    // The caption of the button over row `row`: "<row + 1>: <nested Caption>".
    QString ButtonCaption(int row) const;
    // Opens the row's nested table (modally when the parent's editor is modal), or fires
    // OnButtonClick for another object.
    void ButtonClicked(int row);

    bool HasControls() const override { return true; }
    bool OwnsControls() const override { return true; }
    int ControlCount() const override { return static_cast<int>(m_buttons.size()); }
    QWidget* Controls(int index) const override;
    void AllocateControls(QWidget* parent, int top_row, int count) override;
    void ReleaseControls() override;
    int MinWidth(const QFontMetrics& metrics, int pixels_per_inch) const override;

    void WriteDefinition(TDefinitionWriter& writer) const override;
    std::unique_ptr<TColumn> Clone(TGridTable* table) const override;

  private:
    int ColumnIndex() const;
    // From `first` to the last row: nested tables get ParentRow row + 1, other objects OnSetRow.
    void Renumber(int first);
    void RefreshButton(int row);

    TGridTableList m_tables;
    std::vector<std::unique_ptr<TRowObject>> m_objects;
    std::vector<QPointer<QPushButton>> m_buttons;
    int m_button_top_row = 0;
    QPointer<QWidget> m_control_parent;
};
