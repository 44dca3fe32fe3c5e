// The side view's world window, view window and pixel mappings.
#include "SideViewGeometry.h"

#include <algorithm>
#include <cmath>

#include "NumberFormat.h"
#include "SideViewScene.h"

bool TWorldWindow::IsDrawable() const {
    // Infinite extents would pass the tests against zero, so finiteness is checked as well; a zero
    // or reversed extent fails the positive test.
    const long double width = Width();
    const long double height = Height();
    return std::isfinite(width) && std::isfinite(height) && width > 0.0L && height > 0.0L;
}

TWallOutline WallOutlineOf(const TSideViewScene& scene) {
    if (!scene.has_wall) {
        throw ESideViewError(kNoSectionsMessage);
    }
    // The outline is centred on x = 0, a half-width to each side, from Top down to Top plus
    // wall_length.
    const long double a = scene.HalfWidth();
    const long double top = scene.Top();
    const long double bottom = top + scene.wall_length;
    // A non-number or overflow is caught here, before it reaches the pixel mappings.
    if (!std::isfinite(a) || !std::isfinite(top) || !std::isfinite(bottom)) {
        throw ESideViewError(QStringLiteral(
            "The wall cannot be drawn: its length or its free height is not a finite number."));
    }
    return {-a, top, a, bottom};
}

TWorldWindow WorldWindowOf(const TSideViewScene& scene) {
    const TWallOutline wall = WallOutlineOf(scene);
    // Each minimum is at most 0 and each maximum at least 0 because the origin is included, so the
    // factor pushes every bound outward; e.g. an outline -0.5..0.5 across and 2..12 down gives x
    // -0.525..0.525 and y 0..12.6.
    constexpr long double kMargin = 1.05L;
    TWorldWindow world;
    world.xmin = kMargin * std::min({wall.left, wall.right, 0.0L});
    world.xmax = kMargin * std::max({wall.left, wall.right, 0.0L});
    world.ymin = kMargin * std::min({wall.top, wall.bottom, 0.0L});
    world.ymax = kMargin * std::max({wall.top, wall.bottom, 0.0L});
    return world;
}

TWorldWindow ViewWindowOf(const TWorldWindow& world, QSize client) {
    if (!world.IsDrawable() || client.width() <= 0 || client.height() <= 0) {
        return world;
    }
    const long double client_ratio =
        static_cast<long double>(client.width()) / static_cast<long double>(client.height());
    // r compares the client's aspect with the world's; e.g. a world 2 wide and 10 high in a
    // 400×400 client gives r = 1/0.2 = 5.
    const long double r = client_ratio / (world.Width() / world.Height());
    TWorldWindow view = world;
    if (r >= 1.0L) {
        // The bounds are multiplied, so the window grows about zero: in the example x becomes
        // -5..5, giving 400/10 = 40 pixels per unit both across and down.
        view.xmin *= r;
        view.xmax *= r;
    } else {
        // With r below 1 the client is relatively taller, so dividing the vertical bounds by r
        // enlarges them instead.
        view.ymin /= r;
        view.ymax /= r;
    }
    return view;
}

int ClampedPixel(long double value) {
    // A NaN would not order under clamp, so it goes straight to the lower limit; clamping the rest
    // to ±2^24 keeps the rounded value inside int.
    if (std::isnan(value)) {
        return -kPixelLimit;
    }
    const long double limited = std::clamp(value, static_cast<long double>(-kPixelLimit),
                                           static_cast<long double>(kPixelLimit));
    return static_cast<int>(std::lround(limited));
}

int PixelX(const TWorldWindow& view, QSize client, long double x) {
    // E.g. a view -5..5 over 400 pixels puts x = 0 at 400·5/10 = 200.
    return ClampedPixel(client.width() * (x - view.xmin) / view.Width());
}

int PixelY(const TWorldWindow& view, QSize client, long double y) {
    return ClampedPixel(client.height() * (y - view.ymin) / view.Height());
}

QPoint WorldToPixel(const TWorldWindow& view, QSize client, long double x, long double y) {
    return {PixelX(view, client, x), PixelY(view, client, y)};
}

long double WorldX(const TWorldWindow& view, QSize client, int px) {
    // The inverse of PixelX, without rounding; callers pass a non-empty client, as DepthReadout
    // checks before calling it.
    return view.xmin + view.Width() * px / client.width();
}

long double WorldY(const TWorldWindow& view, QSize client, int py) {
    return view.ymin + view.Height() * py / client.height();
}

std::optional<QString> DepthReadout(const TWorldWindow& world, QSize client, int py,
                                    long double top) {
    if (!world.IsDrawable() || client.width() <= 0 || client.height() <= 0) {
        return std::nullopt;
    }
    const TWorldWindow view = ViewWindowOf(world, client);
    // The depth is measured from the top of the wall, so 0 is the wall's top.
    const double depth = static_cast<double>(WorldY(view, client, py) - top);
    QString text = QString::number(depth, 'f', 1);
    // A depth just above the top, such as -0.04, formats as "-0.0" and is shown as "0.0".
    if (text == QLatin1String("-0.0")) {
        text = QStringLiteral("0.0");
    }
    // QString::number always writes a point, so it is swapped for the locale's separator
    // afterwards.
    text.replace(u'.', LocaleDecimalSeparator());
    return QStringLiteral("  Depth: ") + text;
}

TTopViewPlace TopViewPlace(const TWorldWindow& view, QSize client, long double radius,
                           long double spacing, int label_pixels) {
    TTopViewPlace place;
    if (client.width() <= 0 || client.height() <= 0 || !view.IsDrawable() || radius <= 0.0L) {
        return place;
    }
    // World units per pixel in each direction, used to turn the pixel margins and the label space
    // into world lengths.
    const long double per_pixel_x = view.Width() / client.width();
    const long double per_pixel_y = view.Height() / client.height();
    const long double margin_x = 4.0L * per_pixel_x;
    const long double top = view.ymin + label_pixels * per_pixel_y;
    // Five units: four spacings between the outer centres plus a radius above and below.
    const long double needed_height = 2.0L * radius + 4.0L * spacing;
    // Two pixels are left free below the column.
    const long double available_height = view.ymax - top - 2.0L * per_pixel_y;
    // At most a quarter of the view's width, so the column never covers the wall.
    const long double available_width = view.Width() / 4.0L;
    long double factor = 1.0L;
    // The height is fitted first and the width second; e.g. radius 1 and spacing 2 need 10 units,
    // and an available 5 gives a factor of 0.5, which then stands unless a diameter of 1 is wider
    // than a quarter of the view.
    if (needed_height > available_height) {
        // The max with 0 keeps the factor from going negative when the label space takes the whole
        // height.
        factor = std::max(0.0L, available_height) / needed_height;
    }
    if (2.0L * radius * factor > available_width) {
        factor = available_width / (2.0L * radius);
    }
    place.radius = radius * factor;
    place.spacing = spacing * factor;
    // The column's right edge stands 4 pixels inside the view's right edge.
    place.centre_x = view.xmax - margin_x - place.radius;
    place.first_centre_y = top + place.radius;
    return place;
}
