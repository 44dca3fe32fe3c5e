// Text column with a default text and a width in inches for the editor grid.
#pragma once

#include <vector>

#include "TColumn.h"

// Text column: each row holds one QString, and rows added by InsertRows start with the default
// text.
class TStringColumn : public TColumn {
  public:
    explicit TStringColumn(TGridTable* table) : TColumn(table) {}
    static std::unique_ptr<TColumn> Load(TGridTable* table, TDefinitionReader& reader);

    TColumnKind Kind() const override { return kStringColumn; }
    const QString& Default() const { return m_default; }
    void SetDefault(const QString& text) { m_default = text; }
    // Column width in inches.
    long double Width() const { return m_width; }
    void SetWidth(long double inches) { m_width = inches; }

    void InsertRows(int index, int count) override;
    void DeleteRow(int index) override;
    QString GetText(int row) const override;
    void SetText(int row, const QString& text) override;
    int MinWidth(const QFontMetrics& metrics, int pixels_per_inch) const override;

    void WriteDefinition(TDefinitionWriter& writer) const override;
    std::unique_ptr<TColumn> Clone(TGridTable* table) const override;

  private:
    // Text given to newly inserted rows; it is saved and loaded with the column definition.
    QString m_default;
    // Width in inches; MinWidth turns it into pixels.
    long double m_width = 0;
    // One text per row, indexed by row number.
    std::vector<QString> m_values;
};
