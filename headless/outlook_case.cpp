#include "headless/outlook_case.h"

#include <cmath>
#include <string>

#include "headless/case_input_error.h"

namespace tarvela {

namespace {

using Json = nlohmann::ordered_json;

uint32_t WholeNumber(const Json& value, int64_t lowest, int64_t highest, const char* what) {
  if (!value.is_number_integer() || value.get<int64_t>() < lowest || value.get<int64_t>() > highest) {
    throw CaseInputError{std::string("outlook: ") + what + " must be a whole number from " + std::to_string(lowest) +
                         " to " + std::to_string(highest)};
  }
  return static_cast<uint32_t>(value.get<int64_t>());
}

double Money(const Json& value, const char* what, bool at_least_zero) {
  if (!value.is_number() || !std::isfinite(value.get<double>()) || (at_least_zero && value.get<double>() < 0)) {
    throw CaseInputError{std::string("outlook: ") + what +
                         (at_least_zero ? " must be a number of 0 or more" : " must be a number")};
  }
  return value.get<double>();
}

Json StatsJson(const std::optional<OutlookStats>& stats) {
  if (!stats) return nullptr;
  return Json{{"min", stats->min}, {"p5", stats->p5},   {"p25", stats->p25}, {"p50", stats->p50},
              {"p75", stats->p75}, {"p95", stats->p95}, {"max", stats->max}, {"mean", stats->mean}};
}

}  // namespace

OutlookRequest ReadOutlookRequest(const Json& object) {
  if (!object.is_object()) throw CaseInputError{"outlook must be an object"};
  OutlookRequest request;
  OutlookSettings& settings = request.settings;
  for (const auto& [key, value] : object.items()) {
    if (value.is_null()) continue;
    if (key == "runs") {
      settings.runs = WholeNumber(value, 1, kMaxOutlookRuns, "runs");
    } else if (key == "months") {
      settings.months = WholeNumber(value, 1, kMaxOutlookMonths, "months");
    } else if (key == "seed") {
      settings.seed = WholeNumber(value, 0, 4294967295LL, "seed");
      request.seed_given = true;
    } else if (key == "withdrawal") {
      settings.withdrawal = Money(value, "withdrawal", true);
    } else if (key == "goal") {
      settings.goal = Money(value, "goal", false);
    } else {
      throw CaseInputError{"outlook: unknown field \"" + key + "\""};
    }
  }
  return request;
}

Json OutlookJson(const OutlookResult& result) {
  const OutlookBands& bands = result.by_slot;
  return Json{
      {"seed", result.settings.seed},
      {"runs", result.settings.runs},
      {"months", result.settings.months},
      {"drained", result.drained},
      {"runaway", result.runaway},
      {"failed", result.failed},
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
