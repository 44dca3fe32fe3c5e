// Enumeration column: each cell holds a 1-based choice number into the column's Items. In the
// soil-layer tables the first column is one, and its value selects the template of the row's
// nested parameter table.
#pragma once

#include <QPointer>
#include <vector>

#include "TColumn.h"

#include <QComboBox>

class TEnumColumn : public TColumn {
  public:
    explicit TEnumColumn(TGridTable* table);
    ~TEnumColumn() override;
    static std::unique_ptr<TColumn> Load(TGridTable* table, TDefinitionReader& reader);

    TColumnKind Kind() const override { return kEnumColumn; }
    const QStringList& Items() const { return m_items; }
    // A change of Items in a table's first column resizes the template lists of its nested-table
    // columns.
    void SetItems(const QStringList& items);

    void InsertRows(int index, int count) override;
    void DeleteRow(int index) override;
    std::int32_t GetInteger(int row) const override;
    // Stores and notifies only when the value differs from the stored one.
    void SetInteger(int row, std::int32_t value) override;
    QString GetText(int row) const override;
    void SetText(int row, const QString& text) override;

    bool HasControls() const override { return true; }
    bool OwnsControls() const override { return true; }
    int ControlCount() const override { return static_cast<int>(m_combos.size()); }
    QWidget* Controls(int index) const override;
    void AllocateControls(QWidget* parent, int top_row, int count) override;
    void ReleaseControls() override;
    int MinWidth(const QFontMetrics& metrics, int pixels_per_inch) const override;

    void WriteDefinition(TDefinitionWriter& writer) const override;
    std::unique_ptr<TColumn> Clone(TGridTable* table) const override;

  private:
    void ComboActivated(QComboBox* combo, int index);
    void ComboEntered(QComboBox* combo);
    void SyncCombo(int row);

    QStringList m_items;
    std::vector<std::int32_t> m_values;
    std::vector<QPointer<QComboBox>> m_combos;
    QPointer<QWidget> m_control_parent;
    friend class TEnumComboFilter;
};
