/*
 * Gets the chart's factory from the charts module by its exported name and returns null when that
 * fails.
 */
#include "ui/outlook/outlook_charts_pane.h"
#include "ui/sweep/sweep_chart_pane.h"

namespace tarvela {

SweepChartPane* LoadSweepChartPane(QWidget* parent, const QLocale& locale, QString* error) {
  const auto create = reinterpret_cast<CreateSweepChartPaneFunction>(ChartsModuleEntry(kCreateSweepChartPane, error));
  return create != nullptr ? create(parent, locale) : nullptr;
}

}  // namespace tarvela
