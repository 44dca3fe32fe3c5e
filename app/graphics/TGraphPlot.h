// TGraphPlot: the description of one result graph — its curves, captions, unit placeholders and
// display options — independent of any window. The main window owns one per result graph and the
// plot-data reader fills them; a graph window, the printer and the command line paint from it.
#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class TGraphPlot;

// One point of a curve, in the units the graph shows.
struct TFloatPoint {
    long double X = 0;
    long double Y = 0;
};

// The four curve lists of a graph: the curves of panel 1 (the only panel of a single graph), the
// soil-layer entries of the layer column, and the curves of panels 2 and 3 of a three-panel graph.
enum class TCurveList { Panel1, Layers, Panel2, Panel3 };

// One curve. A layer entry is a curve of one point: X the layer kind, Y the layer's bottom depth.
class TLine {
  public:
    TLine(TGraphPlot& owner, TCurveList list, long double value);

    std::vector<TFloatPoint> Points;
    // The curve's position (1-based) when created; the reader puts a p-y curve's depth here.
    long double Value = 0;
    // A name given by the reader or the engineer; empty: the name comes from the graph.
    QString ExplicitName;
    // The engineer hides a curve by clearing Drawn; it keeps its colour and legend entry.
    bool Drawn = true;
    // A curve that is not listed has no legend entry, is not drawn and takes no colour.
    bool Listed = true;

    TGraphPlot& Owner() const { return *m_owner; }
    TCurveList List() const { return m_list; }
    // The explicit name, else the graph's line-name entry at the curve's position, else the
    // graph's CurveName followed by the value in shortest general form ("Depth120").
    QString Name() const;

  private:
    TGraphPlot* m_owner;
    TCurveList m_list;
};

