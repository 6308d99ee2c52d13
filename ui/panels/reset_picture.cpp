/*
 * Cuts a bitmap resource into a two-state button icon: the left half for the normal state, the
 * right half for the disabled one.
 */
#include "ui/panels/reset_picture.h"

#include <QBitmap>
#include <QImage>
#include <QPixmap>

namespace tarvela {

namespace {

// The two 18 × 18 images of a 36 × 18 bitmap as one icon, the colour of its
// bottom-left pixel transparent.
QIcon TwoImageIcon(const QImage& bitmap) {
  // An image that failed to load gives an empty icon, as there is no pixel to sample.
  if (bitmap.isNull()) return {};
  const int side = bitmap.height();
  const QRgb transparent = bitmap.pixel(0, side - 1);
  auto image_at = [&](int index) {
    // Image 1 of a 36 × 18 bitmap starts at x = 18.
    const QImage part = bitmap.copy(index * side, 0, side, side);
    QPixmap pixmap = QPixmap::fromImage(part);
    pixmap.setMask(QBitmap::fromImage(part.createMaskFromColor(transparent, Qt::MaskInColor)));
    return pixmap;
  };
  QIcon icon;
  icon.addPixmap(image_at(0), QIcon::Normal);
  icon.addPixmap(image_at(1), QIcon::Disabled);
  return icon;
}

}  // namespace

}  // namespace tarvela

// Q_INIT_RESOURCE declares a function of its own, so it has to be used outside any namespace.
static void LoadResetPicture() { Q_INIT_RESOURCE(resources); }

namespace tarvela {

QIcon ResetPicture() {
  LoadResetPicture();
  // Built on the first call, after the resource is registered, and shared by later ones.
  static const QIcon icon = TwoImageIcon(QImage(QStringLiteral(":/res/reset.bmp")));
  return icon;
}

void ShowResetPicture(QAbstractButton* button) {
  button->setIcon(ResetPicture());
  button->setIconSize(QSize(18, 18));
}

}  // namespace tarvela
