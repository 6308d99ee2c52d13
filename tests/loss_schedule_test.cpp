/*
 * Checks the random generator and the two walks that spread a month's losses over its trading
 * days, against results fixed for known starting states. FromState puts a generator in a chosen
 * state, a walk draws from it by reference, and NonZero reduces the returned days to a short map
 * that the case tables can list. A walk leaves its generator changed, so a case with known draws
 * starts from a fresh one.
 */
#include "calc/month/loss_schedule.h"

#include <gtest/gtest.h>

#include <map>

namespace tarvela {
namespace {

RandomSource FromState(uint32_t state) {
  RandomSource random;
  random.set_state(state);
  return random;
}

std::map<int, int> NonZero(const LossDays& days) {
  std::map<int, int> result;
  for (int day = 1; day <= kTradingDays; ++day) {
    if (days[day] != 0) result[day] = days[day];
  }
  return result;
}

TEST(RandomInt, FollowsTheGenerator) {
  RandomSource random = FromState(0);
  const std::vector<int> expected = {0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0};
  std::vector<int> drawn;
  for (size_t i = 0; i < expected.size(); ++i) {
    drawn.push_back(random.RandomInt(2));
    if (i == 0) {
      EXPECT_EQ(random.state(), 1u);
    }
    if (i == 1) {
      EXPECT_EQ(random.state(), 134775814u);
    }
  }
  EXPECT_EQ(drawn, expected);

  RandomSource other = FromState(12345);
  EXPECT_EQ(other.RandomInt(1), 0);
  EXPECT_EQ(other.RandomInt(0), 0);
  // One draw steps the state once whatever its range, so the calls with 1 and 0 still take two
  // steps of state × 134775813 + 1.
  EXPECT_EQ(other.state(), (12345u * 134775813u + 1u) * 134775813u + 1u);
  other.set_state(0xFFFFFFFFu - 134775813u + 1u);  // next state is 0xFFFFFFFF... wraps
  EXPECT_LT(other.RandomInt(255), 255);
}

TEST(Reseed, TakesTheClockReading) {
  RandomSource random([] { return 4242u; });
  random.Reseed();
  EXPECT_EQ(random.state(), 4242u);
}

// From state 0 the tosses listed above succeed at draws 3, 6 and 14, and in the first pass draw n
// decides day n. Target 8 goes on to days 17 and 19, then returns to day 1 and hits days 1, 2 and
// 3, which gives day 3 its second loss.
TEST(ScheduleLosses, PlainWalks) {
  struct Case {
    uint32_t state;
    uint8_t target;
    std::map<int, int> days;
  };
  const std::vector<Case> cases = {
      {0, 0, {}},
      {0, 3, {{3, 1}, {6, 1}, {14, 1}}},
      {0, 8, {{1, 1}, {2, 1}, {3, 2}, {6, 1}, {14, 1}, {17, 1}, {19, 1}}},
      {1, 10, {{1, 1}, {2, 2}, {5, 1}, {8, 1}, {12, 1}, {13, 1}, {16, 1}, {18, 1}, {20, 1}}},
  };
  for (const Case& c : cases) {
    RandomSource random = FromState(c.state);
    const LossDays days = ScheduleLosses(c.target, random);
    // A uint8_t would stream as a character, hence the int.
    EXPECT_EQ(NonZero(days), c.days) << "state " << c.state << " target " << int(c.target);
    EXPECT_EQ(days.Total(), c.target);
  }
  RandomSource random = FromState(0);
  ScheduleLosses(3, random);
  RandomSource counted = FromState(0);
  for (int i = 0; i < 14; ++i) counted.RandomInt(2);
  EXPECT_EQ(random.state(), counted.state()) << "target 3 from state 0 draws 14 numbers";
  RandomSource untouched = FromState(99);
  ScheduleLosses(0, untouched);
  EXPECT_EQ(untouched.state(), 99u);
}

// Here a successful toss keeps the walk on the same day and a failed one moves it on, so draws 3,
// 6 and 14 land on days 3, 5 and 12, and draws 21 to 23 all on day 16. A success counts towards
// the target even when the cap refuses the loss: with cap 1, six of eight are placed.
TEST(ScheduleLosses, CappedWalks) {
  struct Case {
    uint8_t target;
    int32_t cap;
    std::map<int, int> days;
  };
  const std::vector<Case> cases = {
      {3, 3, {{3, 1}, {5, 1}, {12, 1}}},
      {8, 3, {{3, 1}, {5, 1}, {12, 1}, {14, 1}, {15, 1}, {16, 3}}},
      {8, 1, {{3, 1}, {5, 1}, {12, 1}, {14, 1}, {15, 1}, {16, 1}}},
      {8, 0, {}},
      {8, -5, {}},
  };
  for (const Case& c : cases) {
    RandomSource random = FromState(0);
    int asked = 0;
    const LossDays days = ScheduleLossesCapped(c.target, random, [&] {
      ++asked;
      return c.cap;
    });
    EXPECT_EQ(NonZero(days), c.days) << "target " << int(c.target) << " cap " << c.cap;
    EXPECT_EQ(asked, c.target) << "the cap is asked at every successful toss";
  }
}

TEST(ScheduleLosses, CappedAsksNoCapForTargetZeroAndStopsAtAFailingCap) {
  RandomSource random = FromState(0);
  const LossDays none = ScheduleLossesCapped(0, random, []() -> int32_t { throw std::runtime_error("asked"); });
  EXPECT_EQ(none.Total(), 0);
  EXPECT_EQ(random.state(), 0u);
  EXPECT_THROW(ScheduleLossesCapped(3, random, []() -> int32_t { throw std::runtime_error("asked"); }),
               std::runtime_error);
}

TEST(ScheduleLosses, PlacesTheWholeTargetFromAnyState) {
  // The generator has a full period, so every walk ends; the plain walk's
  // entries add up to the target, the capped walk's never pass the cap.
  for (uint32_t state : {0u, 1u, 0x80000000u, 0xFFFFFFFFu, 123456789u}) {
    RandomSource random = FromState(state);
    EXPECT_EQ(ScheduleLosses(255, random).Total(), 255);
    // A cap of 2 leaves far fewer places than 255, so the walk must also end when most successes
    // place nothing.
    const LossDays capped = ScheduleLossesCapped(255, random, [] { return 2; });
    for (int day = 1; day <= kTradingDays; ++day) EXPECT_LE(capped[day], 2);
  }
}

}  // namespace
}  // namespace tarvela
