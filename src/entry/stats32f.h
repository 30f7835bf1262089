// Statistics of one-channel 32f images: maximum, sum and mean.
//
// The images are given as a pointer to the first element, a signed row step
// in bytes (not checked; any value, negative included, and not necessarily a
// multiple of 4) and the width and height in elements. The order in which
// the elements are accumulated is fixed (see stats32f.cpp), so the last bits
// of every result are reproducible; they depend on where each row starts
// relative to a 16-byte boundary.
#pragma once

#include <cstdint>

#include "vrqcc.h"

namespace vrqcc {

// The hint that selects the double-precision pair sum; any other value
// selects the single-precision row sums.
inline constexpr int32_t kSumHintDouble = 2;

// The largest element. NullPointer for a null src or pMax, BadSize for a
// width or height below 1. An image of minus infinities gives -FLT_MAX; with
// NaN elements the result follows the running values of the lanes.
StatusCode ImageMax32f(const float* src, int32_t srcStep, int32_t width, int32_t height, float* pMax);

// The sum of the elements. NullPointer for a null src or pSum, BadSize for a
// width or height below 1. Hint 2: double-precision pair sums; any other
// hint: single-precision row sums added to a double total.
StatusCode ImageSum32f(const float* src, int32_t srcStep, int32_t width, int32_t height, double* pSum,
                       int32_t hint);

// The sum (as ImageSum32f with the same hint) divided by width * height in
// double precision. NullPointer for a null pMean first, then the status of
// the sum's checks.
StatusCode ImageMean32f(const float* src, int32_t srcStep, int32_t width, int32_t height, double* pMean,
                        int32_t hint);

// The kernels behind ImageMax32f and the single-precision ImageSum32f,
// without checks: src must be valid and width, height at least 1.
void ImageMaxKernel32f(const float* src, int32_t srcStep, int32_t width, int32_t height, float* pMax);
void ImageSumKernel32f(const float* src, int32_t srcStep, int32_t width, int32_t height, double* pSum);

}  // namespace vrqcc
