// TGraphPlot: curve lists, curve names, unit names and the curve palette.
#include "TGraphPlot.h"

#include <algorithm>

namespace {

// A function-local static shared by every graph. It stays empty until SetWindowFactory installs a
// factory, and while it is empty Show does nothing.
TGraphPlot::TWindowFactory& WindowFactory() {
    static TGraphPlot::TWindowFactory factory;
    return factory;
}

}  // namespace

// Keeps a pointer back to the owning graph and the list the curve sits in. Name and IndexOf need
// both to find the curve's position.
TLine::TLine(TGraphPlot& owner, TCurveList list, long double value)
    : Value(value), m_owner(&owner), m_list(list) {}

QString TLine::Name() const {
    if (!ExplicitName.isEmpty()) {
        return ExplicitName;
    }
    // The position comes from the curve's own list. LineNames is therefore indexed by position the
    // same way for all four lists: the second layer entry and the second panel-1 curve both read
    // LineNames[1].
    const int position = m_owner->IndexOf(*this);
    // LineNames may be shorter than the list. With three names, the curve at position 5 gets
    // CurveName followed by its value, for example "Curve #6".
    if (position >= 0 && position < m_owner->LineNames.size()) {
        return m_owner->LineNames[position];
    }
    // Fifteen significant digits: a depth read as 120.00 shows as 120, and 2.75 as 2.75.
    return m_owner->CurveName() + QString::number(static_cast<double>(Value), 'g', 15);
}

TGraphPlot::TGraphPlot(QObject* parent) : QObject(parent) {}

TGraphPlot::~TGraphPlot() = default;

void TGraphPlot::SetUnits(int units) {
    // A value of 0 becomes 1 and a value of 7 becomes 3. Units 3 passes through UnitNames
    // unchanged.
    m_units = std::clamp(units, 1, 3);
}

QString TGraphPlot::ShownXCaption(int panel) const {
    const QString& units = PanelXUnits(panel);
    // Example: caption "Deflection", placeholder "L" and units 1 give "Deflection (in)". An empty
    // placeholder gives the caption alone.
    return units.isEmpty() ? PanelXCaption(panel)
                           : PanelXCaption(panel) + QStringLiteral(" (") + UnitNames(units) + u')';
}

QString TGraphPlot::ShownYCaption(int panel) const {
    const QString& units = PanelYUnits(panel);
    return units.isEmpty() ? PanelYCaption(panel)
                           : PanelYCaption(panel) + QStringLiteral(" (") + UnitNames(units) + u')';
}

std::vector<std::unique_ptr<TLine>>& TGraphPlot::ListOf(TCurveList list) {
    // The enumerator's value is the array index: Panel1 0, Layers 1, Panel2 2, Panel3 3.
    return m_lists[static_cast<int>(list)];
}

const std::vector<std::unique_ptr<TLine>>& TGraphPlot::ListOf(TCurveList list) const {
    return m_lists[static_cast<int>(list)];
}

// A negative count empties the list. Shrinking destroys the TLine objects at the end, so
// references to them obtained through Curve become invalid. Growing from 2 to 4 appends curves
// with values 3 and 4.
void TGraphPlot::SetCurveCount(TCurveList list, int count) {
    auto& lines = ListOf(list);
    const std::size_t wanted = static_cast<std::size_t>(std::max(0, count));
    if (wanted < lines.size()) {
        lines.resize(wanted);
    }
    while (lines.size() < wanted) {
        lines.push_back(
            std::make_unique<TLine>(*this, list, static_cast<long double>(lines.size() + 1)));
    }
}

// Only the curves that exist now are resized. Curves added later by SetCurveCount start with no
// points, so set the curve count first.
void TGraphPlot::SetPointCount(TCurveList list, int count) {
    const std::size_t wanted = static_cast<std::size_t>(std::max(0, count));
    for (auto& line : ListOf(list)) {
        line->Points.resize(wanted);
    }
}

int TGraphPlot::CurveCount(TCurveList list) const {
    return static_cast<int>(ListOf(list).size());
}

TLine& TGraphPlot::Curve(int index, TCurveList list) {
    // at() throws std::out_of_range for a bad index. A negative index becomes a huge size_t and
    // throws as well.
    return *ListOf(list).at(static_cast<std::size_t>(index));
}

const TLine& TGraphPlot::Curve(int index, TCurveList list) const {
    return *ListOf(list).at(static_cast<std::size_t>(index));
}

