// The graph window: opening and showing, the "&Plot" menu, the legend box, zoom and read-out.
#include "TPlotForm.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QDialog>
#include <QFontInfo>
#include <QFontMetrics>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "PlotFormRules.h"
#include "TGraphPainter.h"

// The client area: the graph is painted here and the legend box stands on it. It holds no state
// of its own.
class TPlotForm::TCanvas : public QWidget {
  public:
    // Mouse tracking lets MouseMoved update the read-out title without a button held down. With
    // WA_OpaquePaintEvent Qt does not clear the background before painting, so PaintCanvas must
    // cover the whole area itself.
    explicit TCanvas(TPlotForm& owner) : QWidget(&owner), m_owner(owner) {
        setMouseTracking(true);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setMinimumSize(160, 120);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        m_owner.PaintCanvas(painter);
    }
    // Every event is handed to the form, where the graph, views and band state live.
    void resizeEvent(QResizeEvent*) override { m_owner.CanvasResized(); }
    void mousePressEvent(QMouseEvent* event) override { m_owner.MousePressed(event); }
    void mouseMoveEvent(QMouseEvent* event) override { m_owner.MouseMoved(event); }
    void mouseReleaseEvent(QMouseEvent* event) override { m_owner.MouseReleased(event); }

  private:
    TPlotForm& m_owner;
};

namespace {

// The rectangle with these two corners, both on its edges whichever way it was dragged
// (QRect::normalized moves a corner by one pixel when it swaps them).
QRect BandRect(QPoint a, QPoint b) {
    // Example: corners (50,40) and (10,90) give a rectangle from (10,40) to (50,90).
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}

}  // namespace

// ---- Opening and showing

void TPlotForm::Install(QMdiArea* area) {
    // The QPointer turns null when the area is deleted. A null pointer alone cannot tell "no area
    // wanted" from "area gone", so framed records whether an area was given at all.
    const QPointer<QMdiArea> frame(area);
    const bool framed = area != nullptr;
    TGraphPlot::SetWindowFactory([frame, framed](TGraphPlot& graph) {
        // A frame that has gone with its main window opens nothing.
        if (framed && !frame) {
            return;
        }
        // With a null area, ShowGraph opens a top-level window.
        ShowGraph(graph, frame.data());
    });
}

TPlotForm* TPlotForm::WindowOf(const TGraphPlot& graph) {
    // Returns null when the recorded window has been destroyed or is not a TPlotForm.
    return qobject_cast<TPlotForm*>(graph.Window());
}

