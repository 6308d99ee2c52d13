// The runner's outlook against a model written straight from the outlook's
// definitions (tests/outlook_model.h). Panels start from deposits near the
// cap, so many runs run away within a few months.
#include "tests/outlook_model.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "headless/case_runner.h"
#include "tests/separator_guard.h"

namespace tarvela {
namespace {

using Json = nlohmann::json;
using model::Generate;
using model::ModelCase;
using model::ModelOutlook;

TEST(OutlookModel, RunnerOutlookFollowsTheDefinitionsOnGeneratedPanels) {
  const SeparatorGuard comma(",");
  CaseRunner runner(",");
  runner.set_outlook_threads(2);
  std::mt19937 random(20261215);
  uint32_t runaway = 0, failed = 0, drained = 0, without_trade = 0;
  uint64_t zero_lot_days = 0;
  for (int i = 0; i < 200; ++i) {
    const ModelCase c = Generate(random);
    const Json line = model::CaseLine(c);
    const Json result = Json::parse(runner.Run(line.dump()).text);
    Json got = result["outlook"];
    for (const char* key : {"seed", "runs", "months"}) got.erase(key);
    const Json expected = ModelOutlook(c);
    EXPECT_EQ(got, expected) << line.dump() << "\n" << Json::diff(expected, got).dump(1);
    const bool all_failed = expected["failed"] == c.settings.runs;
    EXPECT_EQ(result["error"].is_null(), !all_failed) << line.dump();
    runaway += expected["runaway"].get<uint32_t>();
    failed += expected["failed"].get<uint32_t>();
    drained += expected["drained"].get<uint32_t>();
    without_trade += expected["runs_without_trade"].get<uint32_t>();
    zero_lot_days += expected["zero_lot_days"].get<uint64_t>();
  }
  // The cases reach every kind of run.
  EXPECT_GT(runaway, 0u);
  EXPECT_GT(failed, 0u);
  EXPECT_GT(drained, 0u);
  EXPECT_GT(without_trade, 0u);
  EXPECT_GT(zero_lot_days, 0u);
}

}  // namespace
}  // namespace tarvela
