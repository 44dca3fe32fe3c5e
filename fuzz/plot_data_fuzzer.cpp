// The desktop program's plot-data reader, which fills the result graphs from the file the engine
// writes. Promises checked: no crash and no exception escaping whatever the file holds; a file
// read to its end leaves every curve of a graph with the same point count and only finite points,
// and holds at most the blocks a run can write.
#include <cmath>

#include "TProblemTables.h"
#include "TProgramData.h"
#include "TResultGraphs.h"
#include "harness_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace korval::fuzz;
    static TProblemTables tables;
    static TProgramData model(tables);
    static bool created = false;
    if (!created) {
        model.Create();
        created = true;
    }
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto file = PrivateFolder() / "problem.kv4p";
    WriteBytes(file, text);
    TResultGraphs graphs;
    const bool complete = graphs.ReadPlotData(QString::fromStdString(file.string()), false, model);
    if (graphs.Blocks().size() > std::size_t(TResultGraphs::kMaxBlocks)) {
        Broken("more blocks kept than a run can write", text);
    }
    if (!complete) {
        return 0;
    }
    for (TGraphPlot* graph : graphs.All()) {
        for (TCurveList list : {TCurveList::Panel1, TCurveList::Panel2, TCurveList::Panel3}) {
            const TGraphPlot& shown = *graph;
            for (int c = 0; c < shown.CurveCount(list); ++c) {
                const TLine& curve = shown.Curve(c, list);
                // The p-y graph alone keeps each later block's curves at their own lengths.
                if (graph != &graphs.pltPY &&
                    curve.Points.size() != shown.Curve(0, list).Points.size()) {
                    Broken("curves of one graph panel with different point counts", text);
                }
                for (const TFloatPoint& point : curve.Points) {
                    if (!std::isfinite(point.X) || !std::isfinite(point.Y)) {
                        Broken("a graph point that is not finite", text);
                    }
                }
            }
        }
    }
    return 0;
}