// An open window is reused and brought forward. Otherwise a new form is built. If it could not
// open, for example because FullViews found no views, it is deleted and null is returned, and the
// graph keeps no window.
TPlotForm* TPlotForm::ShowGraph(TGraphPlot& graph, QMdiArea* area) {
    if (TPlotForm* open = WindowOf(graph)) {
        open->BringForward();
        return open;
    }
    auto* form = new TPlotForm(graph);
    if (!form->IsOpen()) {
        delete form;
        return nullptr;
    }
    // Only a form that opened is recorded, so the next Show finds it through WindowOf instead of
    // opening a second one.
    graph.SetWindow(form);
    if (area) {
        QMdiSubWindow* frame = area->addSubWindow(
            form, Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                      Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
        // Closing the frame frees it together with its child form. The form's destructor then
        // clears the graph's window.
        frame->setAttribute(Qt::WA_DeleteOnClose);
        // Not larger than the frame's visible area, so that no edge of the graph is out of sight.
        const QSize room = area->viewport()->size();
        if (room.width() > 0 && room.height() > 0) {
            // Example: an 820x600 frame in a 700x500 viewport is resized to 700x500.
            frame->resize(frame->size().boundedTo(room));
        }
        frame->show();
        area->setActiveSubWindow(frame);
    } else {
        // A top-level form deletes itself on close. Its first size is 1060x660 for a three-panel
        // graph and 820x600 otherwise.
        form->setAttribute(Qt::WA_DeleteOnClose);
        form->resize(form->sizeHint());
        form->show();
    }
    return form;
}

// When FullViews fails, the form stays not open and has no canvas, legend or menu. Only the
// printer exists, so the caller must check IsOpen before using it.
TPlotForm::TPlotForm(TGraphPlot& graph) : QWidget(nullptr), m_graph(&graph) {
    setWindowTitle(QStringLiteral("PlotForm"));
    m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    const std::optional<TPanelViews> full = ::FullViews(graph);
    if (!full) {
        return;
    }
    // m_full holds the unzoomed ranges and m_views the current zoom. Both start equal, and zooming
    // out and rectangle zoom are given m_full as the full range.
    m_full = *full;
    m_views = *full;
    m_open = true;
    // kPageMargin is divided by 1000 and applied in inches, so a value of 500 would give half-inch
    // margins.
    const double margin = kPageMargin / 1000.0;
    m_printer->setPageMargins(QMarginsF(margin, margin, margin, margin), QPageLayout::Inch);

    m_canvas = new TCanvas(*this);
    m_legend = new QListWidget(m_canvas);
    m_legend->setObjectName(QStringLiteral("lbLegend"));
    // The rows show the curves' colours: a selection would cover them, and the box is moved,
    // not typed into.
    m_legend->setSelectionMode(QAbstractItemView::NoSelection);
    m_legend->setFocusPolicy(Qt::NoFocus);
    m_legend->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_legend->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Mouse events reach the viewport, not the list widget, so the filter goes there for
    // eventFilter to drag the box and handle double-clicks.
    m_legend->viewport()->installEventFilter(this);
    m_legend->viewport()->setCursor(Qt::SizeAllCursor);
    // Records the list widget's default font size, rounded and at least 1, as the graph's
    // LegendFont. FitLegend scales it through LegendPointSize.
    m_graph->SetLegendFont(
        std::max(1, static_cast<int>(std::lround(QFontInfo(m_legend->font()).pointSizeF()))));

    // Must come before setMenuBar and RebuildCurves: the curve items are appended to m_plot_menu
    // after m_curve_separator.
    BuildMenu();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(m_menu_bar);
    layout->addWidget(m_canvas, 1);

    // ListCurves runs first so that ListedCurves sees the current Listed flags when RebuildCurves
    // fills the legend and the menu.
    m_graph->ListCurves();
    RebuildCurves();
    SetPrinting({});
    // An empty runner is replaced by one that calls exec.
    SetDialogRunner({});
    connect(m_graph, &TGraphPlot::Changed, this, &TPlotForm::GraphChanged);
    // When the graph is destroyed, GraphDestroyed nulls m_graph. Every handler checks it from then
    // on.
    connect(m_graph, &QObject::destroyed, this, &TPlotForm::GraphDestroyed);
}

TPlotForm::~TPlotForm() {
    // Only clears the record when the graph still points at this form. After a close, a newer
    // window may already have been recorded.
    if (m_graph && m_graph->Window() == this) {
        m_graph->SetWindow(nullptr);
    }
}

void TPlotForm::closeEvent(QCloseEvent* event) {
    // The next Show opens a fresh window even before this one has been freed.
    if (m_graph && m_graph->Window() == this) {
        m_graph->SetWindow(nullptr);
    }
    QWidget::closeEvent(event);
}

QSize TPlotForm::sizeHint() const {
    return m_graph && m_graph->ShowThree() ? QSize(1060, 660) : QSize(820, 600);
}

void TPlotForm::BringForward() {
    // Inside an MDI area, the frame is what gets restored, activated and raised. activateWindow is
    // used only for a top-level form.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        if (frame->isMinimized()) {
            frame->showNormal();
        } else {
            frame->show();
        }
        if (QMdiArea* area = frame->mdiArea()) {
            area->setActiveSubWindow(frame);
        }
        frame->raise();
        return;
    }
    if (isMinimized()) {
        showNormal();
    } else {
        show();
    }
    raise();
    activateWindow();
}

void TPlotForm::CloseLater() {
    // After the event being handled: the window may be closed from inside a call of its own.
    QTimer::singleShot(0, this, [this] {
        if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) {
            frame->close();
        } else {
            close();
        }
    });
}

