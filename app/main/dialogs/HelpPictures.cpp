// Images of the table help pictures.
#include "HelpPictures.h"

#include "DialogPictures.h"
#include "TPictureView.h"

// Hands RenderPicture the pressure-diagram painter, its design size and the caller's device pixel
// ratio.
QImage PressureDiagramPicture(qreal device_pixel_ratio) {
    return RenderPicture(DialogPictures::PaintPressureDiagram, DialogPictures::kPressureDiagramSize,
                         device_pixel_ratio);
}

// The same for the tie-back sketch, with its own design size.
QImage TieBackPicture(qreal device_pixel_ratio) {
    return RenderPicture(DialogPictures::PaintTieBack, DialogPictures::kTieBackSize,
                         device_pixel_ratio);
}
