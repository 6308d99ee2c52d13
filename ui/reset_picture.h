// The picture of both "reset" buttons: the normal image and the image for
// the disabled state, with the bitmap's bottom-left colour transparent.
#pragma once

#include <QIcon>
#include <QImage>

namespace tarvela {

QIcon ResetPicture();
// The two 18 × 18 images of a 36 × 18 bitmap as one icon.
QIcon TwoImageIcon(const QImage& bitmap);

}  // namespace tarvela
