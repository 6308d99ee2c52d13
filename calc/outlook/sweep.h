// The sweep: one value of the panel played at several settings, each an
// outlook of its own on the same seeds (run i, month k as in every
// outlook), so that two neighbouring values differ by the value and not by
// the draw. Each point is exactly the outlook of the panel with that value.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/outlook/outlook.h"
#include "calc/outlook/panel_snapshot.h"
#include "calc/outlook/sweep_figures.h"

namespace tarvela {

inline constexpr size_t kMaxSweepValues = 200;

struct SweepPoint {
  std::string value;  // as written into the control
  // Its runs are let go once the figures are taken: two hundred values of a
  // million runs would hold gigabytes.
  OutlookResult outlook;
  SweepFigures figures;
};

struct SweepResult {
  std::string control;
  bool cancelled = false;          // stopped before the last value: no points
  std::vector<SweepPoint> points;  // in the order of the values
};

// Called on the playing thread as each value's point is done, before the
// next value starts: its place in the list and the point.
using SweepPointDone = std::function<void(size_t index, const SweepPoint& point)>;

// Plays the outlook of each of the panels prepared one per value (panels[i]
// is the panel with values[i] entered as a user enters it: see
// EnterValue), every value on all the threads; runs_done counts the runs of
// all the values together. An empty list, more than kMaxSweepValues
// values, lists of different lengths, or settings RunOutlook refuses, are a
// fault of the caller: std::invalid_argument.
SweepResult RunSweep(const std::vector<PanelSnapshot>& panels, CalculationMode mode, std::string_view control,
                     const std::vector<std::string>& values, const OutlookSettings& settings,
                     const OutlookControl& outlook_control = {}, const SweepPointDone& point_done = {});

}  // namespace tarvela
