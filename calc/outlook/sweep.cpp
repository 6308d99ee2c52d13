/*
 * Plays one outlook per value in list order and condenses each into figures before the next
 * begins, so the runs of finished points do not pile up. A cancelled outlook ends the sweep and
 * drops the points already made, though point_done has been called for those.
 */
#include "calc/outlook/sweep.h"

#include <stdexcept>
#include <utility>

namespace tarvela {

SweepResult RunSweep(const std::vector<PanelSnapshot>& panels, CalculationMode mode, std::string_view control,
                     const std::vector<std::string>& values, const OutlookSettings& settings,
                     const OutlookControl& outlook_control, const SweepPointDone& point_done) {
  if (values.empty() || values.size() > kMaxSweepValues || panels.size() != values.size()) {
    throw std::invalid_argument("sweep values out of range");
  }
  SweepResult result;
  result.control = control;
  result.points.reserve(values.size());
  for (size_t i = 0; i < values.size(); ++i) {
    OutlookResult outlook = RunOutlook(panels[i], mode, settings, outlook_control);
    if (outlook.cancelled) {
      result.cancelled = true;
      result.points.clear();
      return result;
    }
    const SweepFigures figures = SweepFiguresOf(outlook);
    // Swapping with a temporary gives the memory back, where clear() would keep the capacity. The
    // figures must be taken before this, as they are counted over the runs.
    std::vector<OutlookRun>().swap(outlook.runs);
    result.points.push_back(SweepPoint{values[i], std::move(outlook), figures});
    if (point_done) point_done(i, result.points.back());
  }
  return result;
}

}  // namespace tarvela
