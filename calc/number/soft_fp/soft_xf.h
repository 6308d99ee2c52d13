/* The 80-bit extended format in software: each operation one correctly
   rounded result (round to nearest, ties to even), bit for bit what the x87
   gives at 64-bit precision. A value is the x87's 10 bytes, held in two
   words: the significand with its explicit integer bit in `low`, and sign and
   exponent in the low 16 bits of `high`. No operation reports a fault; the
   callers check the results. */
#ifndef TARVELA_SOFT_XF_H
#define TARVELA_SOFT_XF_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct TarvelaXF {
  uint64_t low;
  uint64_t high;
} TarvelaXF;

TarvelaXF tarvela_xf_add(TarvelaXF a, TarvelaXF b);
TarvelaXF tarvela_xf_sub(TarvelaXF a, TarvelaXF b);
TarvelaXF tarvela_xf_mul(TarvelaXF a, TarvelaXF b);
TarvelaXF tarvela_xf_div(TarvelaXF a, TarvelaXF b);
/* -1, 0 or 1; 2 when either is a NaN. */
int tarvela_xf_compare(TarvelaXF a, TarvelaXF b);

TarvelaXF tarvela_xf_from_double(double value);
/* One rounding to the nearest double; beyond its range, an infinity. */
double tarvela_xf_to_double(TarvelaXF value);
TarvelaXF tarvela_xf_from_int64(int64_t value);
TarvelaXF tarvela_xf_from_uint64(uint64_t value);
/* The nearest integer, ties to even; a value beyond the range of int64 gives
   INT64_MIN, as the x87's integer store does. */
int64_t tarvela_xf_to_int64(TarvelaXF value);

#ifdef __cplusplus
}
#endif

#endif
