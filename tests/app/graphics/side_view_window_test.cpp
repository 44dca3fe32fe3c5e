// The "Side View" window: its caption and heading, the world window rebuilt on activation, the
// picture following the client area, the depth read-out in the title, printing through the
// printer seam to a PDF file, and the refusal of a wall without sections.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "NumberFormat.h"
#include "TDlgSideView.h"
#include "UserPrompts.h"
#include "side_view_test_support.h"

using namespace side_view_test;

namespace {

// Delivers a button-less move with both local and global positions through sendEvent. The handler
// therefore runs before the call returns, and the title can be checked right after.
void MoveMouse(QWidget* canvas, QPoint position) {
    QMouseEvent event(QEvent::MouseMove, QPointF(position), canvas->mapToGlobal(QPointF(position)),
                      Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(canvas, &event);
}

// Records the information boxes instead of showing them.
class Messages {
  public:
    // Swaps the information handler for one that appends the text to `shown`. The handler captures
    // `this`, so the destructor installs empty handlers before the object goes away.
    Messages() {
        UserPrompts::Handlers handlers;
        handlers.information = [this](QWidget*, const QString& text) { shown.push_back(text); };
        UserPrompts::Install(handlers);
    }
    ~Messages() { UserPrompts::Install({}); }
    std::vector<QString> shown;
};

// A printer seam that prints to a PDF file and counts how often the user was asked.
struct PdfPrinting {
    explicit PdfPrinting(QString output) : file(std::move(output)) {}
    // The first function reports whether a printer is available. The second counts the request,
    // sends output to `file` as a PDF and returns `accept`, so false acts like a cancelled choice.
    // The lambda captures `this`, so this object must outlive the window's use of the seam.
    TDlgSideView::TPrinting Seam(bool available = true, bool accept = true) {
        return {[available] { return available; },
                [this, accept](QPrinter& printer, QWidget*) {
                    ++asked;
                    printer.setOutputFormat(QPrinter::PdfFormat);
                    printer.setOutputFileName(file);
                    return accept;
                },
                {}};
    }
    QString file;
    int asked = 0;
};

class SideViewWindow : public ::testing::Test {
  protected:
    void SetUp() override { BuildEnglishWall(problem); }
    // Builds the window on first use, so a test can change the problem after SetUp but before the
    // window reads it. The row provider reads `pressure_rows` at each call rather than copying it.
    TDlgSideView& Window() {
        if (!window) {
            window = std::make_unique<TDlgSideView>(problem.Model(), problem.Tables(),
                                                    [this] { return pressure_rows; });
            window->resize(700, 500);
            window->show();
        }
        return *window;
    }

    Problem problem;
    int pressure_rows = 0;
    // Declared after `problem`, so it is destroyed first and never outlives the model and tables
    // it refers to.
    std::unique_ptr<TDlgSideView> window;
};

}  // namespace

TEST_F(SideViewWindow, CaptionHeadingAndPrintButton) {
    TDlgSideView& view = Window();
    EXPECT_EQ(view.windowTitle(), QStringLiteral("Side View"));
    EXPECT_EQ(view.HeadingLabel()->text(), QStringLiteral("Wall Profile"));
    EXPECT_EQ(view.PrintButton()->text(), QStringLiteral("Print"));
}

// Inside a 1400 × 1000 frame the child starts at least 900 × 600 and wider than tall. The canvas
// must be at least 432 pixels wide.
TEST_F(SideViewWindow, FirstSizeIsWiderThanTallAlsoInAChildWindow) {
    QMdiArea frame;
    frame.resize(1400, 1000);
    frame.show();
    auto* view = new TDlgSideView(problem.Model(), problem.Tables(), [] { return 0; });
    frame.addSubWindow(view)->show();
    EXPECT_GE(view->width(), 900);
    EXPECT_GE(view->height(), 600);
    EXPECT_GT(view->width(), view->height());
    // Wide enough for the hatching strokes (to 215 pixels) to stay behind the wall.
    EXPECT_GE(view->Canvas()->minimumWidth(), 2 * 216);
}

// Before activation the window holds its default {−10, 10, 0, 10}. Activation computes a × 1.05 =
// 3.15 and (24 + 240) × 1.05 = 277.2. With 40 increments, L = 480 and T = 48, so the next
// activation gives 1.05 × 528 = 554.4. The value does not change in between.
TEST_F(SideViewWindow, WorldWindowIsRebuiltOnActivationOnly) {
    TDlgSideView& view = Window();
    const TWorldWindow created{-10, 10, 0, 10};
    EXPECT_EQ(view.WorldWindow(), created);
    view.FormActivate();
    // a = 3, T + L = 264, each bound × 1.05
    EXPECT_NEAR(static_cast<double>(view.WorldWindow().xmax), 3.15, 1e-9);
    EXPECT_NEAR(static_cast<double>(view.WorldWindow().ymax), 277.2, 1e-9);

    problem.Model().Increments = 40;
    EXPECT_NEAR(static_cast<double>(view.WorldWindow().ymax), 277.2, 1e-9);
    view.FormActivate();
    EXPECT_NEAR(static_cast<double>(view.WorldWindow().ymax), 1.05 * 1.1 * 480, 1e-9);
}

// Create() leaves a new, empty problem: every canvas pixel keeps the base colour, and a mouse move
// leaves the plain caption.
TEST_F(SideViewWindow, NewProblemStaysBlankAndTheTitleIsNotUpdated) {
    problem.Model().Create();
    TDlgSideView& view = Window();
    view.FormActivate();
    QWidget* canvas = view.Canvas();
    const QImage image = canvas->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QColor background = canvas->palette().color(QPalette::Base);
    EXPECT_EQ(CountColour(image, background), image.width() * image.height());
    MoveMouse(canvas, QPoint(20, canvas->height() / 2));
    EXPECT_EQ(view.windowTitle(), QStringLiteral("Side View"));
}

TEST_F(SideViewWindow, MouseDepthInTheTitle) {
    TDlgSideView& view = Window();
    view.FormActivate();
    QWidget* canvas = view.Canvas();
    const int height = canvas->height();
    // With 6.3 world units across against 277.2 down, the client area must be relatively wider so
    // that the full height maps to 0 … 277.2. For example, if height were 400, row 133 would give
    // 133 × 277.2 / 400 − 24 = 68.169, shown as "68.2".
    ASSERT_GT(canvas->width() * 277.2, height * 6.3) << "the client area must be the wider";
    // The view keeps the world's 0 … 277.2 down; depth = row × 277.2 / height − 24.
    for (const int row : {0, height / 3, height - 1}) {
        MoveMouse(canvas, QPoint(canvas->width() / 3, row));
        const double depth = row * 277.2 / height - 24;
        QString expected = QString::number(depth, 'f', 1);
        expected.replace(u'.', LocaleDecimalSeparator());
        EXPECT_EQ(view.windowTitle(), QStringLiteral("  Depth: ") + expected) << row;
    }
}

TEST_F(SideViewWindow, PictureFollowsTheClientArea) {
    TDlgSideView& view = Window();
    view.FormActivate();
    // Returns the lowest pixel row in the middle column drawn in the palette's WindowText colour,
    // or −1 if none is.
    const auto wall_bottom_row = [&view] {
        QWidget* canvas = view.Canvas();
        const QImage image = canvas->grab().toImage();
        const QColor wall = canvas->palette().color(QPalette::WindowText);
        int last = -1;
        for (int y = 0; y < image.height(); ++y) {
            if (image.pixelColor(image.width() / 2, y).rgb() == wall.rgb()) {
                last = y;
            }
        }
        return last;
    };
    for (const QSize size : {QSize(700, 500), QSize(900, 360)}) {
        view.resize(size);
        // Lets the resize reach the canvas's layout and repaint before it is grabbed and measured.
        QCoreApplication::processEvents();
        const int height = view.Canvas()->height();
        // The bottom of the wall (y 264) over a view 277.2 deep.
        const int expected = static_cast<int>(std::lround(height * 264 / 277.2));
        EXPECT_NEAR(wall_bottom_row(), expected, 1) << height;
    }
}

// Without a printer the button is disabled and Print returns false, never asking for a printer or
// writing a file. Switching the seam to one with a printer enables the button again.
TEST_F(SideViewWindow, PrintButtonNeedsAPrinter) {
    QTemporaryDir folder;
    PdfPrinting printing(folder.filePath(QStringLiteral("none.pdf")));
    TDlgSideView& view = Window();
    view.SetPrinting(printing.Seam(false));
    EXPECT_FALSE(view.PrintButton()->isEnabled());
    EXPECT_FALSE(view.Print());
    EXPECT_EQ(printing.asked, 0);
    EXPECT_FALSE(QFile::exists(printing.file));

    view.SetPrinting(printing.Seam(true));
    EXPECT_TRUE(view.PrintButton()->isEnabled());
}

TEST_F(SideViewWindow, PrintsALandscapePageToTheChosenPrinter) {
    QTemporaryDir folder;
    PdfPrinting printing(folder.filePath(QStringLiteral("profile.pdf")));
    // Springs, a spring node and both widths are set so that spring marks and the top view appear
    // on the printed page as well.
    problem.Model().ApplySprings = true;
    problem.Model().PressureWidth = 96;
    problem.Model().CurveWidth = 24;
    SetIntegerColumn(problem.Tables().SoilStrength(), 1, {3});
    TDlgSideView& view = Window();
    view.SetPrinting(printing.Seam());
    view.FormActivate();
    view.PrintButton()->click();
    EXPECT_EQ(printing.asked, 1);

    QFile file(printing.file);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_GT(pdf.size(), 1000);
    // The job's title, as the document's title in UTF-16.
    const QString title = QStringLiteral("Soil-Pile Profile");
    // Writes the title as UTF-16 big-endian, high byte then low byte for each character.
    QByteArray utf16;
    for (const QChar c : title) {
        utf16.append(static_cast<char>(c.unicode() >> 8)).append(static_cast<char>(c.unicode()));
    }
    EXPECT_TRUE(pdf.contains(utf16));
    // One page, wider than tall.
    const QRegularExpression media_box(
        QStringLiteral(R"(/MediaBox\s*\[\s*0\s+0\s+([\d.]+)\s+([\d.]+)\s*\])"));
    const QRegularExpressionMatch match = media_box.match(QString::fromLatin1(pdf));
    ASSERT_TRUE(match.hasMatch());
    EXPECT_GT(match.captured(1).toDouble(), match.captured(2).toDouble());
    // The negative lookahead skips "/Pages", so only page objects are counted.
    const QRegularExpression page(QStringLiteral(R"(/Type\s*/Page(?!s))"));
    EXPECT_EQ(QString::fromLatin1(pdf).count(page), 1);
}

TEST_F(SideViewWindow, CancelledPrinterChoicePrintsNothing) {
    QTemporaryDir folder;
    PdfPrinting printing(folder.filePath(QStringLiteral("cancelled.pdf")));
    TDlgSideView& view = Window();
    view.SetPrinting(printing.Seam(true, false));
    view.FormActivate();
    EXPECT_FALSE(view.Print());
    EXPECT_EQ(printing.asked, 1);
    EXPECT_FALSE(QFile::exists(printing.file));
}

// The output folder does not exist, so the printer cannot begin. Exactly one information box must
// report this, and Print must return false.
TEST_F(SideViewWindow, PrinterThatCannotStartIsReportedNotPassedOverAsPrinted) {
    Messages messages;
    TDlgSideView& view = Window();
    PdfPrinting printing(QStringLiteral("/nonexistent-folder/x/profile.pdf"));
    view.SetPrinting(printing.Seam());
    view.FormActivate();
    EXPECT_FALSE(view.Print());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0], QStringLiteral("The printer could not start the document."));
}

TEST_F(SideViewWindow, WallWithoutSectionsShowsTheMessageAndClosesTheChildWindow) {
    Messages messages;
    problem.Tables().PileSect().SetRowCount(0);
    QMdiArea frame;
    frame.resize(900, 700);
    frame.show();
    auto* view = new TDlgSideView(problem.Model(), problem.Tables(), [] { return 0; });
    QPointer<QMdiSubWindow> child = frame.addSubWindow(view);
    child->setAttribute(Qt::WA_DeleteOnClose);
    child->show();
    view->FormActivate();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0],
              QStringLiteral("One or more Pile Types does not have any sections"));
    EXPECT_FALSE(view->WorldWindow().IsDrawable());
    // Closing the child posts a deferred delete. Up to five rounds flush such events, and the
    // QPointer turns null once the child is deleted, so either a deleted or a hidden child passes.
    for (int i = 0; i < 5 && child; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(child.isNull() || !child->isVisible());
}
