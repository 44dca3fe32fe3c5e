// The drawn pictures: their logical size at any device pixel ratio, and that they draw something
// across their whole area.
#include <QPainter>

#include "DialogPictures.h"
#include "HelpPictures.h"
#include "TPictureView.h"
#include "dialog_test_support.h"

namespace {

// Share of pixels that are not white, in each quarter of the image: a picture that drew only into
// one corner (a wrong scale) or nothing at all fails.
std::vector<double> InkPerQuarter(const QImage& image) {
    std::vector<double> ink(4, 0.0);
    const int w = image.width(), h = image.height();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (image.pixel(x, y) != qRgb(255, 255, 255) &&
                image.pixel(x, y) != qRgba(255, 255, 255, 255)) {
                ink[(y < h / 2 ? 0 : 2) + (x < w / 2 ? 0 : 1)] += 1;
            }
        }
    }
    for (double& share : ink) {
        share /= (w / 2.0) * (h / 2.0);
    }
    return ink;
}

void ExpectDrawnAcross(const QImage& image) {
    const std::vector<double> ink = InkPerQuarter(image);
    for (std::size_t i = 0; i < ink.size(); ++i) {
        EXPECT_GT(ink[i], 0.005) << "quarter " << i;
    }
}

TEST(Pictures, HelpPicturesKeepTheirLogicalSizeAtEveryPixelRatio) {
    TestApplication();
    const struct {
        const char* name;
        QImage (*render)(qreal);
    } cases[] = {{"pressure diagram", PressureDiagramPicture}, {"tie-back", TieBackPicture}};
    for (const auto& c : cases) {
        for (qreal ratio : {1.0, 2.0, 1.5}) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(ratio));
            const QImage image = c.render(ratio);
            EXPECT_EQ(image.devicePixelRatio(), ratio);
            EXPECT_EQ(image.deviceIndependentSize().toSize(), QSize(300, 200));
            EXPECT_EQ(image.size(), QSize(qRound(300 * ratio), qRound(200 * ratio)));
            ExpectDrawnAcross(image);
        }
    }
}

TEST(Pictures, DialogPicturesDrawAcrossTheirArea) {
    TestApplication();
    const struct {
        const char* name;
        PicturePainter paint;
        QSize size;
    } cases[] = {
        {"wall section", DialogPictures::PaintWallSection, DialogPictures::kWallSectionSize},
        {"wall plan", DialogPictures::PaintWallPlan, DialogPictures::kWallPlanSize},
        {"surcharge", DialogPictures::PaintSurchargeLoads, DialogPictures::kSurchargeSize},
        {"concentrated loads", DialogPictures::PaintConcentratedLoads,
         DialogPictures::kConcentratedLoadsSize},
        {"tie-back", DialogPictures::PaintTieBack, DialogPictures::kTieBackSize},
        {"pressure diagram", DialogPictures::PaintPressureDiagram,
         DialogPictures::kPressureDiagramSize},
    };
    for (const auto& c : cases) {
        for (qreal ratio : {1.0, 2.0}) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(ratio));
            const QImage image = RenderPicture(c.paint, c.size, ratio);
            EXPECT_EQ(image.deviceIndependentSize().toSize(), c.size);
            ExpectDrawnAcross(image);
        }
        // In a dialog the view paints the same picture.
        TPictureView view(c.paint, c.size);
        EXPECT_EQ(view.size(), c.size);
        ExpectDrawnAcross(view.grab().toImage());
    }
}

// At twice the pixel ratio the picture is drawn anew with finer detail, not enlarged from the
// small one: the large image has more distinct edges than an enlargement would.
TEST(Pictures, HighDensityImagesAreDrawnNotEnlarged) {
    TestApplication();
    const QImage small = TieBackPicture(1.0);
    const QImage large = TieBackPicture(2.0);
    const QImage enlarged =
        small.scaled(large.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    int differing = 0;
    for (int y = 0; y < large.height(); ++y) {
        for (int x = 0; x < large.width(); ++x) {
            differing += large.pixel(x, y) != enlarged.pixel(x, y);
        }
    }
    EXPECT_GT(differing, large.width() * large.height() / 50);
}

}  // namespace
