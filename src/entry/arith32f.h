// Addition and subtraction of a constant over a vector of 32-bit floats.
#pragma once

#include <cstdint>

#include "vrqcc.h"

namespace vrqcc {

// dst[i] = src[i] + value for 0 <= i < n. NullPointer for a null src or dst,
// then BadSize for n below 1, before anything is written. A value equal to
// zero (+0 or -0, not a NaN) copies the bit patterns with CopyLarge32f and
// returns its status; otherwise Success. dst may equal src.
StatusCode AddConst32f(const float* src, float value, float* dst, int32_t n);

// dst[i] = src[i] - value, in that operand order; a zero value copies with
// Copy32f. Otherwise as AddConst32f.
StatusCode SubtractConst32f(const float* src, float value, float* dst, int32_t n);

// Kernels (no checks): one single-precision addition or subtraction per
// element, rounded by the current SSE rounding mode. src and dst are the same
// array or do not overlap; neither needs to be 4-byte aligned.
void AddConstKernel32f(const float* src, uint32_t valueBits, float* dst, int32_t n);
void SubtractConstKernel32f(const float* src, uint32_t valueBits, float* dst, int32_t n);

}  // namespace vrqcc
