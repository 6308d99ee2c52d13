/* How soft-fp works on this program's targets: 64-bit words, little-endian
   (x86-64, arm64 and WebAssembly all are), the 80-bit format's products and
   quotients through 128-bit integers, round to nearest with ties to even
   always, and no exception flags: the callers check results themselves, as
   the native type's callers do. Tininess is detected after rounding, as the
   x87 does; NaNs are the x87's default (negative quiet) NaN. */
#ifndef TARVELA_SFP_MACHINE_H
#define TARVELA_SFP_MACHINE_H

#define __LITTLE_ENDIAN 1234
#define __BIG_ENDIAN 4321
#define __BYTE_ORDER __LITTLE_ENDIAN

#define _FP_W_TYPE_SIZE 64
#define _FP_W_TYPE unsigned long long
#define _FP_WS_TYPE signed long long
#define _FP_I_TYPE long long

#define umul_ppmm(ph, pl, m0, m1)                                                      \
  do {                                                                                 \
    unsigned __int128 umul_ppmm_p = (unsigned __int128)(m0) * (unsigned __int128)(m1); \
    (ph) = (_FP_W_TYPE)(umul_ppmm_p >> 64);                                            \
    (pl) = (_FP_W_TYPE)umul_ppmm_p;                                                    \
  } while (0)
/* A two-word by one-word quotient in two steps of half a word, as the
   generic C of GCC's longlong.h (__udiv_qrnnd_c) writes it: each step one
   native 64-bit division. It needs n1 < d and the divisor's top bit set,
   which soft-fp's dividers make sure of (they normalise the divisor).
   Through a 128-bit integer division the same takes a library call several
   times as slow. */
/* One step: the quotient's next half word from what remains so far and the
   dividend's next half word; what remains after it. */
#define TARVELA_UDIV_HALF_STEP(q, rest, next_half, d) \
  do {                                                \
    _FP_W_TYPE udiv_step_m;                           \
    (q) = (rest) / ((d) >> 32);                       \
    (rest) = (rest) % ((d) >> 32);                    \
    udiv_step_m = (q) * ((d)&0xffffffffULL);          \
    (rest) = (rest) << 32 | (next_half);              \
    if ((rest) < udiv_step_m) {                       \
      (q)--, (rest) += (d);                           \
      if ((rest) >= (d) && (rest) < udiv_step_m) {    \
        (q)--, (rest) += (d);                         \
      }                                               \
    }                                                 \
    (rest) -= udiv_step_m;                            \
  } while (0)
#define udiv_qrnnd(q, r, n1, n0, d)                                    \
  do {                                                                 \
    _FP_W_TYPE udiv_q1, udiv_q0, udiv_rest = (n1);                     \
    TARVELA_UDIV_HALF_STEP(udiv_q1, udiv_rest, (n0) >> 32, d);         \
    TARVELA_UDIV_HALF_STEP(udiv_q0, udiv_rest, (n0)&0xffffffffULL, d); \
    (q) = udiv_q1 << 32 | udiv_q0;                                     \
    (r) = udiv_rest;                                                   \
  } while (0)
/* Two-word sums and differences with carry, as the generic C of GCC's
   longlong.h writes them. */
#define add_ssaaaa(sh, sl, ah, al, bh, bl)      \
  do {                                          \
    _FP_W_TYPE add_ssaaaa_x = (al) + (bl);      \
    (sh) = (ah) + (bh) + (add_ssaaaa_x < (al)); \
    (sl) = add_ssaaaa_x;                        \
  } while (0)
#define sub_ddmmss(sh, sl, ah, al, bh, bl)      \
  do {                                          \
    _FP_W_TYPE sub_ddmmss_x = (al) - (bl);      \
    (sh) = (ah) - (bh) - (sub_ddmmss_x > (al)); \
    (sl) = sub_ddmmss_x;                        \
  } while (0)

#define _FP_MUL_MEAT_D(R, X, Y) _FP_MUL_MEAT_1_wide(_FP_WFRACBITS_D, R, X, Y, umul_ppmm)
#define _FP_MUL_MEAT_E(R, X, Y) _FP_MUL_MEAT_2_wide(_FP_WFRACBITS_E, R, X, Y, umul_ppmm)
#define _FP_DIV_MEAT_D(R, X, Y) _FP_DIV_MEAT_1_udiv_norm(D, R, X, Y)
#define _FP_DIV_MEAT_E(R, X, Y) _FP_DIV_MEAT_2_udiv(E, R, X, Y)

#define _FP_NANFRAC_D _FP_QNANBIT_D
#define _FP_NANFRAC_E 0, _FP_QNANBIT_E
#define _FP_NANSIGN_D 1
#define _FP_NANSIGN_E 1
#define _FP_KEEPNANFRACP 1
#define _FP_QNANNEGATEDP 0
/* Of two NaN operands the x87 keeps the one with the larger significand. */
#define _FP_CHOOSENAN(fs, wc, R, X, Y, OP)                                   \
  do {                                                                       \
    if (_FP_FRAC_GT_##wc(X, Y) || (_FP_FRAC_EQ_##wc(X, Y) && (OP) == '+')) { \
      R##_s = X##_s;                                                         \
      _FP_FRAC_COPY_##wc(R, X);                                              \
    } else {                                                                 \
      R##_s = Y##_s;                                                         \
      _FP_FRAC_COPY_##wc(R, Y);                                              \
    }                                                                        \
    R##_c = FP_CLS_NAN;                                                      \
  } while (0)

#define _FP_TININESS_AFTER_ROUNDING 1
#define FP_ROUNDMODE FP_RND_NEAREST

#endif