class TGraphPlot : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString CurveName READ CurveName WRITE SetCurveName)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(bool ShowLegend READ ShowLegend WRITE SetShowLegend)
    Q_PROPERTY(bool ShowLayers READ ShowLayers WRITE SetShowLayers)
    Q_PROPERTY(bool ShowWall READ ShowWall WRITE SetShowWall)
    Q_PROPERTY(bool ShowThree READ ShowThree WRITE SetShowThree)
    Q_PROPERTY(bool ShowFontWidth READ ShowFontWidth WRITE SetShowFontWidth)
    Q_PROPERTY(int WallLineCount READ WallLineCount WRITE SetWallLineCount)
    Q_PROPERTY(int Markers READ Markers WRITE SetMarkers)
    Q_PROPERTY(int SizeFont READ SizeFont WRITE SetSizeFont)
    Q_PROPERTY(int LegendFont READ LegendFont WRITE SetLegendFont)
    Q_PROPERTY(int WidthLine READ WidthLine WRITE SetWidthLine)
    Q_PROPERTY(int Units READ Units WRITE SetUnits)
    Q_PROPERTY(QString XCaption READ XCaption WRITE SetXCaption)
    Q_PROPERTY(QString XUnits READ XUnits WRITE SetXUnits)
    Q_PROPERTY(QString YCaption READ YCaption WRITE SetYCaption)
    Q_PROPERTY(QString YUnits READ YUnits WRITE SetYUnits)
    Q_PROPERTY(bool XOnTop READ XOnTop WRITE SetXOnTop)
    Q_PROPERTY(QString XCaption2 READ XCaption2 WRITE SetXCaption2)
    Q_PROPERTY(QString XUnits2 READ XUnits2 WRITE SetXUnits2)
    Q_PROPERTY(QString YCaption2 READ YCaption2 WRITE SetYCaption2)
    Q_PROPERTY(QString YUnits2 READ YUnits2 WRITE SetYUnits2)
    Q_PROPERTY(QString XCaption3 READ XCaption3 WRITE SetXCaption3)
    Q_PROPERTY(QString XUnits3 READ XUnits3 WRITE SetXUnits3)
    Q_PROPERTY(QString YCaption3 READ YCaption3 WRITE SetYCaption3)
    Q_PROPERTY(QString YUnits3 READ YUnits3 WRITE SetYUnits3)

  public:
    // May replace the legend text of curve `index` (panel 1) when a window opens.
    using TGetCaptionEvent = std::function<void(TGraphPlot& graph, int index, QString& text)>;
    // Opens or brings forward the graph's window; installed by the windowed program.
    using TWindowFactory = std::function<void(TGraphPlot& graph)>;

    // The number of curves that stay listed when a window opens, so that the legend and the menu
    // of a graph with very many curves remain usable.
    static constexpr int kListedLimit = 20;
    static constexpr int kPaletteSize = 17;

    explicit TGraphPlot(QObject* parent = nullptr);
    ~TGraphPlot() override;

    // ---- Published properties
    const QString& CurveName() const { return m_curve_name; }
    void SetCurveName(const QString& text) { m_curve_name = text; }
    const QString& Caption() const { return m_caption; }
    void SetCaption(const QString& text) { m_caption = text; }
    bool ShowLegend() const { return m_show_legend; }
    void SetShowLegend(bool on) { m_show_legend = on; }
    bool ShowLayers() const { return m_show_layers; }
    void SetShowLayers(bool on) { m_show_layers = on; }
    bool ShowWall() const { return m_show_wall; }
    void SetShowWall(bool on) { m_show_wall = on; }
    bool ShowThree() const { return m_show_three; }
    void SetShowThree(bool on) { m_show_three = on; }
    bool ShowFontWidth() const { return m_show_font_width; }
    void SetShowFontWidth(bool on) { m_show_font_width = on; }
    int WallLineCount() const { return m_wall_line_count; }
    void SetWallLineCount(int index) { m_wall_line_count = index; }
    int Markers() const { return m_markers; }
    void SetMarkers(int every) { m_markers = every; }
    int SizeFont() const { return m_size_font; }
    void SetSizeFont(int tenths) { m_size_font = tenths; }
    int LegendFont() const { return m_legend_font; }
    void SetLegendFont(int size) { m_legend_font = size; }
    int WidthLine() const { return m_width_line; }
    void SetWidthLine(int factor) { m_width_line = factor; }
    int Units() const { return m_units; }
    // Clamped to 1..3.
    void SetUnits(int units);
    const QString& XCaption() const { return m_x_caption[0]; }
    void SetXCaption(const QString& text) { m_x_caption[0] = text; }
    const QString& XUnits() const { return m_x_units[0]; }
    void SetXUnits(const QString& text) { m_x_units[0] = text; }
    const QString& YCaption() const { return m_y_caption[0]; }
    void SetYCaption(const QString& text) { m_y_caption[0] = text; }
    const QString& YUnits() const { return m_y_units[0]; }
    void SetYUnits(const QString& text) { m_y_units[0] = text; }
    bool XOnTop() const { return m_x_on_top; }
    void SetXOnTop(bool on) { m_x_on_top = on; }
    const QString& XCaption2() const { return m_x_caption[1]; }
    void SetXCaption2(const QString& text) { m_x_caption[1] = text; }
    const QString& XUnits2() const { return m_x_units[1]; }
    void SetXUnits2(const QString& text) { m_x_units[1] = text; }
    const QString& YCaption2() const { return m_y_caption[1]; }
    void SetYCaption2(const QString& text) { m_y_caption[1] = text; }
    const QString& YUnits2() const { return m_y_units[1]; }
    void SetYUnits2(const QString& text) { m_y_units[1] = text; }
    const QString& XCaption3() const { return m_x_caption[2]; }
    void SetXCaption3(const QString& text) { m_x_caption[2] = text; }
    const QString& XUnits3() const { return m_x_units[2]; }
    void SetXUnits3(const QString& text) { m_x_units[2] = text; }
    const QString& YCaption3() const { return m_y_caption[2]; }
    void SetYCaption3(const QString& text) { m_y_caption[2] = text; }
    const QString& YUnits3() const { return m_y_units[2]; }
    void SetYUnits3(const QString& text) { m_y_units[2] = text; }
    TGetCaptionEvent onGetCaption;

    // Captions and placeholders of panel `panel` (0, 1, 2), for painting.
    const QString& PanelXCaption(int panel) const { return m_x_caption[Clamp(panel)]; }
    const QString& PanelXUnits(int panel) const { return m_x_units[Clamp(panel)]; }
    const QString& PanelYCaption(int panel) const { return m_y_caption[Clamp(panel)]; }
    const QString& PanelYUnits(int panel) const { return m_y_units[Clamp(panel)]; }
    // The caption as shown: the text, and " (" unit names ")" when a placeholder is set.
    QString ShownXCaption(int panel) const;
    QString ShownYCaption(int panel) const;

    // ---- Curves
    // Adds empty curves (value = 1-based position) or frees curves at the end.
    void SetCurveCount(TCurveList list, int count);
    // Every curve of the list gets `count` points: new points at (0,0), surplus ones dropped.
    void SetPointCount(TCurveList list, int count);
    int CurveCount(TCurveList list = TCurveList::Panel1) const;
    TLine& Curve(int index, TCurveList list = TCurveList::Panel1);
    const TLine& Curve(int index, TCurveList list = TCurveList::Panel1) const;
    TFloatPoint& Point(int curve, int point, TCurveList list = TCurveList::Panel1);
    const TFloatPoint& Point(int curve, int point, TCurveList list = TCurveList::Panel1) const;
    // Points of the first curve of panel 1; 0 without curves.
    int PointCount() const;
    // The graph is worth opening: its first curve has more than one point.
    bool IsDrawable() const { return PointCount() > 1; }
    // Position (0-based) of a curve in its list, -1 when it is not there.
    int IndexOf(const TLine& line) const;

    // Names that take the place of the default curve names, by curve position.
    QStringList LineNames;
    // A title written centred at the top (TitleAtTop) or bottom of the picture.
    QString GraphTitle;
    bool TitleAtTop = true;
    // Set by the constructor: a window lists at most the first kListedLimit curves.
    bool LimitListed = true;

    // Lists every curve of panel 1 and, with LimitListed, unlists those from the 21st on: what a
    // window does when it opens, and what the command line does before painting.
    void ListCurves();
    // The legend text of a panel-1 curve: its name, passed through onGetCaption when assigned.
    QString LegendText(int index);

    // ---- Units
    // The placeholder's tokens replaced by the unit names of `units` (1 English, 2 SI); other
    // units leave the placeholder as it is.
    static QString UnitNames(const QString& placeholder, int units);
    QString UnitNames(const QString& placeholder) const { return UnitNames(placeholder, m_units); }

    // Curve colour by the curve's number among the listed curves (taken modulo 17).
    static QColor PaletteColor(int index);

    // ---- Window
    static void SetWindowFactory(TWindowFactory factory);
    // Opens the graph's window through the installed factory; nothing without one.
    void Show();
    // The graph's open window, kept by the window itself; null once it has gone. The description
    // knows no window class, only that there is one.
    QObject* Window() const { return m_window.data(); }
    void SetWindow(QObject* window) { m_window = window; }
    // Tells open windows that the curves or captions have changed.
    void NotifyChanged() { emit Changed(); }

  signals:
    void Changed();

  private:
    static int Clamp(int panel) { return panel < 0 ? 0 : (panel > 2 ? 2 : panel); }
    std::vector<std::unique_ptr<TLine>>& ListOf(TCurveList list);
    const std::vector<std::unique_ptr<TLine>>& ListOf(TCurveList list) const;

    QString m_curve_name = QStringLiteral("Curve #");
    QString m_caption;
    bool m_show_legend = true;
    bool m_show_layers = false;
    bool m_show_wall = false;
    bool m_show_three = false;
    bool m_show_font_width = true;
    int m_wall_line_count = 0;
    int m_markers = 1;
    int m_size_font = 10;
    int m_legend_font = 11;
    int m_width_line = 1;
    int m_units = 1;
    QString m_x_caption[3];
    QString m_x_units[3];
    QString m_y_caption[3];
    QString m_y_units[3];
    bool m_x_on_top = true;

    std::vector<std::unique_ptr<TLine>> m_lists[4];
    QPointer<QObject> m_window;
};
