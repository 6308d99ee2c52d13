// Rounding to whole numbers and to hundredths, and the largest lot.
#pragma once

#include <cstdint>

#include "calc/number/extended.h"

namespace tarvela {

// The whole number nearest to v, ties to even; outside the signed 64-bit
// range it is the invalid-operation error.
int64_t RoundInt(Extended v);

// x rounded to hundredths: the hundredfold is formed exactly in extended
// precision, rounded with RoundInt, divided by 100 and stored as a double.
double Round2(double x);

// The largest lot, in lots to hundredths, whose margin the deposit covers:
// Round2(deposit ÷ margin ÷ 100).
double MaxLot(double deposit, double margin);

// The smallest lot, and the extended value nearest to it that the drain and
// small-deposit tests compare with.
inline constexpr double kSmallestLot = 0.01;
#if TARVELA_NATIVE_EXTENDED
inline constexpr Extended kSmallestLotExtended = 0.01L;
#else
// 0.01L's ten bytes.
inline const Extended kSmallestLotExtended = ExtendedFromBits(0xa3d70a3d70a3d70aull, 0x3ff8);
#endif

}  // namespace tarvela