TFloatPoint& TGraphPlot::Point(int curve, int point, TCurveList list) {
    return Curve(curve, list).Points.at(static_cast<std::size_t>(point));
}

const TFloatPoint& TGraphPlot::Point(int curve, int point, TCurveList list) const {
    return Curve(curve, list).Points.at(static_cast<std::size_t>(point));
}

int TGraphPlot::PointCount() const {
    // Other curves of panel 1 may hold a different number of points; only the first is counted.
    const auto& lines = ListOf(TCurveList::Panel1);
    return lines.empty() ? 0 : static_cast<int>(lines.front()->Points.size());
}

int TGraphPlot::IndexOf(const TLine& line) const {
    const auto& lines = ListOf(line.List());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].get() == &line) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void TGraphPlot::ListCurves() {
    auto& lines = ListOf(TCurveList::Panel1);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // With 25 curves and LimitListed set, positions 0 to 19 are listed and 20 to 24 are not.
        // Without LimitListed all 25 are listed. The other three lists are left as they are.
        lines[i]->Listed = !LimitListed || i < static_cast<std::size_t>(kListedLimit);
    }
}

QString TGraphPlot::LegendText(int index) {
    // The index is the curve's position in panel 1, not its legend row. The handler may rewrite
    // the text it is given.
    QString text = Curve(index).Name();
    if (onGetCaption) {
        onGetCaption(*this, index, text);
    }
    return text;
}

QString TGraphPlot::UnitNames(const QString& placeholder, int units) {
    struct TNames {
        const char16_t* force;
        const char16_t* medium_force;
        const char16_t* heavy_force;
        const char16_t* length;
        const char16_t* short_length;
        const char16_t* long_length;
    };
    static constexpr TNames kEnglish{u"lbs", u"kips", u"tons", u"in", u"in", u"ft"};
    static constexpr TNames kSi{u"kN", u"kN", u"kN", u"m", u"mm", u"m"};
    // Units 3, and any other value, returns the placeholder untouched.
    if (units != 1 && units != 2) {
        return placeholder;
    }
    const TNames& names = units == 1 ? kEnglish : kSi;
    // Only the most specific token present is replaced: "F2" before "F1" before "F", and the same
    // for lengths; the names themselves hold no capital F or L.
    QString text = placeholder;
    // Example: "F2-L1" with units 2 becomes "kN-mm", and "F*L" with units 1 becomes "lbs*in".
    if (text.contains(QStringLiteral("F2"))) {
        text.replace(QStringLiteral("F2"), QString::fromUtf16(names.heavy_force));
    } else if (text.contains(QStringLiteral("F1"))) {
        text.replace(QStringLiteral("F1"), QString::fromUtf16(names.medium_force));
    } else {
        text.replace(u'F', QString::fromUtf16(names.force));
    }
    if (text.contains(QStringLiteral("L2"))) {
        text.replace(QStringLiteral("L2"), QString::fromUtf16(names.long_length));
    } else if (text.contains(QStringLiteral("L1"))) {
        text.replace(QStringLiteral("L1"), QString::fromUtf16(names.short_length));
    } else {
        text.replace(u'L', QString::fromUtf16(names.length));
    }
    return text;
}

QColor TGraphPlot::PaletteColor(int index) {
    static constexpr int kRgb[kPaletteSize][3] = {
        {0, 0, 0},       {0, 0, 255},   {255, 0, 0},     {0, 128, 0},     {128, 0, 128},
        {128, 0, 0},     {0, 0, 128},   {255, 0, 255},   {128, 128, 0},   {0, 128, 128},
        {128, 128, 128}, {0, 255, 0},   {128, 128, 128}, {192, 192, 192}, {192, 192, 192},
        {255, 255, 0},   {0, 255, 255},
    };
    // C++ keeps the dividend's sign in %, so the extra addition of kPaletteSize is needed. For -1:
    // -1 % 17 is -1, plus 17 is 16, and 16 % 17 is 16. Index 17 maps to 0.
    const int i = ((index % kPaletteSize) + kPaletteSize) % kPaletteSize;
    return QColor(kRgb[i][0], kRgb[i][1], kRgb[i][2]);
}

void TGraphPlot::SetWindowFactory(TWindowFactory factory) {
    // One factory serves all graphs, and a new one replaces the one before it.
    WindowFactory() = std::move(factory);
}

void TGraphPlot::Show() {
    if (WindowFactory()) {
        WindowFactory()(*this);
    }
}
