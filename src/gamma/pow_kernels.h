// The vector routines of the power function: which lane form a kernel runs,
// its arguments, and the kernels of every processor level. Types and
// declarations only, so that a *_simd.cpp may include it.
#pragma once

#include <cstdint>

#include "simd/levels.h"

namespace vrqcc::gamma {

// The lane forms (pow_lanes.inc): each computes a result per lane and, for
// the routines that recompute unusual elements one at a time, a flag per
// lane.
enum class PowLanes : int {
    General,         // x^y by the two-part logarithm and exponential
    Reciprocal,      // 1 / x; zeros flagged
    SquareRoot,      // sqrt(x); all but the positive normal values flagged
    ReciprocalSqrt,  // 1 / sqrt(x) from the cut estimate and a cubic; as SquareRoot
    ThreeHalves,     // x^1.5 from the estimate, one Newton step and split products; outside 2^-68..2^84 flagged
    Product2,        // ((x x) x) ... x, 2 to 9 factors from the left; nothing flagged
    Product3,
    Product4,
    Product5,
    Product6,
    Product7,
    Product8,
    Product9,
};

constexpr bool flagsLanes(PowLanes k) { return k < PowLanes::Product2; }

// The general path's exponent, in the two parts of its 4097 split
// (yh = d - (d - y), yl = y - yh with d = 4097 y), and whether every lane is
// flagged (an infinite or NaN exponent: 0 or -1).
struct PowLaneArgs {
    float y = 0, yh = 0, yl = 0;
    int32_t flagAll = 0;
};

}  // namespace vrqcc::gamma

// n elements (a multiple of 4) of src through the lane form K into dst
// (which may be src). For a form that flags lanes, flags receives one bit per
// element ((n + 7) / 8 bytes, bit i % 8 of byte i / 8), and a flagged
// element's slot in dst receives the element itself instead of a result, for
// the routine's one-at-a-time recomputation.
VRQCC_DECLARE_IN_EVERY_LEVEL(namespace gamma {
    template <::vrqcc::gamma::PowLanes K>
    void powLanes(const float* src, float* dst, int32_t n, const ::vrqcc::gamma::PowLaneArgs* args, uint8_t* flags);
})
