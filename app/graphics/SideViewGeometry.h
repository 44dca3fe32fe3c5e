// SideViewGeometry: the side view's world window, the view window that fits it to a client area
// with equal scales across and down (so the section is to scale), and the mappings between world
// coordinates and pixels both ways.
#pragma once

#include <QPoint>
#include <QSize>
#include <QString>
#include <optional>
#include <stdexcept>

struct TSideViewScene;

// A failure while building the wall outline; the window shows the message and closes.
class ESideViewError : public std::runtime_error {
  public:
    explicit ESideViewError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& Message() const { return m_message; }

  private:
    QString m_message;
};

inline const QString kNoSectionsMessage =
    QStringLiteral("One or more Pile Types does not have any sections");

// A rectangle of world coordinates (base length unit, y downwards). The default is the window of
// a side view that has not been activated yet.
struct TWorldWindow {
    long double xmin = -10.0L;
    long double xmax = 10.0L;
    long double ymin = 0.0L;
    long double ymax = 10.0L;

    long double Width() const { return xmax - xmin; }
    long double Height() const { return ymax - ymin; }
    // A window without area (a new problem without increments, a wall without free height)
    // cannot be mapped to pixels: nothing is drawn and the mouse is not read out.
    bool IsDrawable() const;
};

inline bool operator==(const TWorldWindow& a, const TWorldWindow& b) {
    return a.xmin == b.xmin && a.xmax == b.xmax && a.ymin == b.ymin && a.ymax == b.ymax;
}

// The wall drawn as a rectangle H/20 wide, from the top of the wall to its bottom.
struct TWallOutline {
    long double left = 0.0L;
    long double top = 0.0L;
    long double right = 0.0L;
    long double bottom = 0.0L;
};

// Raises ESideViewError with kNoSectionsMessage when the stiffness table has no sections, and
// with a message of its own when a length of the wall is not a finite number.
TWallOutline WallOutlineOf(const TSideViewScene& scene);

// The bounding box of the wall outline and the origin, each bound enlarged by 5 %. Raises as
// WallOutlineOf.
TWorldWindow WorldWindowOf(const TSideViewScene& scene);

// The world window widened in one direction to the aspect ratio of `client`. A world window that
// is not drawable, or an empty client area, comes back unchanged.
TWorldWindow ViewWindowOf(const TWorldWindow& world, QSize client);

// World to pixel and back over `view` shown in `client`. Pixels are rounded to the nearest and
// held within a range the painter can take, whatever the numbers of the problem.
int PixelX(const TWorldWindow& view, QSize client, long double x);
int PixelY(const TWorldWindow& view, QSize client, long double y);
QPoint WorldToPixel(const TWorldWindow& view, QSize client, long double x, long double y);
long double WorldX(const TWorldWindow& view, QSize client, int px);
long double WorldY(const TWorldWindow& view, QSize client, int py);

// A pixel coordinate from a real one: rounded, and clamped to ±kPixelLimit (a non-number goes to
// the lower limit), so that no conversion overflows.
inline constexpr int kPixelLimit = 1 << 24;
int ClampedPixel(long double value);

// Where the top view of the wall units stands in the view: a column of five units of radius
// `radius` whose centres lie `spacing` apart, at the right edge of the view below `label_pixels`
// of label space. It is drawn to the scale of the section while it fits the view, and reduced as
// a whole (units and spacing alike) when it does not, so that the engineer always sees all five.
struct TTopViewPlace {
    long double centre_x = 0.0L;
    long double first_centre_y = 0.0L;
    long double spacing = 0.0L;
    long double radius = 0.0L;
};
TTopViewPlace TopViewPlace(const TWorldWindow& view, QSize client, long double radius,
                           long double spacing, int label_pixels);

// The window title for the mouse over pixel row `py`: "  Depth: " and the depth below the top of
// the wall in the base length unit with one decimal. Nothing when the world window is not
// drawable.
std::optional<QString> DepthReadout(const TWorldWindow& world, QSize client, int py,
                                    long double top);
