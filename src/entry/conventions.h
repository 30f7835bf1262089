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
// neither a large image nor a negative step can overflow or wrap. The step
// is a caller's 32-bit step, or one derived from the width (3w of a packed
// three-byte image passes 2^31 before w does).
template <class T>
inline T* rowAt(T* p, ptrdiff_t step, int32_t y) {
    using Byte = std::conditional_t<std::is_const_v<T>, const unsigned char, unsigned char>;
    return reinterpret_cast<T*>(reinterpret_cast<Byte*>(p) + static_cast<ptrdiff_t>(y) * step);
}

// Element steps. The 16-bit and single-precision conversions that address
// rows in elements turn the caller's byte step into a count of elements by
// an arithmetic shift (1 for 2-byte, 2 for 4-byte samples), so a positive
// step that is not a whole number of elements addresses rows at the step
// rounded down to whole elements. A negative one is rounded toward zero
// instead: shifted down it would move every row further than the caller's
// step (-7 bytes of 16-bit samples becoming -8), and the last rows would lie
// outside the image the caller's step describes.
template <class T>
constexpr ptrdiff_t elementStep(int32_t byteStep) {
    constexpr int shift = sizeof(T) == 2 ? 1 : sizeof(T) == 4 ? 2 : 0;
    static_assert(sizeof(T) == (1u << shift), "element steps are for 1-, 2- and 4-byte samples");
    const int64_t s = byteStep;
    return static_cast<ptrdiff_t>(s >= 0 ? s >> shift : -((-s) >> shift));
}

// The same step in bytes, a whole number of elements: what a pixel view of
// such a conversion is given. Its magnitude never exceeds the caller's.
template <class T>
constexpr int32_t elementByteStep(int32_t byteStep) {
    return static_cast<int32_t>(elementStep<T>(byteStep) * static_cast<ptrdiff_t>(sizeof(T)));
}

// Row y of an image of T elements whose rows lie `byteStep` bytes apart, the
// step taken in whole elements (elementStep).
template <class T>
inline T* elementRowAt(T* p, int32_t byteStep, int32_t y) {
    return p + static_cast<ptrdiff_t>(y) * elementStep<std::remove_const_t<T>>(byteStep);
}

// Whether a ROI is below a function's minimum width and height (1 for most):
// the size check of rule "ROI size below the minimum: BadSize".
constexpr bool badSize(RoiSize roi, int minimum = 1) { return roi.width < minimum || roi.height < minimum; }

inline bool isAligned16(const void* p) { return (reinterpret_cast<uintptr_t>(p) & 15u) == 0; }

}  // namespace vrqcc
