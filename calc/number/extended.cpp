#include "calc/number/extended.h"

#include <string>

#include "calc/number/calc_error.h"

namespace tarvela {

void RaiseDivisionByZero() { throw CalcError(std::string(kDivisionByZeroMessage)); }
void RaiseInvalidOperation() { throw CalcError(std::string(kInvalidOperationMessage)); }
void RaiseOverflow() { throw CalcError(std::string(kOverflowMessage)); }

namespace {

struct Bits {
  uint64_t significand;
  uint16_t sign_exponent;
};

// The nearest extended value to each power of ten, as the x87's ten bytes
// (a correctly rounding strtold gives them on x86), so that every processor
// starts from the same values.
constexpr Bits kUnits[32] = {
    {0x8000000000000000ull, 0x3fff},  // 1e0
    {0xa000000000000000ull, 0x4002},  // 1e1
    {0xc800000000000000ull, 0x4005},  // 1e2
    {0xfa00000000000000ull, 0x4008},  // 1e3
    {0x9c40000000000000ull, 0x400c},  // 1e4
    {0xc350000000000000ull, 0x400f},  // 1e5
    {0xf424000000000000ull, 0x4012},  // 1e6
    {0x9896800000000000ull, 0x4016},  // 1e7
    {0xbebc200000000000ull, 0x4019},  // 1e8
    {0xee6b280000000000ull, 0x401c},  // 1e9
    {0x9502f90000000000ull, 0x4020},  // 1e10
    {0xba43b74000000000ull, 0x4023},  // 1e11
    {0xe8d4a51000000000ull, 0x4026},  // 1e12
    {0x9184e72a00000000ull, 0x402a},  // 1e13
    {0xb5e620f480000000ull, 0x402d},  // 1e14
    {0xe35fa931a0000000ull, 0x4030},  // 1e15
    {0x8e1bc9bf04000000ull, 0x4034},  // 1e16
    {0xb1a2bc2ec5000000ull, 0x4037},  // 1e17
    {0xde0b6b3a76400000ull, 0x403a},  // 1e18
    {0x8ac7230489e80000ull, 0x403e},  // 1e19
    {0xad78ebc5ac620000ull, 0x4041},  // 1e20
    {0xd8d726b7177a8000ull, 0x4044},  // 1e21
    {0x878678326eac9000ull, 0x4048},  // 1e22
    {0xa968163f0a57b400ull, 0x404b},  // 1e23
    {0xd3c21bcecceda100ull, 0x404e},  // 1e24
    {0x84595161401484a0ull, 0x4052},  // 1e25
    {0xa56fa5b99019a5c8ull, 0x4055},  // 1e26
    {0xcecb8f27f4200f3aull, 0x4058},  // 1e27
    {0x813f3978f8940984ull, 0x405c},  // 1e28
    {0xa18f07d736b90be5ull, 0x405f},  // 1e29
    {0xc9f2c9cd04674edfull, 0x4062},  // 1e30
    {0xfc6f7c4045812296ull, 0x4065},  // 1e31
};
constexpr Bits kThirtyTwos[16] = {
    {0x8000000000000000ull, 0x3fff},  // 1e0
    {0x9dc5ada82b70b59eull, 0x4069},  // 1e32
    {0xc2781f49ffcfa6d5ull, 0x40d3},  // 1e64
    {0xefb3ab16c59b14a3ull, 0x413d},  // 1e96
    {0x93ba47c980e98ce0ull, 0x41a8},  // 1e128
    {0xb616a12b7fe617aaull, 0x4212},  // 1e160
    {0xe070f78d3927556bull, 0x427c},  // 1e192
    {0x8a5296ffe33cc930ull, 0x42e7},  // 1e224
    {0xaa7eebfb9df9de8eull, 0x4351},  // 1e256
    {0xd226fc195c6a2f8cull, 0x43bb},  // 1e288
    {0x81842f29f2cce376ull, 0x4426},  // 1e320
    {0x9fa42700db900ad2ull, 0x4490},  // 1e352
    {0xc4c5e310aef8aa17ull, 0x44fa},  // 1e384
    {0xf28a9c07e9b09c59ull, 0x4564},  // 1e416
    {0x957a4ae1ebf7f3d4ull, 0x45cf},  // 1e448
    {0xb83ed8dc0795a262ull, 0x4639},  // 1e480
};
constexpr Bits kFiveTwelves[10] = {
    {0x8000000000000000ull, 0x3fff},  // 1e0
    {0xe319a0aea60e91c7ull, 0x46a3},  // 1e512
    {0xc976758681750c17ull, 0x4d48},  // 1e1024
    {0xb2b8353b3993a7e4ull, 0x53ed},  // 1e1536
    {0x9e8b3b5dc53d5de5ull, 0x5a92},  // 1e2048
    {0x8ca554c020a1f0a6ull, 0x6137},  // 1e2560
    {0xf9895d25d88b5a8bull, 0x67db},  // 1e3072
    {0xdd5dc8a2bf27f3f8ull, 0x6e80},  // 1e3584
    {0xc46052028a20979bull, 0x7525},  // 1e4096
    {0xae3511626ed559f0ull, 0x7bca},  // 1e4608
};

Extended FromBits(const Bits& bits) { return ExtendedFromBits(bits.significand, bits.sign_exponent); }

}  // namespace

PowersOfTen::PowersOfTen() {
  for (int i = 0; i < 32; ++i) units[i] = FromBits(kUnits[i]);
  for (int j = 0; j < 16; ++j) thirty_twos[j] = FromBits(kThirtyTwos[j]);
  for (int i = 0; i < 10; ++i) five_twelves[i] = FromBits(kFiveTwelves[i]);
}

const PowersOfTen kPowersOfTen;

}  // namespace tarvela