void TPlotForm::GraphChanged() {
    // New results: the old zoom and choice of curves belong to data that is gone.
    const std::optional<TPanelViews> full = ::FullViews(*m_graph);
    // If the new data gives no views, the window closes itself instead of showing stale scales.
    if (!full) {
        CloseLater();
        return;
    }
    m_full = *full;
    m_views = *full;
    // A band being dragged refers to the old scales, so it is cancelled.
    m_banding = false;
    // Reapplies the listing limit to the new set of curves before the legend and menu are rebuilt.
    m_graph->ListCurves();
    RebuildCurves();
    m_canvas->update();
}

void TPlotForm::GraphDestroyed() {
    // From here on, painting fills white and every menu and mouse handler returns early. The
    // legend is hidden because its rows refer to curves that are gone.
    m_graph = nullptr;
    m_banding = false;
    if (m_legend) {
        m_legend->hide();
    }
    CloseLater();
}

void TPlotForm::FormActivate() {
    // Reapplies the stored printing setup each time the form is activated.
    SetPrinting(m_printing);
}

void TPlotForm::SetDialogRunner(TDialogRunner runner) {
    // Any non-empty runner replaces how the form's dialogs are run.
    if (!runner) {
        runner = [](QDialog& dialog) { return dialog.exec(); };
    }
    m_run_dialog = std::move(runner);
}

// ---- Menu

QAction* TPlotForm::AddItem(QMenu* menu, const QString& text, const char* name,
                            std::function<void()> handler) {
    QAction* action = menu->addAction(text);
    // The object name lets code find the item with findChild. The handler runs only while the
    // graph exists, so handlers may dereference m_graph without checking.
    action->setObjectName(QString::fromLatin1(name));
    connect(action, &QAction::triggered, this, [this, handler = std::move(handler)] {
        if (m_graph) {
            handler();
        }
    });
    return action;
}

void TPlotForm::BuildMenu() {
    m_menu_bar = new QMenuBar(this);
    m_menu_bar->setNativeMenuBar(false);
    m_plot_menu = m_menu_bar->addMenu(QStringLiteral("&Plot"));
    m_plot_menu->setObjectName(QStringLiteral("PlotMenu"));
    // Checks and visibility are recomputed each time the menu opens rather than kept in step with
    // every change.
    connect(m_plot_menu, &QMenu::aboutToShow, this, [this] {
        if (m_graph) {
            PlotMenuShow();
        }
    });

    m_show_legend = AddItem(m_plot_menu, QStringLiteral("Show &Legend"), "ShowLegend", [this] {
        m_graph->SetShowLegend(!m_graph->ShowLegend());
        // FitLegend sets the box's visibility through LegendShown, and PlaceLegend positions it.
        FitLegend();
        PlaceLegend();
    });
    m_show_layers =
        AddItem(m_plot_menu, QStringLiteral("Show &Soil Layer"), "ShowSoilLayer", [this] {
            m_graph->SetShowLayers(!m_graph->ShowLayers());
            // Soil layers and wall geometry change the layout, so the legend is refitted and
            // replaced and the canvas repainted.
            Relayout();
        });
    m_show_wall =
        AddItem(m_plot_menu, QStringLiteral("Show &Wall Geometry"), "ShowWallGeometry", [this] {
            m_graph->SetShowWall(!m_graph->ShowWall());
            Relayout();
        });
    for (QAction* item : {m_show_legend, m_show_layers, m_show_wall}) {
        item->setCheckable(true);
    }

    // Radio items: each submenu shows its current value with a mark.
    auto radio_menu = [this](const QString& title, const char* name, const auto& texts,
                             const auto& values, const char* item_prefix,
                             void (TPlotForm::*set)(int), QActionGroup*& group) {
        QMenu* menu = m_plot_menu->addMenu(title);
        menu->menuAction()->setObjectName(QString::fromLatin1(name));
        group = new QActionGroup(this);
        // ExclusiveOptional allows no item to be checked when the graph holds a value that is not
        // among the choices.
        group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
        // The loop is driven by values, and texts is indexed in step with it. An item's name is
        // the prefix plus the value: "Markers" and 5 give "Markers5".
        for (std::size_t i = 0; i < values.size(); ++i) {
            const int value = values[i];
            const QByteArray item_name = QByteArray(item_prefix) + QByteArray::number(value);
            QAction* item = AddItem(menu, QString::fromUtf8(texts[i]), item_name.constData(),
                                    [this, set, value] { (this->*set)(value); });
            item->setCheckable(true);
            item->setData(value);
            group->addAction(item);
        }
        return menu;
    };
    static constexpr const char* kMarkerTexts[] = {"&Never",
                                                   "Every &Increment",
                                                   "Every &2 Increments",
                                                   "Every &3 Incrments",
                                                   "Every &5 Increments",
                                                   "Every &10 Incements"};
    static constexpr const char* kFontTexts[] = {"&Default",      "1.5 * Default", "2 * Default",
                                                 "2.5 * Default", "3 * Default",   "4 * Default"};
    static constexpr const char* kWidthTexts[] = {"&Default", "2 * Default", "4 * Default",
                                                  "6 * Default", "10 * Default"};
    radio_menu(QStringLiteral("Show &Markers"), "ShowMarkers", kMarkerTexts, kMarkerChoices,
               "Markers", &TPlotForm::SetMarkers, m_marker_items);
    m_font_menu = radio_menu(QStringLiteral("&Font Size"), "FontSize", kFontTexts, kFontSizeChoices,
                             "SizeFont", &TPlotForm::SetSizeFont, m_font_items);
    m_width_menu =
        radio_menu(QStringLiteral("&Line Width"), "LineWidth", kWidthTexts, kLineWidthChoices,
                   "WidthLine", &TPlotForm::SetWidthLine, m_width_items);

    m_plot_menu->addSeparator();
    AddItem(m_plot_menu, QStringLiteral("&Graph Title"), "GraphTitle",
            [this] { EditGraphTitle(); });
    AddItem(m_plot_menu, QStringLiteral("&Edit Legend"), "EditLegend", [this] { EditLegend(); });
    AddItem(m_plot_menu, QStringLiteral("&Active Curves"), "ActiveCurves",
            [this] { EditActiveCurves(); });
    m_plot_menu->addSeparator();
    m_print = AddItem(m_plot_menu, QStringLiteral("&Print..."), "Print", [this] { Print(); });
    m_page_setup =
        AddItem(m_plot_menu, QStringLiteral("P&age Setup"), "PageSetup", [this] { PageSetup(); });
    AddItem(m_plot_menu, QStringLiteral("&Save To Disk..."), "SaveToDisk",
            [this] { SaveToDisk(); });
    m_curve_separator = m_plot_menu->addSeparator();
}

