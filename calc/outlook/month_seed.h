// The seed each month of an outlook is played on. Runs must not share
// months: a trader who tries seeds 1, 2 and 3 to see whether an answer
// holds must get three independent answers, and neighbouring months must
// not start the random source a fixed step apart. So the month's place
// (run i, month k of M) and the outlook's seed S are mixed:
//   MonthSeed = Mix32((S + Mix32(i·M + k)) mod 2^32)
// all in unsigned 32-bit arithmetic.
#pragma once

#include <cstdint>

namespace tarvela {

// The 32-bit finaliser of MurmurHash3: every input bit moves about half of
// the output bits.
constexpr uint32_t Mix32(uint32_t h) {
  h ^= h >> 16;
  h *= 0x85EBCA6Bu;
  h ^= h >> 13;
  h *= 0xC2B2AE35u;
  h ^= h >> 16;
  return h;
}

// Month `month` (from 0) of run `run` (from 0) of an outlook of `months`
// months on seed `seed`.
constexpr uint32_t MonthSeed(uint32_t seed, uint32_t run, uint32_t months, uint32_t month) {
  return Mix32(seed + Mix32(run * months + month));
}

static_assert(MonthSeed(1, 0, 1, 0) == 1364076727u);
static_assert(MonthSeed(1, 1, 1, 0) == 2726825882u);
static_assert(MonthSeed(12345, 7, 12, 3) == 4245167877u);

}  // namespace tarvela
