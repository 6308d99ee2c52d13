#include "ui/about/about_window.h"

#include <QFile>
#include <QPixmap>
#include <cstring>

#include "ui/common/label_sizing.h"
#include "ui/common/outer_size.h"
#include "ui/jpeg/jpeg_decoder.h"

// The pictures are compiled into the window library; linking this file
// brings them along.
static void LoadPictures() { Q_INIT_RESOURCE(resources); }

namespace tarvela {

namespace {
constexpr QSize kOuterSize(610, 231);
}

AboutWindow::AboutWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  LoadPictures();
  ui_.setupUi(this);
  move(203, 214);
  new FirstShowOuterSize(*this, kOuterSize);
  // A window beside the main window: closing it only hides it, and it never
  // counts as the program's last window.
  setAttribute(Qt::WA_QuitOnClose, false);
  QFile picture(QStringLiteral(":/res/about.jpg"));
  if (picture.open(QIODevice::ReadOnly)) {
    const QImage image = DecodePicture(picture.readAll());
    // Drawn at its own size from the top-left corner; the box cuts it off.
    if (!image.isNull()) ui_.Image1->setPixmap(QPixmap::fromImage(image));
  }
  FormCreate();
}

void AboutWindow::FormCreate() {
  // The captions equal the layout's, in this order.
  ui_.Label1->setText(QStringLiteral("Тарвельные расчёты"));
  ui_.Label3->setText(QStringLiteral("Программа для расчётов работы на рынке FOREX"));
  ui_.Label4->setText(QStringLiteral("Спасибо автору торговой системы"));
  ui_.Label5->setText(QStringLiteral("за его стратегию \"Тарвела\" и тесты программы."));
  ui_.Label2->setText(QStringLiteral("Автор: Тарвела"));
  FitCaptions(this);
}

QImage AboutWindow::DecodePicture(const QByteArray& jpeg) {
  const auto decoded = DecodeJpeg(reinterpret_cast<const uint8_t*>(jpeg.constData()), static_cast<size_t>(jpeg.size()));
  if (!decoded) return {};
  QImage image(decoded->width, decoded->height, QImage::Format_RGB888);
  for (int y = 0; y < decoded->height; ++y) {
    std::memcpy(image.scanLine(y),
                decoded->pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(decoded->width) * 3,
                static_cast<size_t>(decoded->width) * 3);
  }
  return image;
}

}  // namespace tarvela