void TPlotForm::PlotMenuShow() {
    const TPlotMenuState state = PlotMenuState(*m_graph);
    m_show_legend->setChecked(state.legend_checked);
    m_show_layers->setVisible(state.layers_visible);
    m_show_layers->setChecked(state.layers_checked);
    m_show_wall->setVisible(state.wall_visible);
    m_show_wall->setEnabled(state.wall_enabled);
    m_show_wall->setChecked(state.wall_checked);
    m_font_menu->menuAction()->setVisible(state.font_width_visible);
    m_width_menu->menuAction()->setVisible(state.font_width_visible);
    // An item is checked only when its stored value equals the graph's value, so an unlisted value
    // leaves the whole submenu unchecked.
    const std::pair<QActionGroup*, int> current[] = {{m_marker_items, m_graph->Markers()},
                                                     {m_font_items, m_graph->SizeFont()},
                                                     {m_width_items, m_graph->WidthLine()}};
    for (const auto& [group, value] : current) {
        for (QAction* item : group->actions()) {
            item->setChecked(item->data().toInt() == value);
        }
    }
    // Both bounds are checked, so a mismatch between the two lists cannot index past either.
    for (std::size_t r = 0; r < m_curve_actions.size() && r < m_legend_curves.size(); ++r) {
        m_curve_actions[r]->setChecked(m_graph->Curve(m_legend_curves[r]).Drawn);
    }
}

void TPlotForm::SetMarkers(int every) {
    m_graph->SetMarkers(every);
    m_canvas->update();
}

void TPlotForm::SetSizeFont(int tenths) {
    m_graph->SetSizeFont(tenths);
    // The font size also scales the legend, hence Relayout. Marker and width changes only repaint.
    Relayout();
}

void TPlotForm::SetWidthLine(int factor) {
    m_graph->SetWidthLine(factor);
    m_canvas->update();
}

// ---- Curves, legend box and per-curve items

