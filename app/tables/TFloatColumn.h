// Real column (extended precision) in the table's current units system, with a unit placeholder
// that decorates its last header line and converts its values when the units system changes.
// A column marked TopDepth is the top of a pair with the next column (the bottom): consecutive rows
// are kept contiguous, the bottom of one row being the top of the next.
#pragma once

#include <vector>

#include "TColumn.h"

class TFloatColumn : public TColumn {
  public:
    explicit TFloatColumn(TGridTable* table) : TColumn(table) {}
    static std::unique_ptr<TColumn> Load(TGridTable* table, TDefinitionReader& reader);

    TColumnKind Kind() const override { return kFloatColumn; }
    bool TopDepth() const { return m_top_depth; }
    void SetTopDepth(bool value) { m_top_depth = value; }
    // Unit placeholder such as "F/L2^3"; empty means no units.
    const QString& Units() const { return m_units; }
    void SetUnits(const QString& placeholder) { m_units = placeholder; }
    long double Default() const { return m_default; }
    void SetDefault(long double value) { m_default = value; }

    void InsertRows(int index, int count) override;
    void DeleteRow(int index) override;
    // The last header line reads "<line> (<unit names>)  " when the column has units.
    QString GetCaptionLine(int index) const override;
    long double GetFloat(int row) const override;
    void SetFloat(int row, long double value) override;
    QString GetText(int row) const override;
    void SetText(int row, const QString& text) override;
    // Multiplies every value by the factor from the table's current system to `units`.
    void SetUnits(int units) override;
    int MinWidth(const QFontMetrics& metrics, int pixels_per_inch) const override;

    void WriteDefinition(TDefinitionWriter& writer) const override;
    std::unique_ptr<TColumn> Clone(TGridTable* table) const override;

    // Raw storage access for the partner of a top/bottom pair (no notification, no pairing).
    long double StoredValue(int row) const { return m_values.at(row); }
    void Store(int row, long double value) { m_values.at(row) = value; }

  private:
    TFloatColumn* BottomPartner() const;
    TFloatColumn* TopPartner() const;

    bool m_top_depth = false;
    QString m_units;
    long double m_default = 0;
    std::vector<long double> m_values;
};
