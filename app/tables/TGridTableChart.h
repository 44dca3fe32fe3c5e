// TGridTableChart: the charted variant of the data table, used for the user p-y curves and the
// moment–stiffness curves. Its editor shows the current table's curve above the grid and can fill
// the table from a text file or the clipboard. The model differs from TGridTable only in: its own
// registry, identifier counter and column kinds (a charted table finds its templates only among
// charted tables), four more Boolean properties, six graphic parameters at the end of the column
// definition, and unit placeholders that know only the tokens F, F1, F2, L, L1 and L2.
#pragma once

#include "TGridTable.h"

// The charted variant's columns behave as the plain ones; the unit tokens they recognise come from
// the table they belong to.
using TColumnChart = TColumn;
using TEnumColumnChart = TEnumColumn;
using TIntColumnChart = TIntColumn;
using TFloatColumnChart = TFloatColumn;
using TTableColumnChart = TTableColumn;
using TStringColumnChart = TStringColumn;
using TDataChart = TData;
using TGridTableListChart = TGridTableList;

// How the editor draws the table: series of (XColumn, YColumn) values.
struct TGraphParameters {
    bool ShowGraph = false;
    bool AlternateDrawing = false;  // another drawing mode; no table of the program uses it
    std::int32_t XColumn = 0;       // 0-based column of the horizontal values
    std::int32_t YColumn = 0;       // 0-based column of the vertical values
    std::int32_t Reserved1 = 0;     // 0 in every table of the program
    std::int32_t Reserved2 = 0;

    bool operator==(const TGraphParameters&) const = default;
};

class TGridTableChart : public TGridTable {
  public:
    explicit TGridTableChart(TGridTable* owner = nullptr);

    // The first charted table with this identifier, or nullptr.
    static TGridTableChart* FindTable(std::int32_t identifier);
    static TTableFamily& ChartFamily();

    // The editor offers reading values from a file or the clipboard.
    bool GetDataFromFile() const { return m_get_data_from_file; }
    void SetGetDataFromFile(bool value) { m_get_data_from_file = value; }
    // The editor shows "OK" and "Cancel" buttons.
    bool OKCancelButtons() const { return m_ok_cancel_buttons; }
    void SetOKCancelButtons(bool value) { m_ok_cancel_buttons = value; }
    bool InvertedXAxis() const { return m_inverted_x_axis; }
    void SetInvertedXAxis(bool value) { m_inverted_x_axis = value; }
    bool InvertedYAxis() const { return m_inverted_y_axis; }
    void SetInvertedYAxis(bool value) { m_inverted_y_axis = value; }
    const TGraphParameters& Graph() const { return m_graph; }
    void SetGraph(const TGraphParameters& graph) { m_graph = graph; }

    // The column list followed by the six graphic parameters; a failure reading those raises
    // "Error reading graphic parameters".
    void ReadColumns(TDefinitionReader& reader) override;
    void WriteColumns(TDefinitionWriter& writer) const override;

  protected:
    std::unique_ptr<TGridTable> NewTable(TGridTable* owner) const override;
    void CopyTemplateExtras(const TGridTable& a_template) override;

  private:
    bool m_get_data_from_file = false;
    bool m_ok_cancel_buttons = false;
    bool m_inverted_x_axis = false;
    bool m_inverted_y_axis = false;
    TGraphParameters m_graph;
};
