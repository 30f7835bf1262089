// Vector kernels of the 32f add and subtract constant: n a multiple of 8, dst
// 16-byte aligned, src at any address. Each element is one single-precision
// addition src[i] + value, or subtraction src[i] - value, exactly as the
// scalar loop computes it. Defined only when VRQCC_SIMD is on.
#pragma once

#include <cstdint>

namespace vrqcc::vec {

void addConst32f(const uint8_t* src, float value, uint8_t* dst, int64_t n);
void subtractConst32f(const uint8_t* src, float value, uint8_t* dst, int64_t n);

}  // namespace vrqcc::vec
