// Uniform pseudo-random 16-bit integers and floats in a caller's range.
//
// The generator adds a 32-bit linear congruential word to a lag-3
// subtract-with-borrow word (modulus 2^32 - 18) and maps the signed sum
// linearly onto [low, high]. Its whole state lives in a caller-held record,
// so independent streams never interfere and the same seed always gives the
// same sequence.
#pragma once

#include <cstddef>
#include <cstdint>

#include "vrqcc.h"

namespace vrqcc {

// State kinds: which fill a state serves.
inline constexpr int32_t kUniformRandomKind16s = 38;
inline constexpr int32_t kUniformRandomKind32f = 39;

// The caller-held state, 56 bytes of which the first 52 are used:
//
//    0 kind    4 seed    8 low, high (two i16, or two floats to byte 15)
//   16 mean (double)     24 scale (double)
//   32 x     36 a     40 b     44 c     48 borrow     52 (unused)
struct UniformRandomState {
    int32_t kind;
    uint32_t seed;  // kept as given, not read again
    union Range {
        struct {
            int16_t low, high;
        } i16;
        struct {
            float low, high;
        } f32;
    } range;
    double mean;     // (low + high) * 0.5
    double scale;    // (high - low) * 2^-32
    uint32_t x;      // congruential word
    uint32_t a;      // lagged words, a the newest
    uint32_t b;
    uint32_t c;
    uint32_t borrow;  // 0 or all ones
};

static_assert(sizeof(UniformRandomState) == 56);
static_assert(offsetof(UniformRandomState, kind) == 0);
static_assert(offsetof(UniformRandomState, seed) == 4);
static_assert(offsetof(UniformRandomState, range) == 8);
static_assert(offsetof(UniformRandomState, range.i16.high) == 10);
static_assert(offsetof(UniformRandomState, range.f32.high) == 12);
static_assert(offsetof(UniformRandomState, mean) == 16);
static_assert(offsetof(UniformRandomState, scale) == 24);
static_assert(offsetof(UniformRandomState, x) == 32);
static_assert(offsetof(UniformRandomState, a) == 36);
static_assert(offsetof(UniformRandomState, b) == 40);
static_assert(offsetof(UniformRandomState, c) == 44);
static_assert(offsetof(UniformRandomState, borrow) == 48);

// *pSize = 56, the bytes a caller reserves for a state. NullPointer for a
// null pSize.
StatusCode UniformRandomStateSize(int32_t* pSize);

// Initialise a state for 16-bit output in [low, high]. NullPointer for a
// null state. low <= high is not required: with high < low the values fall
// between high and low.
StatusCode UniformRandomInit16s(UniformRandomState* state, int16_t low, int16_t high, uint32_t seed);

// Initialise a state for float output in [low, high]; the range's sum and
// difference are taken in single precision. NullPointer for a null state.
StatusCode UniformRandomInit32f(UniformRandomState* state, float low, float high, uint32_t seed);

// Write the next n values of the sequence to dst[0..n-1] and advance the
// state, so that fills of k and n - k values write what one fill of n
// writes. Checks in order: a null dst or state (NullPointer), n below 1
// (BadSize), a state of the other kind (RandomStateMismatch); on any of them
// nothing is written and the state is unchanged.
//
// The 16-bit values are rounded to integers in the current SSE rounding
// mode (ties to even by default).
StatusCode UniformRandomFill16s(int16_t* dst, int32_t n, UniformRandomState* state);
StatusCode UniformRandomFill32f(float* dst, int32_t n, UniformRandomState* state);

}  // namespace vrqcc
