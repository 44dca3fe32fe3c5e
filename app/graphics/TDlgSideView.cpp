// The side view child window: heading, "Print" button and the picture area.
#include "TDlgSideView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "SideViewPainter.h"
#include "SideViewScene.h"
#include "TProgramData.h"
#include "UserPrompts.h"

// The client area of the picture. It holds no state of its own: the window paints it and reads
// the mouse over it.
class TDlgSideView::TCanvas : public QWidget {
  public:
    // Mouse tracking sends moves without a pressed button, which keep the depth readout live. The
    // canvas is marked opaque because PaintSideView paints the background in every case.
    explicit TCanvas(TDlgSideView& owner) : QWidget(&owner), m_owner(owner) {
        setMouseTracking(true);
        setAttribute(Qt::WA_OpaquePaintEvent);
        // The hatching strokes of level ground lie 120 to 215 pixels from the left edge: from
        // this width on they stay behind the wall.
        setMinimumSize(440, 300);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        m_owner.PaintCanvas(painter);
    }
    // The view window follows the client area: it is fitted afresh at every repaint.
    void resizeEvent(QResizeEvent*) override { update(); }
    void mouseMoveEvent(QMouseEvent* event) override {
        m_owner.MouseMovedTo(event->position().toPoint());
    }

  private:
    TDlgSideView& m_owner;
};

TDlgSideView::TDlgSideView(TProgramData& model, TProblemTables& tables,
                           TPressureRowsSource largest_pressure_rows, QWidget* parent)
    : QWidget(parent),
      m_model(model),
      m_tables(tables),
      m_pressure_rows(std::move(largest_pressure_rows)) {
    setWindowTitle(QStringLiteral("Side View"));

    m_heading = new QLabel(QStringLiteral("Wall Profile"), this);
    QFont heading_font = m_heading->font();
    heading_font.setBold(true);
    // pointSizeF() is not positive for a font sized in pixels; that case falls back to 12 points.
    heading_font.setPointSizeF(heading_font.pointSizeF() > 0 ? heading_font.pointSizeF() * 1.3
                                                             : 12.0);
    m_heading->setFont(heading_font);

    m_print_button = new QPushButton(QStringLiteral("Print"), this);
    connect(m_print_button, &QPushButton::clicked, this, [this] { Print(); });

    m_canvas = new TCanvas(*this);

    auto* top_row = new QHBoxLayout;
    top_row->addWidget(m_heading);
    top_row->addStretch(1);
    top_row->addWidget(m_print_button);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(top_row);
    layout->addWidget(m_canvas, 1);

    // This call must come after the button exists, because SetPrinting enables or disables it.
    SetPrinting({});
    resize(sizeHint());
}

TDlgSideView::~TDlgSideView() = default;

QWidget* TDlgSideView::Canvas() const {
    return m_canvas;
}

void TDlgSideView::SetPrinting(TPrinting printing) {
    m_printing = WithPlatformPrinting(std::move(printing));
    m_print_button->setEnabled(m_printing.printers_available());
}

void TDlgSideView::FormActivate() {
    // A printer installed while the window was open becomes usable.
    m_print_button->setEnabled(m_printing.printers_available());
    // The scene is reread on each activation, so edits made elsewhere are seen, and the view
    // window is fitted anew from it.
    const TSideViewScene scene =
        ReadSideViewScene(m_model, m_tables, m_pressure_rows ? m_pressure_rows() : 0);
    try {
        m_world = WorldWindowOf(scene);
    } catch (const ESideViewError& error) {
        // A zero world window is not drawable, so the canvas paints only its background while the
        // message is shown.
        m_world = TWorldWindow{0.0L, 0.0L, 0.0L, 0.0L};
        m_canvas->update();
        UserPrompts::Information(this, error.Message());
        // Closing is queued through a zero-delay timer rather than done inside the activation
        // handler. In an MDI area the frame is closed, otherwise the widget itself.
        CloseLater();
        return;
    }
    m_canvas->update();
}

void TDlgSideView::CloseLater() {
    QTimer::singleShot(0, this, [this] {
        if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) {
            frame->close();
        } else {
            close();
        }
    });
}

void TDlgSideView::PaintCanvas(QPainter& painter) {
    // The scene is reread on every paint, but the world window stays as it was fitted at the last
    // activation.
    const TSideViewScene scene =
        ReadSideViewScene(m_model, m_tables, m_pressure_rows ? m_pressure_rows() : 0);
    PaintSideView(painter, m_canvas->size(), scene, m_world,
                  TSideViewStyle::FromPalette(palette(), font()));
}

void TDlgSideView::MouseMovedTo(QPoint position) {
    // This recomputes the wall top as 0.1 × increments × h, the same rule as
    // TSideViewScene::Top().
    const long double top = 0.1L * m_model.Increments * m_model.IncrementLength;
    // The title changes only when DepthReadout returns a value; otherwise it keeps its last text.
    const std::optional<QString> title = DepthReadout(m_world, m_canvas->size(), position.y(), top);
    if (title) {
        setWindowTitle(*title);
    }
}

bool TDlgSideView::Print() {
    if (!m_printing.printers_available()) {
        return false;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setDocName(QStringLiteral("Soil-Pile Profile"));
    // A false return means no printer was chosen, and nothing is printed.
    if (!m_printing.choose_printer(printer, this)) {
        return false;
    }
    // The picture is laid out for a landscape page whatever was chosen in the dialog.
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setDocName(QStringLiteral("Soil-Pile Profile"));

    const TSideViewScene scene =
        ReadSideViewScene(m_model, m_tables, m_pressure_rows ? m_pressure_rows() : 0);
    // The view window fitted to the canvas's current size gives the page its horizontal scale.
    const TWorldWindow view = ViewWindowOf(m_world, m_canvas->size());
    QPainter painter;
    if (!painter.begin(&printer)) {
        UserPrompts::Information(this, QStringLiteral("The printer could not start the document."));
        return false;
    }
    PaintSideViewPage(painter, QSize(printer.width(), printer.height()), scene, view,
                      m_heading->font(), palette().color(QPalette::WindowText));
    if (!painter.end()) {
        UserPrompts::Information(this,
                                 QStringLiteral("The printer could not finish the document."));
        return false;
    }
    return true;
}
