// In the charts module: the beginner's fan chart, drawn as the outlook
// window draws its own.
#include <QVBoxLayout>
#include <QtCharts/QChartView>

#include "ui/beginner/beginner_fan_pane.h"
#include "ui/outlook/chart_picture.h"
#include "ui/outlook/outlook_charts.h"

namespace tarvela {

namespace {

class BeginnerFan final : public BeginnerFanPane {
 public:
  BeginnerFan(QWidget* parent, const QLocale& locale) : BeginnerFanPane(parent), locale_(locale) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    view_ = new QChartView(this);
    view_->setObjectName(QStringLiteral("beginner_fan_view"));
    view_->setRenderHint(QPainter::Antialiasing);
    view_->setFocusPolicy(Qt::NoFocus);  // a picture only: Tab passes it by
    layout->addWidget(view_);
  }

  void Draw(const OutlookOutcome* outcome) override {
    if (outcome != nullptr) {
      DrawFanChart(*view_->chart(), *outcome, false, font(), locale_);
    } else {
      DrawEmptyChart(*view_->chart(), kFanChartTitle, font());
    }
    // Small as it is, the chart keeps its plot: the legend stays off.
    view_->chart()->legend()->setVisible(false);
  }

  QImage Picture(int width, int scale) override {
    view_->chart()->legend()->setVisible(true);
    QImage picture = ChartPicture(*view_, QSize(width, width * 3 / 5), scale);
    view_->chart()->legend()->setVisible(false);
    return picture;
  }

 private:
  QLocale locale_;
  QChartView* view_;
};

}  // namespace

}  // namespace tarvela

extern "C" Q_DECL_EXPORT tarvela::BeginnerFanPane* tarvela_create_beginner_fan_pane(QWidget* parent,
                                                                                   const QLocale& locale) {
  return new tarvela::BeginnerFan(parent, locale);
}
