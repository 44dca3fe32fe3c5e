// Charted table: its own family, the four Boolean properties and the graphic parameters.
#include "TGridTableChart.h"

#include "TDefinitionStream.h"
#include "TableErrors.h"

TTableFamily& TGridTableChart::ChartFamily() {
    // A function-local static, built on the first call and then shared by every charted table. The
    // constructor passes it to TGridTable, so charted tables register apart from plain ones.
    static TTableFamily family(UnitTokenSet::Charted);
    return family;
}

TGridTableChart* TGridTableChart::FindTable(std::int32_t identifier) {
    // The static_cast relies on this family holding only TGridTableChart objects, as the
    // constructor supplies it. A null result from Find stays null.
    return static_cast<TGridTableChart*>(ChartFamily().Find(identifier));
}

TGridTableChart::TGridTableChart(TGridTable* owner) : TGridTable(owner, ChartFamily()) {}

std::unique_ptr<TGridTable> TGridTableChart::NewTable(TGridTable* owner) const {
    return std::make_unique<TGridTableChart>(owner);
}

void TGridTableChart::CopyTemplateExtras(const TGridTable& a_template) {
    // If the template is of another class, nothing is copied and these settings keep their current
    // values.
    if (const auto* chart = dynamic_cast<const TGridTableChart*>(&a_template)) {
        m_get_data_from_file = chart->m_get_data_from_file;
        m_ok_cancel_buttons = chart->m_ok_cancel_buttons;
        m_inverted_x_axis = chart->m_inverted_x_axis;
        m_inverted_y_axis = chart->m_inverted_y_axis;
        m_graph = chart->m_graph;
    }
}

void TGridTableChart::ReadColumns(TDefinitionReader& reader) {
    TGridTable::ReadColumns(reader);
    try {
        // The items are read into a local first, so m_graph changes only after all six have been
        // read.
        TGraphParameters graph;
        graph.ShowGraph = reader.ReadBoolean();
        graph.AlternateDrawing = reader.ReadBoolean();
        graph.XColumn = reader.ReadInteger();
        graph.YColumn = reader.ReadInteger();
        graph.Reserved1 = reader.ReadInteger();
        graph.Reserved2 = reader.ReadInteger();
        m_graph = graph;
    } catch (const ETableError&) {
        // Only ETableError is replaced by this message; other exceptions pass through unchanged.
        throw ETableError(QStringLiteral("Error reading graphic parameters"));
    }
}

void TGridTableChart::WriteColumns(TDefinitionWriter& writer) const {
    TGridTable::WriteColumns(writer);
    // The same six items, in the order ReadColumns reads them back.
    writer.WriteBoolean(m_graph.ShowGraph);
    writer.WriteBoolean(m_graph.AlternateDrawing);
    writer.WriteInteger(m_graph.XColumn);
    writer.WriteInteger(m_graph.YColumn);
    writer.WriteInteger(m_graph.Reserved1);
    writer.WriteInteger(m_graph.Reserved2);
}
