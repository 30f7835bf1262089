// Conventions shared by every image function: row addressing and alignment.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "vrqcc.h"

namespace vrqcc {

// Whether the vector spans run SSE4.1 kernels (1) or the scalar emulations of
// their lanes (0); both give the same bytes.
#ifndef VRQCC_SIMD
#define VRQCC_SIMD 1
#endif
inline constexpr bool kSimd = VRQCC_SIMD != 0;

// Row y of an image whose rows lie `step` bytes apart (step may be negative:
// rows then go upward in memory). The offset is computed in ptrdiff_t, so
// neither a large image nor a negative step can overflow or wrap.
template <class T>
inline T* rowAt(T* p, int32_t step, int32_t y) {
    using Byte = std::conditional_t<std::is_const_v<T>, const unsigned char, unsigned char>;
    return reinterpret_cast<T*>(reinterpret_cast<Byte*>(p) + static_cast<ptrdiff_t>(y) * step);
}

// Whether a ROI is below a function's minimum width and height (1 for most):
// the size check of rule "ROI size below the minimum: BadSize".
constexpr bool badSize(RoiSize roi, int minimum = 1) { return roi.width < minimum || roi.height < minimum; }

inline bool isAligned16(const void* p) { return (reinterpret_cast<uintptr_t>(p) & 15u) == 0; }

}  // namespace vrqcc
