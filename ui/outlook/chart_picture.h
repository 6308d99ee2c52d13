// Chart views saved as one picture, as the pane that holds them shows them:
// a PNG, or an SVG that keeps the charts as lines and text.
#pragma once

#include <QString>
#include <QWidget>
#include <QtCharts/QChartView>
#include <vector>

namespace tarvela {

// False when the file cannot be written.
bool SaveViewsPng(const QWidget& pane, const std::vector<QChartView*>& views, const QString& path);
bool SaveViewsSvg(const QWidget& pane, const std::vector<QChartView*>& views, const QString& path,
                  const QString& title);

}  // namespace tarvela
