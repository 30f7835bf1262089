// Gray to RGB: the row driver and the exports.
//
// Every destination pixel at column x receives the source sample at column x
// in R, G and B, unchanged, and for C1C4R the alpha value, bit for bit, in
// its fourth sample. The kernel expands the first 4 floor(w/4) pixels of a
// row and the driver the last w mod 4, one at a time. Steps are bytes for
// every sample type, so 16u and 32f rows may lie at any byte: samples move
// through byte copies outside the kernels and through unaligned loads and
// stores inside them. Nothing streams past the caches, so nothing needs a
// fence before another thread reads the image. Steps are never tested.
#include <cstring>

#include "lumachroma/forward/gray_to_rgb_kernels.h"
#include "simd/dispatch.h"

using namespace vrqcc;
using namespace vrqcc::lc::fwd::gray;

namespace {

// Pixel x of a row: the gray sample in samples 0..2 and, for four samples a
// pixel, the alpha value in sample 3.
template <class T, int N>
void expandPixel(const typename GraySrc<T>::Row& s, const typename ExpandedDst<T, N>::Row& d, int x) {
    auto* in = reinterpret_cast<const unsigned char*>(s.p[0]) + sizeof(T) * static_cast<ptrdiff_t>(x);
    auto* out = reinterpret_cast<unsigned char*>(d.p) + N * sizeof(T) * static_cast<ptrdiff_t>(x);
    for (int c = 0; c < 3; ++c) std::memcpy(out + c * sizeof(T), in, sizeof(T));
    if constexpr (N == 4) std::memcpy(out + 3 * sizeof(T), &d.alpha.value, sizeof(T));
}

// Pixels 0 .. 4 floor(w/4) - 1 by the kernel (with SIMD off, pixel by pixel,
// the same copies), the rest pixel by pixel.
template <class T, int N>
void ExpandRows(const T* pSrc, int32_t srcStep, T* pDst, int32_t dstStep, RoiSize roi, T alpha) {
    using Src = GraySrc<T>;
    using Dst = ExpandedDst<T, N>;
    Dst dst{pDst, dstStep};
    if constexpr (N == 4) dst.alpha.value = alpha;
    const auto pixels = [](const typename Src::Row& s, const typename Dst::Row& d, int x0, int x1) {
        for (int x = x0; x < x1; ++x) expandPixel<T, N>(s, d, x);
    };
    using Kernel = void (*)(const typename Src::Row&, const typename Dst::Row&, int);
    const Kernel kernel = VRQCC_KERNEL(lc::fwd::gray::expandGray<T, N>);
    px::walkGranules<px::S444, px::Blocks<4>>(
        dst, Src{{pSrc}, {srcStep}}, roi,
        [&](const px::Rows<Dst, 1>& d, const typename Src::Row& s, int v) {
            if (kSimd && kernel) {
                kernel(s, d[0], v);
            } else {
                pixels(s, d[0], 0, v);
            }
        },
        [&](const px::Rows<Dst, 1>& d, const typename Src::Row& s, int x0, int x1) { pixels(s, d[0], x0, x1); },
        [](const auto&, const auto&, int, int) {});
}

}  // namespace

extern "C" {

VRQCC_API StatusCode vrqiGrayToRGB_8u_C1C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                            RoiSize roiSize) {
    if (!pSrc || !pDst) return NullPointer;
    if (badSize(roiSize)) return BadSize;
    ExpandRows<uint8_t, 3>(pSrc, srcStep, pDst, dstStep, roiSize, 0);
    return Success;
}

VRQCC_API StatusCode vrqiGrayToRGB_8u_C1C4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                            RoiSize roiSize, uint8_t alpha) {
    if (!pSrc || !pDst) return NullPointer;
    if (badSize(roiSize)) return BadSize;
    ExpandRows<uint8_t, 4>(pSrc, srcStep, pDst, dstStep, roiSize, alpha);
    return Success;
}

VRQCC_API StatusCode vrqiGrayToRGB_16u_C1C3R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                             RoiSize roiSize) {
    if (!pSrc || !pDst) return NullPointer;
    if (badSize(roiSize)) return BadSize;
    ExpandRows<uint16_t, 3>(pSrc, srcStep, pDst, dstStep, roiSize, 0);
    return Success;
}

VRQCC_API StatusCode vrqiGrayToRGB_16u_C1C4R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                             RoiSize roiSize, uint16_t alpha) {
    if (!pSrc || !pDst) return NullPointer;
    if (badSize(roiSize)) return BadSize;
    ExpandRows<uint16_t, 4>(pSrc, srcStep, pDst, dstStep, roiSize, alpha);
    return Success;
}

VRQCC_API StatusCode vrqiGrayToRGB_32f_C1C3R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                             RoiSize roiSize) {
    if (!pSrc || !pDst) return NullPointer;
    if (badSize(roiSize)) return BadSize;
    ExpandRows<float, 3>(pSrc, srcStep, pDst, dstStep, roiSize, 0.0f);
    return Success;
}

VRQCC_API StatusCode vrqiGrayToRGB_32f_C1C4R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                             RoiSize roiSize, float alpha) {
    if (!pSrc || !pDst) return NullPointer;
    if (badSize(roiSize)) return BadSize;
    ExpandRows<float, 4>(pSrc, srcStep, pDst, dstStep, roiSize, alpha);
    return Success;
}

}  // extern "C"
