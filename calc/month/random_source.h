// The pseudo-random source shared by both calculations: a linear
// congruential generator over 32 bits, reseeded from a clock at the start of
// every calculation.
#pragma once

#include <cstdint>
#include <functional>

namespace tarvela {

// The low 32 bits of a monotonic nanosecond clock.
uint32_t MonotonicClockLow32();

class RandomSource {
 public:
  using Clock = std::function<uint32_t()>;

  RandomSource() = default;
  explicit RandomSource(Clock clock) : clock_(std::move(clock)) {}

  // RandomState := the clock's reading.
  void Reseed() { state_ = clock_(); }

  // A number from 0 to n-1 (0 for n = 0); advances the state by one step.
  int32_t RandomInt(int32_t n) {
    state_ = state_ * 134775813u + 1u;
    return static_cast<int32_t>((static_cast<uint64_t>(static_cast<uint32_t>(n)) * state_) >> 32);
  }

  uint32_t state() const { return state_; }
  void set_state(uint32_t state) { state_ = state; }
  void set_clock(Clock clock) { clock_ = std::move(clock); }

 private:
  uint32_t state_ = 0;
  Clock clock_ = MonotonicClockLow32;
};

// The program's one random source, shared by both calculations; its state
// is 0 when the program starts.
RandomSource& ProgramRandomSource();

}  // namespace tarvela
