// The picture of both "reset" buttons: the normal image and the image for
// the disabled state, with the bitmap's bottom-left colour transparent.
#pragma once

#include <QAbstractButton>
#include <QIcon>

namespace tarvela {

QIcon ResetPicture();
// Puts the picture on a "reset" button, at its 18 × 18 size.
void ShowResetPicture(QAbstractButton* button);

}  // namespace tarvela
