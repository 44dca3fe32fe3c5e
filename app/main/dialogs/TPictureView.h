// TPictureView: shows one of the program's drawn pictures in a dialog. The picture is painted on
// every paint event, so it is as sharp as the screen allows at any device pixel ratio;
// RenderPicture gives the same drawing as an image (the table editors' help pane takes images).
#pragma once

#include <QImage>
#include <QSize>
#include <QWidget>

class QPainter;
class QRectF;

// Draws a picture into the given area of the painter.
using PicturePainter = void (*)(QPainter& painter, const QRectF& area);

class TPictureView : public QWidget {
    Q_OBJECT

  public:
    // A view of `picture` at its logical size.
    TPictureView(PicturePainter picture, QSize size, QWidget* parent = nullptr);

    QSize sizeHint() const override { return m_size; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    PicturePainter m_picture;
    QSize m_size;
};

// The picture as an image of `size` logical pixels at the given device pixel ratio (the image
// holds size × ratio pixels and carries the ratio).
QImage RenderPicture(PicturePainter picture, QSize size, qreal device_pixel_ratio);
