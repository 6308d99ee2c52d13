/* The operations of soft_xf.h on soft-fp's macros for the extended (E) and
   double (D) formats. */
#include "soft_xf.h"

#define SOFT_FP_XFTYPE TarvelaXF
/* soft-fp's order: the machine, the common code, then the formats. */
/* clang-format off */
#include "sfp-machine.h"
#include "soft-fp.h"
#include "double.h"
#include "extended.h"
/* clang-format on */

/* One binary operation: sums and differences work on semi-raw operands, as
   soft-fp's own adddf3.c and subdf3.c do, products and quotients on
   canonical ones. */
#define TARVELA_XF_BINARY(name, KIND, OPERATION) \
  TarvelaXF name(TarvelaXF a, TarvelaXF b) {     \
    FP_DECL_EX;                                  \
    FP_DECL_E(A);                                \
    FP_DECL_E(B);                                \
    FP_DECL_E(R);                                \
    TarvelaXF r;                                 \
    FP_INIT_ROUNDMODE;                           \
    FP_UNPACK##KIND##_E(A, a);                   \
    FP_UNPACK##KIND##_E(B, b);                   \
    OPERATION(R, A, B);                          \
    FP_PACK##KIND##_E(r, R);                     \
    FP_HANDLE_EXCEPTIONS;                        \
    return r;                                    \
  }

TARVELA_XF_BINARY(tarvela_xf_add, _SEMIRAW, FP_ADD_E)
TARVELA_XF_BINARY(tarvela_xf_sub, _SEMIRAW, FP_SUB_E)
TARVELA_XF_BINARY(tarvela_xf_mul, , FP_MUL_E)
TARVELA_XF_BINARY(tarvela_xf_div, , FP_DIV_E)

int tarvela_xf_compare(TarvelaXF a, TarvelaXF b) {
  FP_DECL_EX;
  FP_DECL_E(A);
  FP_DECL_E(B);
  int r;
  FP_UNPACK_RAW_E(A, a);
  FP_UNPACK_RAW_E(B, b);
  FP_CMP_E(r, A, B, 2, 0);
  FP_HANDLE_EXCEPTIONS;
  return r;
}

TarvelaXF tarvela_xf_from_double(double value) {
  FP_DECL_EX;
  FP_DECL_D(A);
  FP_DECL_E(R);
  TarvelaXF r;
  FP_INIT_EXCEPTIONS;
  FP_UNPACK_RAW_D(A, value);
  FP_EXTEND(E, D, 2, 1, R, A);
  FP_PACK_RAW_E(r, R);
  FP_HANDLE_EXCEPTIONS;
  return r;
}

double tarvela_xf_to_double(TarvelaXF value) {
  FP_DECL_EX;
  FP_DECL_E(A);
  FP_DECL_D(R);
  double r;
  FP_INIT_ROUNDMODE;
  FP_UNPACK_SEMIRAW_E(A, value);
  FP_TRUNC(D, E, 1, 2, R, A);
  FP_PACK_SEMIRAW_D(r, R);
  FP_HANDLE_EXCEPTIONS;
  return r;
}

/* From a whole number: exact, as 64 bits always fit the significand; soft-fp
   takes the sign from the value's own type. */
#define TARVELA_XF_FROM_WHOLE(name, TYPE)  \
  TarvelaXF name(TYPE value) {             \
    FP_DECL_EX;                            \
    FP_DECL_E(A);                          \
    TarvelaXF r;                           \
    FP_FROM_INT_E(A, value, 64, uint64_t); \
    FP_PACK_RAW_E(r, A);                   \
    FP_HANDLE_EXCEPTIONS;                  \
    return r;                              \
  }

TARVELA_XF_FROM_WHOLE(tarvela_xf_from_int64, int64_t)
TARVELA_XF_FROM_WHOLE(tarvela_xf_from_uint64, uint64_t)

int64_t tarvela_xf_to_int64(TarvelaXF value) {
  FP_DECL_EX;
  FP_DECL_E(A);
  uint64_t r;
  FP_INIT_ROUNDMODE;
  FP_UNPACK_RAW_E(A, value);
  FP_TO_INT_ROUND_E(r, A, 64, 1);
  FP_HANDLE_EXCEPTIONS;
  return (int64_t)r;
}
