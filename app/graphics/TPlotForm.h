// TPlotForm: the window of one result graph. The graph is painted by TGraphPainter on the client
// area; the legend is a list box of its own that the engineer drags about and double-clicks to
// hide or show a curve; a left drag zooms to a rectangle, a right click zooms out, and the title
// reads out the values under the mouse. The window's "&Plot" menu holds the display options, the
// graph title, the legend names, the curves listed, printing with page set-up, and saving.
//
// Install makes TGraphPlot::Show open the graph's window in the main window's frame: one window
// per graph, brought forward by later calls, freed when closed. The main window calls
// FormActivate when a graph window becomes its active child, as for its other child windows.
#pragma once

#include "PrinterSeam.h"

#include <QPointF>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "GraphGeometry.h"
#include "TChildWindow.h"
#include "TGraphPlot.h"

class QAction;
class QActionGroup;
class QDialog;
class QListWidget;
class QMdiArea;
class QMenu;
class QMenuBar;
class QPainter;
class QPrinter;

class TPlotForm : public QWidget, public TChildWindow {
    Q_OBJECT

  public:
    // How the window reaches a printer. `printers_available` says whether any printer is
    // installed ("&Print..." and "P&age Setup" are disabled otherwise); `choose_printer` shows
    // the print dialog and `setup_page` the page set-up dialog, each false when cancelled. The
    // defaults ask the platform and show its dialogs; the tests print to a PDF file instead.
    using TPrinting = ::TPrinting;
    // Runs one of the window's modal dialogs and returns its result; the default is exec(), the
    // tests fill in the dialog instead.
    using TDialogRunner = std::function<int(QDialog& dialog)>;

    // Margins of the printed page on every side, in thousandths of an inch.
    static constexpr int kPageMargin = 1000;
    static constexpr const char* kPictureFilter =
        "Bitmap (*.bmp)|*.bmp|PNG Picture (*.png)|*.png|SVG Drawing (*.svg)|*.svg|"
        "PDF Document (*.pdf)|*.pdf";

    // From now on TGraphPlot::Show opens graph windows as child windows of `area`; with no area
    // (tests, a program without a frame) as windows of their own.
    static void Install(QMdiArea* area);
    // Shows the graph's window, creating it on first use; restores it when minimised and brings
    // it forward. Null when the graph cannot be scaled (nothing is opened then).
    static TPlotForm* ShowGraph(TGraphPlot& graph, QMdiArea* area);
    // The graph's open window, or null.
    static TPlotForm* WindowOf(const TGraphPlot& graph);

    ~TPlotForm() override;

    // Opening a window shows nothing; only a window that could open its graph is kept.
    bool IsOpen() const { return m_open; }

    // ---- Child window
    // A printer installed while the window was open becomes usable.
    void FormActivate() override;
    // Nothing is typed in this window.
    bool FormDeactivate() override { return true; }

    void SetPrinting(TPrinting printing);
    void SetDialogRunner(TDialogRunner runner);

    // ---- Menu commands
    // The state rules applied each time the "&Plot" menu opens.
    void PlotMenuShow();
    // Prints the graph on one page; false when nothing was printed.
    bool Print();
    bool PageSetup();
    // Asks for a picture file and its size and saves the graph; false when nothing was saved.
    bool SaveToDisk();
    void EditGraphTitle();
    void EditLegend();
    void EditActiveCurves();
    void SetMarkers(int every);
    void SetSizeFont(int tenths);
    void SetWidthLine(int factor);
    // The drawn flag of the curve at row `row` of the legend box.
    void ToggleLegendRow(int row);

    // Paints the picture as it is printed and saved: the current views, the legend drawn in at
    // the place the legend box has in the window.
    void PaintPage(QPainter& painter, const QRect& area, double dpi_x, double dpi_y, bool printing);

    // ---- State
    TGraphPlot* Graph() const { return m_graph; }
    const TPanelViews& Views() const { return m_views; }
    const TPanelViews& FullViews() const { return m_full; }
    // The plot rectangles of the client area, at the screen's resolution.
    TGraphLayout Layout() const;
    // The area the graph is painted on, and the legend box over it.
    QWidget* Canvas() const;
    QListWidget* LegendBox() const { return m_legend; }
    QMenuBar* MenuBar() const { return m_menu_bar; }
    QMenu* PlotMenu() const { return m_plot_menu; }
    // The per-curve items of the menu, one per listed curve.
    const std::vector<QAction*>& CurveActions() const { return m_curve_actions; }
    // The legend texts of the listed curves, in legend order (without the " *").
    const QStringList& LegendTexts() const { return m_legend_texts; }
    // The legend box's top left corner as fractions of the client area's width and height.
    QPointF LegendFraction() const;
    // The legend belongs in the window and its pictures: it is switched on and has rows.
    bool LegendShown() const;
    QPrinter& Printer() const { return *m_printer; }

    // The first size: wider for three panels side by side and the soil column.
    QSize sizeHint() const override;

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    class TCanvas;

    explicit TPlotForm(TGraphPlot& graph);

    void BuildMenu();
    QAction* AddItem(QMenu* menu, const QString& text, const char* name,
                     std::function<void()> handler);
    // The legend rows and per-curve items for the curves listed now.
    void RebuildCurves();
    void RefillLegend();
    void RebuildCurveActions();
    void ShowLegendRow(int row);
    // The legend box's font, size and visibility, after a change of rows or text size.
    void FitLegend();
    // Places the legend box where it first goes, unless the engineer has moved it; otherwise
    // keeps it inside the client area.
    void PlaceLegend();
    // After a change of the margins (title, layer column, text size) or of the client area.
    void Relayout();
    void GraphChanged();
    void GraphDestroyed();
    void CloseLater();
    void BringForward();

    void PaintCanvas(QPainter& painter);
    void MousePressed(QMouseEvent* event);
    void MouseMoved(QMouseEvent* event);
    void MouseReleased(QMouseEvent* event);
    void CanvasResized();
    // The mapping of panel `panel` of the client area.
    TPanelMapping Mapping(const TGraphLayout& layout, int panel) const;

    TGraphPlot* m_graph;
    bool m_open = false;
    TPanelViews m_full;
    TPanelViews m_views;

    TCanvas* m_canvas = nullptr;
    QListWidget* m_legend = nullptr;
    QMenuBar* m_menu_bar = nullptr;
    QMenu* m_plot_menu = nullptr;
    QAction* m_show_legend = nullptr;
    QAction* m_show_layers = nullptr;
    QAction* m_show_wall = nullptr;
    QMenu* m_font_menu = nullptr;
    QMenu* m_width_menu = nullptr;
    QActionGroup* m_marker_items = nullptr;
    QActionGroup* m_font_items = nullptr;
    QActionGroup* m_width_items = nullptr;
    QAction* m_print = nullptr;
    QAction* m_page_setup = nullptr;
    QAction* m_curve_separator = nullptr;
    std::vector<QAction*> m_curve_actions;

    // Rows of the legend box: the listed curves' positions and their legend texts.
    std::vector<int> m_legend_curves;
    QStringList m_legend_texts;
    bool m_legend_placed = false;
    bool m_legend_moved = false;
    bool m_legend_dragging = false;
    QPoint m_drag_offset;

    bool m_banding = false;
    QPoint m_band_start;
    QPoint m_band_end;

    std::unique_ptr<QPrinter> m_printer;
    TPrinting m_printing;
    TDialogRunner m_run_dialog;
};
