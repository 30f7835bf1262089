// The tone mapping's conversion of 16 pixels a step, at every processor level.
#pragma once

#include <cstdint>

#include "simd/levels.h"

// n pixels (a multiple of 16): dst[i] = C(src[i] scale), C the truncation to
// a 32-bit integer (NaN and out of range: the most negative one) held to
// 0..255. src points to n single-precision values at any address.
VRQCC_DECLARE_IN_EVERY_LEVEL(namespace gamma {
    void toneMapRun(const uint8_t* src, uint8_t* dst, int32_t n, float scale);
})
