// Integer column (32-bit signed) with a default and limits that typed entries must respect while
// the table's editor is open; the program's own writes through AsInteger are trusted.
#pragma once

#include <limits>
#include <vector>

#include "TColumn.h"

// Keeps one 32-bit value per row in m_values. Typed text goes through SetText's checks, while
// SetInteger stores the value it is given without checking the limits.
class TIntColumn : public TColumn {
  public:
    explicit TIntColumn(TGridTable* table) : TColumn(table) {}
    static std::unique_ptr<TColumn> Load(TGridTable* table, TDefinitionReader& reader);

    TColumnKind Kind() const override { return kIntColumn; }
    std::int32_t Default() const { return m_default; }
    void SetDefault(std::int32_t value) { m_default = value; }
    std::int32_t MinValue() const { return m_min_value; }
    void SetMinValue(std::int32_t value) { m_min_value = value; }
    std::int32_t MaxValue() const { return m_max_value; }
    void SetMaxValue(std::int32_t value) { m_max_value = value; }

    void InsertRows(int index, int count) override;
    void DeleteRow(int index) override;
    std::int32_t GetInteger(int row) const override;
    void SetInteger(int row, std::int32_t value) override;
    QString GetText(int row) const override;
    void SetText(int row, const QString& text) override;
    int MinWidth(const QFontMetrics& metrics, int pixels_per_inch) const override;

    void WriteDefinition(TDefinitionWriter& writer) const override;
    std::unique_ptr<TColumn> Clone(TGridTable* table) const override;

  private:
    // The value given to each row that InsertRows creates.
    std::int32_t m_default = 0;
    // The limits default to the whole int32 range, so until they are set the editor accepts any
    // integer that fits.
    std::int32_t m_min_value = std::numeric_limits<std::int32_t>::min();
    std::int32_t m_max_value = std::numeric_limits<std::int32_t>::max();
    // One entry per row, in row order. InsertRows and DeleteRow change it in step with the base
    // class.
    std::vector<std::int32_t> m_values;
};
