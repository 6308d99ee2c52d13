/*
 * Writes an outlook result as one JSON object whose keys keep their listed order, with absent
 * optional figures as null and the per-slot bands nested under by_slot.
 */
#include "headless/outlook_case.h"

namespace tarvela {

namespace {

using Json = nlohmann::ordered_json;

// Absent statistics become null, not an object of zeros, so a reader can tell no figures from
// figures of 0; OutlookTable tests for this null to leave out a row.
Json StatsJson(const std::optional<OutlookStats>& stats) {
  if (!stats) return nullptr;
  return Json{{"min", stats->min}, {"p5", stats->p5},   {"p25", stats->p25}, {"p50", stats->p50},
              {"p75", stats->p75}, {"p95", stats->p95}, {"max", stats->max}, {"mean", stats->mean}};
}

}  // namespace

// OutlookTable looks these keys up by name on a const object, where nlohmann's operator[] does not
// add a missing key, so a key renamed here must be renamed there too.
Json OutlookJson(const OutlookResult& result) {
  const OutlookBands& bands = result.by_slot;
  return Json{
      {"seed", result.settings.seed},
      {"runs", result.settings.runs},
      {"months", result.settings.months},
      {"drained", result.drained},
      {"runaway", result.runaway},
      {"failed", result.failed},
      {"days_played", result.days_played},
      {"zero_lot_days", result.zero_lot_days},
      {"runs_without_trade", result.runs_without_trade},
      {"first_failure", OrNull(result.first_failure)},
      {"goal_reached", OrNull(result.goal_reached)},
      {"final_deposit", StatsJson(result.final_deposit)},
      {"max_drawdown_percent", StatsJson(result.max_drawdown_percent)},
      {"longest_recovery_slots", StatsJson(result.longest_recovery_slots)},
      {"total_losses", StatsJson(result.total_losses)},
      {"withdrawn", StatsJson(result.withdrawn)},
      {"goal_slots", StatsJson(result.goal_slots)},
      {"goal_calendar_days", StatsJson(result.goal_calendar_days)},
      {"profit_percent_of_lossless", OrNull(result.profit_percent_of_lossless)},
      {"by_slot",
       {{"runs_used", bands.runs_used},
        {"p5", bands.p5},
        {"p25", bands.p25},
        {"p50", bands.p50},
        {"p75", bands.p75},
        {"p95", bands.p95}}},
  };
}

}  // namespace tarvela
