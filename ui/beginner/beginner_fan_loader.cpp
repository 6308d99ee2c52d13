/*
 * Looks up the pane's factory in the charts module by its exported name; without a factory the
 * result is null.
 */
#include "ui/beginner/beginner_fan_pane.h"
#include "ui/outlook/outlook_charts_pane.h"

namespace tarvela {

BeginnerFanPane* LoadBeginnerFanPane(QWidget* parent, const QLocale& locale, QString* error) {
  const auto create = reinterpret_cast<CreateBeginnerFanPaneFunction>(ChartsModuleEntry(kCreateBeginnerFanPane, error));
  return create != nullptr ? create(parent, locale) : nullptr;
}

}  // namespace tarvela