void TPlotForm::RebuildCurves() {
    // m_legend_curves maps a legend row to a panel-1 curve position, and m_legend_texts follows
    // the same order. The row also picks the palette colour: listed curves 0, 2 and 5 take colours
    // 0, 1 and 2.
    m_legend_curves = ListedCurves(*m_graph);
    m_legend_texts.clear();
    for (int curve : m_legend_curves) {
        m_legend_texts << m_graph->LegendText(curve);
    }
    RefillLegend();
    RebuildCurveActions();
}

void TPlotForm::RefillLegend() {
    m_legend->clear();
    for (qsizetype r = 0; r < m_legend_texts.size(); ++r) {
        // Rows are created empty and filled by ShowLegendRow. FitLegend then measures their texts.
        new QListWidgetItem(m_legend);
        ShowLegendRow(static_cast<int>(r));
    }
    FitLegend();
    PlaceLegend();
}

void TPlotForm::ShowLegendRow(int row) {
    QListWidgetItem* item = m_legend->item(row);
    const int curve = m_legend_curves[static_cast<std::size_t>(row)];
    // Text and colour are refreshed together, so toggling Drawn keeps the row's colour.
    item->setText(LegendItemText(m_legend_texts[row], m_graph->Curve(curve).Drawn));
    item->setForeground(TGraphPlot::PaletteColor(row));
}

void TPlotForm::RebuildCurveActions() {
    // Old curve items are removed and freed before new ones are added, so the menu never holds
    // items for curves that are gone.
    for (QAction* action : m_curve_actions) {
        m_plot_menu->removeAction(action);
        delete action;
    }
    m_curve_actions.clear();
    for (std::size_t r = 0; r < m_legend_curves.size(); ++r) {
        const int curve = m_legend_curves[r];
        QAction* action = m_plot_menu->addAction(MenuText(m_legend_texts[static_cast<int>(r)]));
        action->setCheckable(true);
        action->setChecked(m_graph->Curve(curve).Drawn);
        const int row = static_cast<int>(r);
        // Each item captures its row, not the curve. m_legend_curves resolves the row to a curve
        // when the item is triggered.
        connect(action, &QAction::triggered, this, [this, row] {
            if (m_graph) {
                ToggleLegendRow(row);
            }
        });
        m_curve_actions.push_back(action);
    }
    m_curve_separator->setVisible(!m_curve_actions.empty());
}

void TPlotForm::ToggleLegendRow(int row) {
    // Rejects rows outside the current legend. Both the menu and double-clicks pass rows here.
    if (!m_graph || row < 0 || static_cast<std::size_t>(row) >= m_legend_curves.size()) {
        return;
    }
    TLine& curve = m_graph->Curve(m_legend_curves[static_cast<std::size_t>(row)]);
    curve.Drawn = !curve.Drawn;
    ShowLegendRow(row);
    // The row text may change width when Drawn flips, so the box is refitted and kept in place.
    FitLegend();
    PlaceLegend();
    m_canvas->update();
}

bool TPlotForm::LegendShown() const {
    return m_graph && m_graph->ShowLegend() && !m_legend_curves.empty();
}

// Gives the legend's top-left corner as fractions of the canvas: (200,150) on an 800x600 canvas
// gives (0.25,0.25). Without a legend or with an empty canvas it gives (0,0).
QPointF TPlotForm::LegendFraction() const {
    const QSize client = m_canvas ? m_canvas->size() : QSize();
    if (!m_legend || client.width() <= 0 || client.height() <= 0) {
        return {0, 0};
    }
    return {static_cast<double>(m_legend->x()) / client.width(),
            static_cast<double>(m_legend->y()) / client.height()};
}

