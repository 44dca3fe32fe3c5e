// TResultGraphs: the settings of the eight result graphs and the reading of the plot-data file.
#include "TResultGraphs.h"

#include <QFile>
#include <algorithm>
#include <exception>
#include <string>

#include "EInOutError.h"
#include "TGridTable.h"
#include "TProblemTables.h"
#include "TProgramData.h"
#include "TWordReader.h"
#include "UserPrompts.h"

namespace {

constexpr TCurveList kPanels[3] = {TCurveList::Panel1, TCurveList::Panel2, TCurveList::Panel3};

// Inches to feet for depths, and pound units to kip units for moments and shears.
constexpr long double kInchesPerFoot = 12;
constexpr long double kPoundsPerKip = 1000;

struct TGraphSettings {
    const char16_t* caption;
    const char16_t* curve_name;
    const char16_t* x_caption;
    const char16_t* x_units;
    bool x_on_top;
    const char16_t* y_caption;
    const char16_t* y_units;
};

void Apply(TGraphPlot& graph, const TGraphSettings& s) {
    graph.SetCaption(QString::fromUtf16(s.caption));
    graph.SetCurveName(QString::fromUtf16(s.curve_name));
    graph.SetXCaption(QString::fromUtf16(s.x_caption));
    graph.SetXUnits(QString::fromUtf16(s.x_units));
    graph.SetXOnTop(s.x_on_top);
    graph.SetYCaption(QString::fromUtf16(s.y_caption));
    graph.SetYUnits(QString::fromUtf16(s.y_units));
}

// Each of the curves of `list` gets `count` points; a shorter curve ends in a run of its last
// point, so that every curve of a panel has the same number of points.
void FillUp(TGraphPlot& graph, TCurveList list, int count) {
    for (int i = 0; i < graph.CurveCount(list); ++i) {
        std::vector<TFloatPoint>& points = graph.Curve(i, list).Points;
        const TFloatPoint last = points.empty() ? TFloatPoint{} : points.back();
        points.resize(static_cast<std::size_t>(count), last);
    }
}

}  // namespace

// The word reader over the whole file, which also knows how many words are left, so that a
// count the rest of the file cannot hold is refused before anything is allocated for it.
class TResultGraphs::TReader {
  public:
    explicit TReader(const QString& file_name) : m_words(Load(file_name)) {}

    long double Real() {
        ++m_taken;
        return m_words.ReadFloat();
    }
    int Integer() {
        ++m_taken;
        return m_words.ReadInteger();
    }
    // A count of items of `words_each` words that must all still be in the file.
    int Count(long long words_each) {
        const int count = Integer();
        if (count < 0) {
            m_words.RaiseAtLastWord("A count cannot be negative.");
        }
        if (static_cast<long long>(count) * words_each > Left()) {
            m_words.RaiseAtLastWord(TWordReader::kIncompleteMessage);
        }
        return count;
    }
    long long Left() const { return m_total - m_taken; }
    // Refuses a curve list of `curves` curves of `points` points each beyond the list bound.
    void Budget(long long curves, long long points) const {
        if (curves * points > kMaxListPoints) {
            m_words.RaiseAtLastWord("The graphs cannot hold so many points.");
        }
    }
    [[noreturn]] void Refuse(const std::string& what) const { m_words.RaiseAtLastWord(what); }

