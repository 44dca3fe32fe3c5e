// Saving graph pictures: bitmaps of width·ppi by height·ppi pixels with the legend drawn in,
// vector pictures of the given size, and the messages for a bitmap that cannot be had and a file
// that cannot be written.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "../test_application.h"
#include "GraphPicture.h"
#include "TGraphPainter.h"

namespace {

class GraphPicture : public ::testing::Test {
  protected:
    void SetUp() override {
        TestApplication();
        // A temporary directory that could not be made stops the test before any file path is
        // built from it.
        ASSERT_TRUE(dir.isValid());
        graph.SetCaption(QStringLiteral("Deflection vs Depth"));
        graph.SetXCaption(QStringLiteral("Deflection"));
        graph.SetXUnits(QStringLiteral("L"));
        graph.SetYCaption(QStringLiteral("Depth (ft)"));
        // Panel1 gets two curves of three points each. The first curve has more than one point, so
        // the graph is drawable. The second curve takes palette colour 1, which is blue; the
        // legend test counts that blue.
        graph.SetCurveCount(TCurveList::Panel1, 2);
        graph.Curve(0).Points = {{0, 0}, {0.4L, 10}, {0.1L, 20}};
        graph.Curve(1).Points = {{0, 0}, {0.2L, 10}, {0.05L, 20}};
    }
    // Each name is joined into the test's own temporary directory, so the files of different tests
    // never collide.
    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    // A file that cannot be opened gives an empty array, so a missing file fails the signature
    // check instead of throwing.
    QByteArray Contents(const QString& name) const {
        QFile file(name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    TGraphPlot graph;
};

TEST_F(GraphPicture, BitmapsOfWidthAndHeightTimesPixelsPerInch) {
    struct Case {
        const char* file;
        double width, height;
        int ppi;
        QByteArray signature;
    };
    // Expected sizes are 432 × 288 (6·72 by 4·72), 600 × 500 (3·200 by 2.5·200), 20 × 20 and 250 ×
    // 200. "BM" is the BMP header and "\x89PNG" is the PNG header, so both an upper-case .BMP and
    // a name with no extension come out as BMP.
    const Case cases[] = {{"default.bmp", 6, 4, 72, "BM"},
                          {"fine.png", 3, 2.5, 200, "\x89PNG"},
                          {"other.BMP", 2, 2, 10, "BM"},
                          {"no_extension", 2.5, 2, 100, "BM"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        TPictureRequest request;
        request.width_inches = c.width;
        request.height_inches = c.height;
        request.pixels_per_inch = c.ppi;
        // An empty message means the save succeeded; any text is the error the caller would show.
        ASSERT_EQ(SaveGraphPicture(graph, Path(c.file), request), QString());
        EXPECT_TRUE(Contents(Path(c.file)).startsWith(c.signature));
        const QImage image(Path(c.file));
        // Every case gives a whole product, so the integer cast truncates nothing.
        EXPECT_EQ(image.width(), static_cast<int>(c.width * c.ppi));
        EXPECT_EQ(image.height(), static_cast<int>(c.height * c.ppi));
    }
}

TEST_F(GraphPicture, TheLegendIsDrawnIntoTheSavedPicture) {
    // A default request is 6 × 4 in at 72 ppi, hence the 432 × 288 asserted below.
    TPictureRequest request;  // 6 × 4 in at 72 ppi
    ASSERT_EQ(SaveGraphPicture(graph, Path("legend.bmp"), request), QString());
    const QImage image(Path("legend.bmp"));
    ASSERT_EQ(image.size(), QSize(432, 288));

    // The options repeat what the save used: 72 dpi on both axes and the legend drawn into the
    // picture. The box computed here is then the one drawn into the bitmap.
    TGraphPaintOptions options;
    options.dpi_x = options.dpi_y = 72;
    options.legend_in_picture = true;
    const QRect area(0, 0, 432, 288);
    TGraphPainter painter(graph);
    const std::optional<QRectF> box =
        painter.LegendBox(area, painter.Layout(area, 72, 72), *FullViews(graph), options);
    ASSERT_TRUE(box.has_value());
    const int top = static_cast<int>(box->top());
    const int left = static_cast<int>(box->left());
    // A point 5 pixels along the top edge and one 5 pixels down the left edge must both be black,
    // which checks the legend frame.
    EXPECT_EQ(image.pixelColor(left + 5, top), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(left, top + 5), QColor(Qt::black));
    int blue = 0;
    // The scan starts one pixel inside the top-left corner to skip the frame, and counts exact
    // pure-blue pixels only.
    for (int y = top + 1; y < box->bottom(); ++y) {
        for (int x = left + 1; x < box->right(); ++x) {
            blue += image.pixelColor(x, y) == QColor(0, 0, 255) ? 1 : 0;
        }
    }
    // Pure blue is palette colour 1, the colour of curve index 1.
    EXPECT_GT(blue, 5);  // the second curve's row
}

// Pictures with a vector extension keep the physical size, not pixels: 6 in is 152.4 mm and 4 in
// is 101.6 mm. The view box is in pixels at 96 ppi, which gives 576 × 384.
TEST_F(GraphPicture, VectorPicturesOfTheGivenSize) {
    TPictureRequest request;
    request.width_inches = 6;
    request.height_inches = 4;
    request.pixels_per_inch = 96;
    ASSERT_EQ(SaveGraphPicture(graph, Path("graph.svg"), request), QString());
    const QByteArray svg = Contents(Path("graph.svg"));
    EXPECT_TRUE(svg.contains("width=\"152.4mm\"")) << svg.left(400).toStdString();
    EXPECT_TRUE(svg.contains("height=\"101.6mm\""));
    EXPECT_TRUE(svg.contains("viewBox=\"0 0 576 384\""));
    EXPECT_TRUE(svg.contains("<polyline"));  // curves as vectors

    // The same request goes into a PDF; only the file extension changes the format.
    ASSERT_EQ(SaveGraphPicture(graph, Path("graph.pdf"), request), QString());
    const QByteArray pdf = Contents(Path("graph.pdf"));
    ASSERT_TRUE(pdf.startsWith("%PDF"));
    // 6 × 4 inches are 432 × 288 points.
    const QRegularExpression media(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"));
    // Latin-1 maps each byte to one character, so the binary parts of the PDF cannot stop the text
    // match.
    const QRegularExpressionMatch match = media.match(QString::fromLatin1(pdf));
    ASSERT_TRUE(match.hasMatch());
    EXPECT_NEAR(match.captured(1).toDouble(), 432, 0.5);
    EXPECT_NEAR(match.captured(2).toDouble(), 288, 0.5);
}

// At 600 ppi this asks for 600 000 × 480 000 pixels. The save must fail with the memory message
// and leave no partial file behind.
TEST_F(GraphPicture, ABitmapThatCannotBeHadIsReportedAndNothingWritten) {
    TPictureRequest request;
    request.width_inches = 1000;
    request.height_inches = 800;
    request.pixels_per_inch = 600;
    EXPECT_EQ(SaveGraphPicture(graph, Path("huge.bmp"), request),
              QStringLiteral("There is not enough memory to complete this task."));
    EXPECT_FALSE(QFile::exists(Path("huge.bmp")));
}

// The missing folders make the write fail. Only a non-empty message is checked, because its
// wording comes from the platform.
TEST_F(GraphPicture, AFileThatCannotBeWrittenGivesThePlatformsMessage) {
    TPictureRequest request;
    const QString missing_folder = Path("no/such/folder/graph.bmp");
    const QString message = SaveGraphPicture(graph, missing_folder, request);
    EXPECT_FALSE(message.isEmpty());
    EXPECT_FALSE(QFile::exists(missing_folder));
}

}  // namespace