void TPlotForm::FitLegend() {
    QFont font = m_legend->font();
    font.setPointSizeF(LegendPointSize(m_graph->LegendFont(), m_graph->SizeFont()));
    m_legend->setFont(font);
    const QFontMetrics metrics(font);
    // Rows one and a half times the font's size apart, so that the colours read as lines.
    const int row_height = std::max(
        metrics.height(), static_cast<int>(std::lround(1.5 * QFontInfo(font).pixelSize())));
    int widest = 0;
    for (int r = 0; r < m_legend->count(); ++r) {
        widest = std::max(widest, metrics.horizontalAdvance(m_legend->item(r)->text()));
    }
    for (int r = 0; r < m_legend->count(); ++r) {
        m_legend->item(r)->setSizeHint(QSize(widest, row_height));
    }
    const int frame = m_legend->frameWidth();
    // Adds a quarter inch at the canvas's logical DPI (24 px at 96 dpi) plus both frame edges. The
    // height fits every row, so the box needs no scroll bars.
    const int width =
        widest + static_cast<int>(std::lround(m_canvas->logicalDpiX() / 4.0)) + 2 * frame;
    const int height = m_legend->count() * row_height + 2 * frame;
    m_legend->setFixedSize(width, height);
    m_legend->setVisible(LegendShown());
}

void TPlotForm::PlaceLegend() {
    const QSize client = m_canvas->size();
    if (client.isEmpty()) {
        return;
    }
    // A default corner is chosen only until the engineer has dragged the box. After that the
    // dragged position is kept.
    if (!m_legend_moved && m_graph) {
        // In a corner of a plot that the curves do not cross, with a little room to the frame
        // and to the curves; the last panel of three first.
        const TGraphLayout layout = Layout();
        const TGraphPainter painter(*m_graph);
        std::vector<TLegendSite> sites;
        for (int k = layout.panel_count - 1; k >= 0; --k) {
            sites.push_back({layout.plot[static_cast<std::size_t>(k)],
                             painter.DrawnCurves(layout, m_views, k)});
        }
        // One sixteenth of an inch (6 px at 96 dpi). The search asks for the box plus this room on
        // each side, and the box is then set in by the room from the corner found.
        const int room = static_cast<int>(std::lround(m_canvas->logicalDpiX() / 16.0));
        const QSize clear = m_legend->size() + QSize(2 * room, 2 * room);
        const QPointF at = DefaultLegendTopLeft(
            sites, TPixelRect{0, 0, client.width(), client.height()}, QSizeF(clear));
        m_legend->move(at.toPoint() + QPoint(room, room));
    }
    // Applies to both a default and a dragged position, so the box stays on the canvas after a
    // resize.
    m_legend->move(KeptInside(m_legend->pos(), m_legend->size(), client));
}

void TPlotForm::Relayout() {
    FitLegend();
    PlaceLegend();
    m_canvas->update();
}

void TPlotForm::CanvasResized() {
    // After the graph is gone the legend is hidden, so nothing is placed.
    if (m_graph) {
        PlaceLegend();
    }
}

bool TPlotForm::eventFilter(QObject* watched, QEvent* event) {
    // Only the legend's viewport is handled. Returning true for its mouse events keeps the list
    // widget from selecting or scrolling.
    if (!m_legend || watched != m_legend->viewport()) {
        return QWidget::eventFilter(watched, event);
    }
    // The legend box is dragged anywhere in the client area and double-clicked to hide or show
    // a curve; its rows are never selected.
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton) {
                m_legend_dragging = true;
                // The grab point relative to the box: a press at (310,120) on a box at (300,100)
                // gives an offset of (10,20), which stays under the cursor while dragging.
                m_drag_offset =
                    m_canvas->mapFromGlobal(mouse->globalPosition()).toPoint() - m_legend->pos();
            }
            return true;
        }
        case QEvent::MouseMove: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (m_legend_dragging) {
                const QPoint wanted =
                    m_canvas->mapFromGlobal(mouse->globalPosition()).toPoint() - m_drag_offset;
                const QPoint kept = KeptInside(wanted, m_legend->size(), m_canvas->size());
                // m_legend_moved is set only on a real move, so a click without movement keeps
                // automatic placement.
                if (kept != m_legend->pos()) {
                    m_legend->move(kept);
                    m_legend_moved = true;
                }
            }
            return true;
        }
        case QEvent::MouseButtonRelease:
            m_legend_dragging = false;
            return true;
        case QEvent::MouseButtonDblClick: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton) {
                // The event's position is already in viewport coordinates, which itemAt expects.
                if (QListWidgetItem* item = m_legend->itemAt(mouse->position().toPoint())) {
                    ToggleLegendRow(m_legend->row(item));
                }
            }
            return true;
        }
        default:
            return QWidget::eventFilter(watched, event);
    }
}

