// Printing and saving from the graph window: the print job through the printer seam to a PDF file
// with the graph's caption as its title and margins of an inch, the page painted with the legend
// drawn in where the window's legend box stands, and saving through the file dialog and the "Save
// Attributes" dialog to a bitmap of width·ppi by height·ppi pixels.
#include <gtest/gtest.h>

#include <QFile>
#include <QListWidget>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include "GraphPicture.h"
#include "TDataEdit.h"
#include "TGraphPainter.h"
#include "TdlgFormat.h"
#include "plot_form_test_support.h"

using namespace plot_form_test;

namespace {

const QColor kBlue(0, 0, 255);  // the second listed curve

// Whether any pixel of the region has the colour.
bool Holds(const QImage& image, const QRect& region, const QColor& colour) {
    const QRect inside = region.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (image.pixelColor(x, y) == colour) {
                return true;
            }
        }
    }
    return false;
}

class PlotFormOutput : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // Two curves near the right edge, so that the middle of the picture is clear of them.
        graph.SetCaption(QStringLiteral("Deflection vs Depth"));
        graph.SetMarkers(0);
        graph.SetCurveCount(TCurveList::Panel1, 2);
        graph.Curve(0).Points = {{0, 0}, {9, 0}, {9, 100}};
        graph.Curve(1).Points = {{9.5L, 0}, {9.5L, 100}};
        form = windows.Open(graph);
        ASSERT_NE(form, nullptr);
        // The legend box stands in the middle of the client area.
        form->LegendBox()->move(400, 280);
    }
    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    // The page as printed, 8.5 by 5.5 inches at 200 pixels per inch.
    QImage Page() {
        QImage page(1700, 1100, QImage::Format_RGB32);
        page.fill(Qt::red);
        QPainter painter(&page);
        form->PaintPage(painter, page.rect(), 200, 200, true);
        return page;
    }

    // A dialog runner that fills in the "Save Attributes" dialog and presses OK or Cancel.
    void AnswerAttributes(const QString& width, const QString& height, const QString& ppi,
                          bool ok = true) {
        form->SetDialogRunner([=, this](QDialog& dialog) {
            ++dialogs;
            auto* attributes = dynamic_cast<TdlgFormat*>(&dialog);
            EXPECT_NE(attributes, nullptr);
            if (!attributes || !ok) {
                dialog.reject();
                return dialog.result();
            }
            attributes->WidthEdit()->setText(width);
            attributes->HeightEdit()->setText(height);
            attributes->PixelsPerInchEdit()->setText(ppi);
            dialog.accept();
            return dialog.result();
        });
    }

    QTemporaryDir dir;
    PlotWindows windows;
    Prompts prompts;
    TGraphPlot graph;
    TPlotForm* form = nullptr;
    int dialogs = 0;
};

