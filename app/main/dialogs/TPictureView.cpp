// Picture widget and off-screen rendering of the drawn pictures.
#include "TPictureView.h"

#include <QPainter>
#include <cmath>

TPictureView::TPictureView(PicturePainter picture, QSize size, QWidget* parent)
    : QWidget(parent), m_picture(picture), m_size(size) {
    // A fixed size equal to the logical size, so the painter always gets the same drawing area.
    setFixedSize(size);
}

void TPictureView::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    // The area is the widget rectangle in logical pixels; the painter maps it to device pixels.
    m_picture(painter, QRectF(rect()));
}

QImage RenderPicture(PicturePainter picture, QSize size, qreal device_pixel_ratio) {
    // A ratio of zero or less is treated as 1.
    const qreal ratio = device_pixel_ratio > 0 ? device_pixel_ratio : 1.0;
    // Rounded up, so a 360 by 240 picture at ratio 1.25 gives a 450 by 300 image.
    QImage image(static_cast<int>(std::ceil(size.width() * ratio)),
                 static_cast<int>(std::ceil(size.height() * ratio)),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    // The image format has alpha, so a white fill gives the drawing an opaque background.
    image.fill(Qt::white);
    QPainter painter(&image);
    picture(painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}