// ---- Painting, zoom and read-out

QWidget* TPlotForm::Canvas() const {
    return m_canvas;
}

TGraphLayout TPlotForm::Layout() const {
    // Computed afresh from the canvas's current rectangle and DPI on every call, so it always
    // matches the current size.
    return TGraphPainter(*m_graph).Layout(m_canvas->rect(), m_canvas->logicalDpiX(),
                                          m_canvas->logicalDpiY());
}

TPanelMapping TPlotForm::Mapping(const TGraphLayout& layout, int panel) const {
    // Out-of-range panels are clamped to 0..2.
    const std::size_t k = static_cast<std::size_t>(std::clamp(panel, 0, 2));
    return TPanelMapping(layout.plot[k], m_views.panel[k], m_graph->XOnTop());
}

void TPlotForm::PaintCanvas(QPainter& painter) {
    if (!m_graph) {
        painter.fillRect(m_canvas->rect(), Qt::white);
        return;
    }
    // On the screen the legend is the box standing on the canvas, not part of the picture.
    TGraphPainter(*m_graph).Paint(painter, m_canvas->rect(), m_views,
                                  TGraphPaintOptions::ForDevice(*m_canvas));
    if (m_banding) {
        painter.save();
        // Inverting the pixels under the band keeps it visible on any colour.
        painter.setCompositionMode(QPainter::RasterOp_NotDestination);
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(BandRect(m_band_start, m_band_end));
        painter.restore();
    }
}

void TPlotForm::MousePressed(QMouseEvent* event) {
    if (!m_graph) {
        return;
    }
    const QPoint at = event->position().toPoint();
    const TGraphLayout layout = Layout();
    const int panel = PanelAt(layout, at);
    // A band starts only in the single panel of a one-panel graph. A right-click zooms out in
    // panel 0 in any layout, around the value clicked and against m_full's range.
    if (event->button() == Qt::LeftButton && layout.panel_count == 1 && panel == 0) {
        m_banding = true;
        m_band_start = at;
        m_band_end = at;
        m_canvas->update();
    } else if (event->button() == Qt::RightButton && panel == 0) {
        const TPanelMapping map = Mapping(layout, 0);
        m_views.panel[0] =
            ZoomOut(m_views.panel[0], m_full.panel[0], map.ValueX(at.x()), map.ValueY(at.y()));
        m_canvas->update();
    }
}

void TPlotForm::MouseMoved(QMouseEvent* event) {
    if (!m_graph) {
        return;
    }
    const QPoint at = event->position().toPoint();
    const TGraphLayout layout = Layout();
    if (m_banding) {
        const TPixelRect& plot = layout.plot[0];
        const QRect before = BandRect(m_band_start, m_band_end);
        // The band's end is held inside the plot rectangle, so a zoom never reaches outside the
        // plot.
        m_band_end = QPoint(std::clamp(at.x(), plot.left, plot.right),
                            std::clamp(at.y(), plot.top, plot.bottom));
        const QRect after = BandRect(m_band_start, m_band_end);
        // Only the union of the old and new outlines, grown by 2 px, is repainted. That erases the
        // old band and draws the new one.
        m_canvas->update(before.united(after).adjusted(-2, -2, 2, 2));
    }
    const int panel = PanelAt(layout, at);
    // The title shows the values under the cursor for whichever panel it is over.
    if (panel >= 0) {
        const TPanelMapping map = Mapping(layout, panel);
        setWindowTitle(ReadoutTitle(m_graph->Caption(), map.ValueX(at.x()), map.ValueY(at.y())));
    }
}

void TPlotForm::MouseReleased(QMouseEvent* event) {
    if (!m_graph || event->button() != Qt::LeftButton || !m_banding) {
        return;
    }
    m_banding = false;
    const TGraphLayout layout = Layout();
    // The release point is passed unclamped, and m_full.panel[0] is the full range. When no range
    // comes back the view stays as it was, and the repaint removes the band either way.
    const std::optional<TViewRange> view = ZoomToRectangle(
        Mapping(layout, 0), m_band_start, event->position().toPoint(), m_full.panel[0]);
    if (view) {
        m_views.panel[0] = *view;
    }
    m_canvas->update();
}