TEST_F(PlotFormOutput, PrintingGoesThroughThePrinterSeamWithTheCaptionAsJobTitle) {
    QString job;
    QMarginsF margins;
    int asked = 0;
    bool accept = false;
    TPlotForm::TPrinting printing;
    printing.printers_available = [] { return true; };
    printing.choose_printer = [&](QPrinter& printer, QWidget*) {
        ++asked;
        job = printer.docName();
        margins = printer.pageLayout().margins(QPageLayout::Inch);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(Path("graph.pdf"));
        return accept;
    };
    form->SetPrinting(printing);

    // Cancelled in the print dialog: nothing printed.
    EXPECT_FALSE(form->Print());
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(QFile::exists(Path("graph.pdf")));

    accept = true;
    EXPECT_TRUE(form->Print());
    EXPECT_EQ(job, QStringLiteral("Deflection vs Depth"));
    EXPECT_EQ(margins, QMarginsF(1, 1, 1, 1));
    QFile pdf(Path("graph.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // The document's title, a PDF text string in UTF-16 with its byte-order mark.
    QByteArray title("\xfe\xff", 2);
    for (const QChar c : QStringLiteral("Deflection vs Depth")) {
        title.append(static_cast<char>(c.unicode() >> 8));
        title.append(static_cast<char>(c.unicode() & 0xff));
    }
    EXPECT_TRUE(bytes.contains("/Title (" + title + ")"));
    EXPECT_TRUE(prompts.shown.isEmpty());
}

TEST_F(PlotFormOutput, ThePageHasTheLegendDrawnInAtTheFractionsOfTheWindowsLegendBox) {
    ASSERT_NEAR(form->LegendFraction().x(), 0.5, 1E-12);
    ASSERT_NEAR(form->LegendFraction().y(), 0.5, 1E-12);
    const QImage page = Page();
    // The box's frame at half the page's width and height, the rows within two inches of it.
    EXPECT_EQ(page.pixelColor(850, 550), QColor(Qt::black));
    EXPECT_EQ(page.pixelColor(849, 549), QColor(Qt::white));
    const QRect legend(850, 550, 400, 200);
    EXPECT_TRUE(Holds(page, legend, kBlue));
    // The curves themselves at the page's resolution.
    const TGraphLayout layout = TGraphPainter(graph).Layout(page.rect(), 200, 200);
    const TPixelRect plot = layout.plot[0];
    const int x = plot.left + static_cast<int>(std::lround(0.95 * plot.Width()));
    EXPECT_EQ(page.pixelColor(x, (plot.top + plot.bottom) / 2), kBlue);

    // A hidden curve has no row, and a hidden legend is not drawn at all.
    form->ToggleLegendRow(1);
    EXPECT_FALSE(Holds(Page(), legend, kBlue));
    form->ToggleLegendRow(1);
    form->findChild<QAction*>(QStringLiteral("ShowLegend"))->trigger();
    const QImage without = Page();
    EXPECT_FALSE(Holds(without, legend, kBlue));
    EXPECT_EQ(without.pixelColor(850, 550), QColor(Qt::white));
}

TEST_F(PlotFormOutput, SavingAsksForAFileAndTheSizeAndWritesABitmapOfWidthAndHeightTimesPpi) {
    prompts.answer = Path("graph.bmp");
    AnswerAttributes(QStringLiteral("3"), QStringLiteral("2.5"), QStringLiteral("40"));
    EXPECT_TRUE(form->SaveToDisk());
    ASSERT_EQ(prompts.requests.size(), 1u);
    const UserPrompts::FileRequest& request = prompts.requests.front();
    EXPECT_TRUE(prompts.saves.front());
    EXPECT_TRUE(request.filter.startsWith(QStringLiteral("Bitmap (*.bmp)|*.bmp|")));
    for (const char* pattern : {"|*.png", "|*.svg", "|*.pdf"}) {
        EXPECT_TRUE(request.filter.contains(QString::fromLatin1(pattern))) << pattern;
    }
    EXPECT_EQ(request.default_suffix, QStringLiteral("bmp"));
    EXPECT_TRUE(request.confirm_overwrite);
    EXPECT_EQ(dialogs, 1);

    QFile file(Path("graph.bmp"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(2) == "BM");
    const QImage image(Path("graph.bmp"));
    EXPECT_EQ(image.size(), QSize(120, 100));
    EXPECT_TRUE(prompts.shown.isEmpty());
}

TEST_F(PlotFormOutput, TheSavedPictureShowsTheZoomedViewAndTheLegend) {
    // Zoomed to the right part of the graph, where the curves are.
    LeftDrag(form->Canvas(), PixelOf(form, 8, 20), PixelOf(form, 10, 80));
    const TPanelViews views = form->Views();
    ASSERT_NE(views.panel[0], form->FullViews().panel[0]);
    prompts.answer = Path("zoomed.png");
    AnswerAttributes(QStringLiteral("6"), QStringLiteral("4"), QStringLiteral("100"));
    ASSERT_TRUE(form->SaveToDisk());
    const QImage image(Path("zoomed.png"));
    ASSERT_EQ(image.size(), QSize(600, 400));
    const TGraphLayout layout = TGraphPainter(graph).Layout(image.rect(), 100, 100);
    const TPanelMapping map(layout.plot[0], views.panel[0], graph.XOnTop());
    // Above the legend box, which stands in the middle.
    EXPECT_EQ(image.pixelColor(map.RoundedX(9.5L), map.RoundedY(25)), kBlue);
    EXPECT_EQ(image.pixelColor(map.RoundedX(9), map.RoundedY(25)), QColor(Qt::black));
    EXPECT_TRUE(Holds(image, QRect(300, 200, 150, 60), kBlue)) << "the legend's second row";
}

TEST_F(PlotFormOutput, CancellingEitherDialogSavesNothing) {
    // No file chosen: the size is not asked for.
    AnswerAttributes(QStringLiteral("3"), QStringLiteral("3"), QStringLiteral("72"));
    EXPECT_FALSE(form->SaveToDisk());
    EXPECT_EQ(dialogs, 0);

    prompts.answer = Path("cancelled.bmp");
    AnswerAttributes(QStringLiteral("3"), QStringLiteral("3"), QStringLiteral("72"), false);
    EXPECT_FALSE(form->SaveToDisk());
    EXPECT_EQ(dialogs, 1);
    EXPECT_FALSE(QFile::exists(Path("cancelled.bmp")));
    EXPECT_TRUE(prompts.shown.isEmpty());
}

TEST_F(PlotFormOutput, ABitmapTooLargeToHaveIsReportedAndNothingIsWritten) {
    prompts.answer = Path("huge.bmp");
    AnswerAttributes(QStringLiteral("400"), QStringLiteral("300"), QStringLiteral("600"));
    EXPECT_FALSE(form->SaveToDisk());
    EXPECT_EQ(prompts.shown,
              QStringList{QStringLiteral("There is not enough memory to complete this task.")});
    EXPECT_FALSE(QFile::exists(Path("huge.bmp")));
}

}  // namespace