  private:
    TWordReader Load(const QString& file_name) {
        QFile file(file_name);
        if (!file.open(QIODevice::ReadOnly)) {
            throw EInOutError(file.errorString().toStdString());
        }
        const QByteArray bytes = file.readAll();
        const std::string_view text(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        m_total = CountWords(text);
        return TWordReader::FromText(text);
    }

    // Words as the word reader cuts them: lines end at LF (a CR before it is dropped), words are
    // separated by blanks and tabs.
    static long long CountWords(std::string_view text) {
        long long words = 0;
        std::size_t start = 0;
        while (start < text.size()) {
            std::size_t end = text.find('\n', start);
            const std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
            if (end == std::string_view::npos) {
                end = text.size();
            }
            if (end > start && text[end - 1] == '\r') {
                --end;
            }
            bool in_word = false;
            for (std::size_t i = start; i < end; ++i) {
                const bool separator = text[i] == ' ' || text[i] == '\t';
                if (!separator && !in_word) {
                    ++words;
                }
                in_word = !separator;
            }
            start = next;
        }
        return words;
    }

    long long m_total = 0;
    long long m_taken = 0;
    TWordReader m_words;
};

TResultGraphs::TResultGraphs() {
    Apply(pltLD, {u"Load vs Top Deflection", u"Curve #", u"Distributed load", u"F/L", true,
                  u"Depth", u""});
    Apply(PltCombine, {u"", u"Curve #", u"", u"F/L", true, u"Depth", u"L2"});
    Apply(pltPY, {u"p-y Curves", u"Depth", u"y", u"L", false, u"p", u"F/L"});
    Apply(pltDef, {u"Deflection vs Depth", u"Load #", u"Deflection", u"L", true, u"Depth", u""});
    Apply(pltMom, {u"Moment Depth", u"Load #", u"Bending Moment", u"", true, u"Depth", u""});
    Apply(pltShear, {u"Shear vs Depth", u"Load #", u"Shear", u"", true, u"Depth", u""});
    Apply(pltSoil, {u"Soil Reaction vs Depth", u"Load #", u"Reaction", u"F", true, u"Depth", u""});
    Apply(pltDMS, {u"Deflection, Moment, Shear vs Depth", u"Curve #", u"Deflection", u"L", true,
                   u"Depth", u""});
}

std::array<TGraphPlot*, 8> TResultGraphs::All() {
    return {&pltLD, &PltCombine, &pltPY, &pltDef, &pltMom, &pltShear, &pltSoil, &pltDMS};
}

bool TResultGraphs::ReadPlotData(const QString& file_name, bool report_errors,
                                 const TProgramData& model, QWidget* parent) {
    // Every reading starts from empty graphs: curves of an earlier run (more stages, other
    // names) must not survive into the pictures of this one.
    for (TGraphPlot* graph : All()) {
        for (TCurveList list :
             {TCurveList::Panel1, TCurveList::Layers, TCurveList::Panel2, TCurveList::Panel3}) {
            graph->SetCurveCount(list, 0);
        }
    }
    m_blocks.clear();
    m_largest_pressure_rows = 0;
    m_largest_result_rows = 0;

    bool complete = false;
    try {
        TReader in(file_name);
        int units = 1;
        int result_sets = 1;
        ReadBlockOne(in, model, units, result_sets);
        const bool long_term = model.ContinuationCode == 9;
        for (int block = 1; block < result_sets; ++block) {
            ReadLaterBlock(in, block, result_sets, long_term, units);
        }
        Complete(result_sets);
        if (result_sets > 1) {
            for (int block = 1; block < result_sets; ++block) {
                NameStageCurves(block, long_term);
            }
        }
        SetCaptions(units);
        for (TGraphPlot* graph : All()) {
            graph->SetUnits(units);
        }
        complete = true;
    } catch (const std::exception&) {
        // A missing file, a short file, a word that is not a number or a count the file cannot
        // hold: the reading ends here and the graphs keep what was read.
    }
    for (TGraphPlot* graph : All()) {
        graph->NotifyChanged();
    }
    if (!complete && report_errors) {
        UserPrompts::Information(parent, QString::fromLatin1(kReadErrorMessage));
    }
    return complete;
}

// One earth-pressure row: depth, total, the part from the soil and the part from surcharges.
TPressureRow TResultGraphs::ReadPressureRow(TReader& in) {
    TPressureRow row;
    row.depth = in.Real();
    row.total = in.Real();
    row.soil = in.Real();
    row.surcharge = in.Real();
    return row;
}

void TResultGraphs::ReadBlockOne(TReader& in, const TProgramData& model, int& units,
                                 int& result_sets) {
    m_blocks.emplace_back();
    TPlotBlock& block = m_blocks.back();

    // Earth pressure: (total, depth) for pltLD, and the three parts for PltCombine, whose depths
    // follow the project's units at once.
    pltLD.SetCurveCount(TCurveList::Panel1, 1);
    PltCombine.SetCurveCount(TCurveList::Panel1, 3);
    const int rows = in.Count(4);
    in.Budget(3, rows);
    pltLD.SetPointCount(TCurveList::Panel1, rows);
    PltCombine.SetPointCount(TCurveList::Panel1, rows);
    m_largest_pressure_rows = rows;
    const long double combine_scale = model.UnitsSystem() == 1 ? kInchesPerFoot : 1;
    PltCombine.Curve(0).ExplicitName = QStringLiteral("Total Earth Pressure");
    PltCombine.Curve(1).ExplicitName = QStringLiteral("from Soils ");
    PltCombine.Curve(2).ExplicitName = QStringLiteral("from Surcharge Loads");
    for (int j = 0; j < rows; ++j) {
        const TPressureRow row = ReadPressureRow(in);
        block.pressure.push_back(row);
        pltLD.Point(0, j) = {row.total, row.depth};
        const long double depth = row.depth / combine_scale;
        PltCombine.Point(0, j) = {row.total, depth};
        PltCombine.Point(1, j) = {row.soil, depth};
        PltCombine.Point(2, j) = {row.surcharge, depth};
    }

    // Soil-resistance curves; the units code of this section is the block's.
    units = in.Integer();
    block.units = units;
    if (units == 1) {
        for (TFloatPoint& point : pltLD.Curve(0).Points) {
            point.Y /= kInchesPerFoot;
        }
    }
    ReadPyCurves(in, true);

    // Results. The case code says how many blocks the run wrote.
    const int case_code = in.Integer();
    result_sets = std::max(1, case_code);
    // Every later block holds at least its three counts and three codes.
    if (result_sets > kMaxBlocks || static_cast<long long>(result_sets - 1) * 6 > in.Left()) {
        in.Refuse(TWordReader::kIncompleteMessage);
    }
    const int curves = std::max(0, case_code);
    for (TGraphPlot* graph : {&pltDef, &pltMom, &pltShear, &pltSoil}) {
        graph->SetCurveCount(TCurveList::Panel1, curves);
    }
    for (TCurveList panel : kPanels) {
        pltDMS.SetCurveCount(panel, curves);
    }
    const int result_rows = in.Count(5);
    in.Budget(curves, result_rows);
    for (TGraphPlot* graph : {&pltDef, &pltMom, &pltShear, &pltSoil}) {
        graph->SetPointCount(TCurveList::Panel1, result_rows);
    }
    for (TCurveList panel : kPanels) {
        pltDMS.SetPointCount(panel, result_rows);
    }
    m_largest_result_rows = result_rows;
    in.Integer();  // the section's own units code repeats the block's
    pltDMS.SetShowThree(true);
    ReadResultRows(in, 0, result_rows, units, block);

    if (pltDMS.CurveCount() > 0 && pltDMS.PointCount() > 0) {
        AddLayerEntries(model, units);
    }
}

void TResultGraphs::ReadLaterBlock(TReader& in, int block_index, int result_sets, bool long_term,
                                   int& units) {
    m_blocks.emplace_back();
    TPlotBlock& block = m_blocks.back();

    pltLD.SetCurveCount(TCurveList::Panel1, result_sets);
    const int rows = in.Count(4);
    m_largest_pressure_rows = std::max(m_largest_pressure_rows, rows);
    in.Budget(result_sets, m_largest_pressure_rows);
    // Only this block's curve takes its own row count here; the completion below gives every
    // curve the largest count from the kept rows, so no earlier curve loses points meanwhile.
    std::vector<TFloatPoint>& pressure = pltLD.Curve(block_index).Points;
    pressure.assign(static_cast<std::size_t>(rows), TFloatPoint{});
    for (int j = 0; j < rows; ++j) {
        const TPressureRow row = ReadPressureRow(in);
        block.pressure.push_back(row);
        pressure[static_cast<std::size_t>(j)] = {row.total, row.depth};
    }

    units = in.Integer();
    block.units = units;
    if (units == 1) {
        for (TFloatPoint& point : pressure) {
            point.Y /= kInchesPerFoot;
        }
    }
    // The p-y graph shows the curves of the last block only, each with its own point count.
    pltPY.SetCurveCount(TCurveList::Panel1, 0);
    ReadPyCurves(in, false);

    const int case_code = in.Integer();
    if (case_code > kMaxBlocks) {
        in.Refuse(TWordReader::kIncompleteMessage);
    }
    for (TGraphPlot* graph : {&pltDef, &pltMom, &pltShear, &pltSoil}) {
        graph->SetCurveCount(TCurveList::Panel1, std::max(case_code, result_sets));
    }
    NameStageCurves(block_index, long_term);
    const int result_rows = in.Count(5);
    m_largest_result_rows = std::max(m_largest_result_rows, result_rows);
    in.Budget(std::max(case_code, result_sets), m_largest_result_rows);
    in.Integer();
    ReadResultRows(in, block_index, result_rows, units, block);
}

void TResultGraphs::ReadPyCurves(TReader& in, bool fill_up) {
    const int curves = in.Count(2);  // each curve has at least its depth and point count
    pltPY.SetCurveCount(TCurveList::Panel1, curves);
    std::size_t longest = 0;
    long long total = 0;
    for (int i = 0; i < curves; ++i) {
        TLine& curve = pltPY.Curve(i);
        curve.Value = in.Real();
        const int points = in.Count(2);
        total += points;
        in.Budget(1, total);
        curve.Points.assign(static_cast<std::size_t>(points), TFloatPoint{});
        for (TFloatPoint& point : curve.Points) {
            point.X = in.Real();
            point.Y = in.Real();
        }
        longest = std::max(longest, curve.Points.size());
    }
    if (fill_up) {
        in.Budget(curves, static_cast<long long>(longest));
        FillUp(pltPY, TCurveList::Panel1, static_cast<int>(longest));
    }
}

void TResultGraphs::ReadResultRows(TReader& in, int curve, int rows, int units, TPlotBlock& block) {
    // The block's curve in every graph that has it, sized to the block's own rows; a graph with
    // fewer curves (a case code below the number of blocks) is passed over, the rows are kept.
    auto points_of = [curve, rows](TGraphPlot& graph,
                                   TCurveList list) -> std::vector<TFloatPoint>* {
        if (curve >= graph.CurveCount(list)) {
            return nullptr;
        }
        std::vector<TFloatPoint>& points = graph.Curve(curve, list).Points;
        points.resize(static_cast<std::size_t>(rows));
        return &points;
    };
    enum { kDeflection, kMoment, kShear, kReaction };
    struct TTarget {
        std::vector<TFloatPoint>* points;
        int quantity;
    };
    const TTarget targets[] = {
        {points_of(pltDef, TCurveList::Panel1), kDeflection},
        {points_of(pltMom, TCurveList::Panel1), kMoment},
        {points_of(pltShear, TCurveList::Panel1), kShear},
        {points_of(pltSoil, TCurveList::Panel1), kReaction},
        {points_of(pltDMS, TCurveList::Panel1), kDeflection},
        {points_of(pltDMS, TCurveList::Panel2), kMoment},
        {points_of(pltDMS, TCurveList::Panel3), kShear},
    };
    for (int j = 0; j < rows; ++j) {
        TResultRow row;
        row.depth = in.Real();
        row.deflection = in.Real();
        row.moment = in.Real();
        row.shear = in.Real();
        row.reaction = in.Real();
        if (units == 1) {
            row.depth /= kInchesPerFoot;
            row.moment /= kPoundsPerKip;
            row.shear /= kPoundsPerKip;
        }
        block.results.push_back(row);
        const long double values[] = {row.deflection, row.moment, row.shear, row.reaction};
        for (const TTarget& target : targets) {
            if (target.points != nullptr) {
                (*target.points)[static_cast<std::size_t>(j)] = {values[target.quantity],
                                                                 row.depth};
            }
        }
    }
}

void TResultGraphs::AddLayerEntries(const TProgramData& model, int units) {
    // One entry per soil layer (X the layer kind that picks its fill, Y its bottom depth as the
    // table holds it, in feet or metres), then the wall: its bottom and the excavation level.
    TGridTable& layers = model.Tables().NewSoil();
    const int count = layers.RowCount();
    pltDMS.SetCurveCount(TCurveList::Layers, count + 2);
    for (int i = 0; i < count; ++i) {
        struct TKind {
            int kind;
            const char16_t* name;
        };
        static constexpr TKind kBySoilType[] = {
            {1, u" CLAY "}, {1, u" CLAY "},      {1, u" CLAY "},     {7, u" SAND "},
            {8, u" SILT "}, {9, u"STRONG ROCK"}, {10, u"WEAK ROCK"},
        };
        const int type = layers.Cells(0, i).AsInteger();
        const TKind kind = type >= 1 && type <= 7 ? kBySoilType[type - 1] : TKind{0, u""};
        TLine& entry = pltDMS.Curve(i, TCurveList::Layers);
        entry.Points = {{static_cast<long double>(kind.kind), layers.Cells(1, i).AsFloat()}};
        entry.ExplicitName = QString::fromUtf16(kind.name);
    }
    const long double scale = units == 1 ? kInchesPerFoot : 1;
    const long double wall_bottom =
        static_cast<long double>(model.Increments) * model.IncrementLength / scale;
    const long double excavation = static_cast<long double>(model.FreeHeight) / scale;
    TLine& bottom = pltDMS.Curve(count, TCurveList::Layers);
    bottom.Points = {{0, wall_bottom}};
    bottom.ExplicitName = QStringLiteral("PILE");
    TLine& level = pltDMS.Curve(count + 1, TCurveList::Layers);
    level.Points = {{0, excavation}};
    level.ExplicitName = QStringLiteral("PILE");
    pltDMS.SetWallLineCount(count);
}

void TResultGraphs::NameStageCurves(int block, bool long_term) {
    auto name = [](TGraphPlot& graph, TCurveList list, int curve, const QString& text) {
        if (curve < graph.CurveCount(list)) {
            graph.Curve(curve, list).ExplicitName = text;
        }
    };
    const QString first = long_term ? QStringLiteral("Short-Term") : QStringLiteral("Stage: 1");
    const QString later = long_term && block == 1
                              ? QStringLiteral("Long-Term")
                              : QStringLiteral("Stage: ") + QString::number(block + 1);
    for (TGraphPlot* graph : {&pltDef, &pltMom, &pltShear, &pltSoil}) {
        name(*graph, TCurveList::Panel1, 0, first);
        name(*graph, TCurveList::Panel1, block, later);
    }
    for (TCurveList panel : kPanels) {
        name(pltDMS, panel, 0, first);
        name(pltDMS, panel, block, later);
    }
}

void TResultGraphs::Complete(int result_sets) {
    const std::size_t blocks = m_blocks.size();
    // Earth pressure: one curve per block, each rebuilt from its kept rows and, with several
    // blocks, filled up to the longest with its last point.
    pltLD.SetCurveCount(TCurveList::Panel1, result_sets);
    if (result_sets > 1) {
        for (std::size_t b = 0; b < blocks; ++b) {
            const long double scale = m_blocks[b].units == 1 ? kInchesPerFoot : 1;
            std::vector<TFloatPoint>& points = pltLD.Curve(static_cast<int>(b)).Points;
            points.clear();
            for (const TPressureRow& row : m_blocks[b].pressure) {
                points.push_back({row.total, row.depth / scale});
            }
        }
    }
    FillUp(pltLD, TCurveList::Panel1, m_largest_pressure_rows);

    if (result_sets == 1) {
        pltDef.SetCurveCount(TCurveList::Panel1, 1);
        return;
    }
    // Results: every block's curve as long as the longest, so that a stage with a shorter wall
    // ends in a run of its last point.
    struct TTarget {
        TGraphPlot* graph;
        TCurveList list;
        long double TResultRow::*quantity;
    };
    const TTarget targets[] = {
        {&pltDef, TCurveList::Panel1, &TResultRow::deflection},
        {&pltMom, TCurveList::Panel1, &TResultRow::moment},
        {&pltShear, TCurveList::Panel1, &TResultRow::shear},
        {&pltSoil, TCurveList::Panel1, &TResultRow::reaction},
        {&pltDMS, TCurveList::Panel1, &TResultRow::deflection},
        {&pltDMS, TCurveList::Panel2, &TResultRow::moment},
        {&pltDMS, TCurveList::Panel3, &TResultRow::shear},
    };
    for (const TTarget& target : targets) {
        target.graph->SetCurveCount(target.list, result_sets);
        for (std::size_t b = 0; b < blocks; ++b) {
            std::vector<TFloatPoint>& points =
                target.graph->Curve(static_cast<int>(b), target.list).Points;
            points.clear();
            for (const TResultRow& row : m_blocks[b].results) {
                points.push_back({row.*target.quantity, row.depth});
            }
        }
        FillUp(*target.graph, target.list, m_largest_result_rows);
    }
}

void TResultGraphs::SetCaptions(int units) {
    // Depths are in feet in English units; in consistent units the length unit is named as the
    // unit placeholders name it.
    const bool english = units == 1;
    const bool si = units == 2;
    const QString depth = english ? QStringLiteral("Depth (ft)")
                          : si    ? QStringLiteral("Depth (m)")
                                  : QStringLiteral("Depth (L)");
    for (TGraphPlot* graph : {&pltDef, &pltMom, &pltShear, &pltSoil, &pltLD}) {
        graph->SetYCaption(depth);
    }
    pltMom.SetXCaption(english ? QStringLiteral("Bending Moment (in-kips)")
                       : si    ? QStringLiteral("Bending Moment (m-kN)")
                               : QStringLiteral("Bending Moment (L-F)"));
    pltShear.SetXCaption(english ? QStringLiteral("Shear (kips)")
                         : si    ? QStringLiteral("Shear (kN)")
                                 : QStringLiteral("Shear (F)"));
    pltDMS.SetXCaption(pltDef.XCaption());
    pltDMS.SetYCaption(pltDef.YCaption());
    pltDMS.SetXUnits(pltDef.XUnits());
    pltDMS.SetXCaption2(pltMom.XCaption());
    pltDMS.SetYCaption2(pltMom.YCaption());
    pltDMS.SetXUnits2(pltMom.XUnits());
    pltDMS.SetXCaption3(pltShear.XCaption());
    pltDMS.SetYCaption3(pltShear.YCaption());
    pltDMS.SetXUnits3(pltShear.XUnits());
}
