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
    Compact();
  }

  QImage Picture(int width, int scale) override {
    // On paper the chart has room for its title, legend and axis titles.
    QChart& chart = *view_->chart();
    chart.setTitle(title_);
    chart.legend()->setVisible(true);
    for (QAbstractAxis* axis : chart.axes()) axis->setTitleVisible(true);
    QImage picture = ChartPicture(*view_, QSize(width, width * 3 / 5), scale);
    Compact();
    return picture;
  }

 private:
  // Small as it is in the panel, the chart keeps its plot: no title,
  // legend or axis titles, and thin margins.
  void Compact() {
    QChart& chart = *view_->chart();
    title_ = chart.title();
    chart.setTitle(QString());
    chart.legend()->setVisible(false);
    chart.setMargins(QMargins(2, 2, 2, 2));
    for (QAbstractAxis* axis : chart.axes()) {
      axis->setTitleVisible(false);
      axis->setTruncateLabels(false);  // "1,5 млн", not "…"
    }
  }

  QLocale locale_;
  QChartView* view_;
  QString title_;
};

}  // namespace

}  // namespace tarvela

extern "C" Q_DECL_EXPORT tarvela::BeginnerFanPane* tarvela_create_beginner_fan_pane(QWidget* parent,
                                                                                    const QLocale& locale) {
  return new tarvela::BeginnerFan(parent, locale);
}
