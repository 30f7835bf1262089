// Fills of a byte image and of a 32f vector with one value. Large fills may
// use streaming stores; every path writes the same bytes, and nothing outside
// the given range.
#pragma once

#include <cstdint>

#include "vrqcc.h"

namespace vrqcc {

// The 16-byte store pattern of the byte fills: sixteen copies of the value.
struct alignas(16) FillPattern16 {
    uint8_t bytes[16];
};

// Every byte of the width x height ROI (rows dstStep bytes apart, any sign)
// becomes value. NullPointer for a null dst, then BadSize for a width, then a
// height, below 1; else Success. Streams when the ROI exceeds 512 KiB and is
// at least the size of the largest cache that vrqGetMaxCacheSizeB reports,
// asked once per call and only for such ROIs.
StatusCode FillImage8u(uint8_t value, uint8_t* dst, int32_t dstStep, int32_t width, int32_t height);

// n copies of value's bit pattern (a negative zero or a NaN payload is
// written as passed) at dst, which need not be 4-byte aligned. NullPointer
// for a null dst, then BadSize for n below 1; else Success.
StatusCode Fill32f(float value, float* dst, int32_t n);

// Kernel of FillImage8u: length bytes (64-bit, so one run of a whole image
// cannot wrap) of the pattern's first byte at dst; streaming non-zero stores
// the 64-byte blocks with streaming stores and a fence after them.
void FillRow8u(const FillPattern16* pattern, uint8_t* dst, int64_t length, int32_t streaming);

// Kernel of Fill32f: count copies of the 32-bit value at dst (any address)
// and returns dst. Above 262144 values it streams when the fill is larger
// than the largest cache the probe knows (count above a quarter of it).
void* FillKernel32f(uint32_t valueBits, void* dst, int32_t count);

}  // namespace vrqcc
