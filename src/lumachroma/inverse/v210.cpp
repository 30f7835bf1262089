// The v210 readers: drivers and exports.
//
// Each row is read as floor(w/6) whole groups, by the kernel (or, with SIMD
// off, by the per-pixel arithmetic it computes exactly), then a partial group
// of the last w mod 6 pixels, from its own words only. The source step counts
// 32-bit words and the destination step 16-bit elements; rows are addressed
// in ptrdiff_t. Steps below 1 are refused, after the size.
//
// The colour readers store three 16-bit elements a pixel, elements 3x, 3x+1
// and 3x+2 of a row for column x (B, G, R in the ToBGR reader, R, G, B in the
// ToRGB one), each channel the rounded integer held to 0..1023: the 10-bit
// scale of the samples and of the gray reader's output, unscaled, so that a
// row of w pixels is 3w elements. (One 5-6-5 element a pixel, with the 10-bit
// values held to 0..31 and 0..63 unscaled, would store 65535 for all but the
// darkest pixels.)
#include <type_traits>

#include "lumachroma/inverse/v210_forms.h"
#include "lumachroma/inverse/v210_kernels.h"
#include "simd/dispatch.h"

using namespace vrqcc;
using namespace vrqcc::lc;
using namespace vrqcc::lc::v210;

namespace {

// A v210 group as the walker's granule: six pixels of one row.
using Group = px::Sampling<kGroupPixels, 1>;

using GrayRows = px::Rows<Gray16, 1>;
using ColourRows = px::Rows<Colour16, 1>;

// The first n pixels of group k: each pixel's Y field.
void grayPixels(const Words::Row& src, const GrayRows& dst, int k, int n) {
    const uint32_t* group = src.p + static_cast<ptrdiff_t>(kGroupWords) * k;
    uint16_t* out = dst[0].p + static_cast<ptrdiff_t>(kGroupPixels) * k;
    for (int i = 0; i < n; ++i) out[i] = static_cast<uint16_t>(lumaOf(group, i));
}

// The first n pixels of group k: R, G, B at the positions of Order.
template <class Order>
void colourPixels(const Words::Row& src, const ColourRows& dst, int k, int n) {
    const uint32_t* group = src.p + static_cast<ptrdiff_t>(kGroupWords) * k;
    uint16_t* out = dst[0].p + static_cast<ptrdiff_t>(3 * kGroupPixels) * k;
    for (int i = 0; i < n; ++i) {
        const Samples s = samplesOf(group, i);
        const Rgb c = colourOf(s.y, s.cb, s.cr);
        uint16_t* q = out + 3 * i;
        q[Order::c0] = hold10(c.r);
        q[Order::c1] = hold10(c.g);
        q[Order::c2] = hold10(c.b);
    }
}

template <class Dst>
using Kernel = void (*)(const Words::Row&, const px::Rows<Dst, 1>&, int);

// Whole groups by the kernel (or, without one, by Pixels, the arithmetic it
// computes), then the partial group by Pixels.
template <auto Pixels, class Dst>
void read(const Words& src, const Dst& dst, RoiSize roi, std::type_identity_t<Kernel<Dst>> kernel) {
    using Rows = px::Rows<Dst, 1>;
    px::walkGranules<Group, px::Blocks<kGroupPixels>>(
        dst, src, roi,
        [kernel](const Rows& d, const Words::Row& s, int v) {
            if (kSimd && kernel) {
                kernel(s, d, v);
            } else {
                for (int k = 0; k < v / kGroupPixels; ++k) Pixels(s, d, k, kGroupPixels);
            }
        },
        [](const Rows&, const Words::Row&, int, int) {},  // every whole group is in the vector span
        [](const Rows& d, const Words::Row& s, int k, int n) { Pixels(s, d, k, n); });
}

}  // namespace

extern "C" {

VRQCC_API StatusCode vrqiYUV422v210ToGray_709HDTV_32u16u_C3C1(const uint32_t* pSrc, int32_t srcStep, uint16_t* pDst,
                                                              int32_t dstStep, RoiSize roiSize) {
    if (!pSrc || !pDst) return NullPointer;
    if (badSize(roiSize) || srcStep < 1 || dstStep < 1) return BadSize;
    read<grayPixels>(Words{pSrc, srcStep}, Gray16{pDst, dstStep}, roiSize, VRQCC_KERNEL(lc::v210::grayKernel));
    return Success;
}

VRQCC_API StatusCode vrqiYUV422v210ToBGR_709HDTV_32u16u_C3(const uint32_t* pSrc, int32_t srcStep, uint16_t* pDst,
                                                           int32_t dstStep, RoiSize roiSize) {
    if (!pSrc || !pDst) return NullPointer;
    if (badSize(roiSize) || srcStep < 1 || dstStep < 1) return BadSize;
    read<colourPixels<px::Reversed>>(Words{pSrc, srcStep}, Colour16{pDst, dstStep}, roiSize,
                                     VRQCC_KERNEL(lc::v210::colourKernel<px::Reversed>));
    return Success;
}

VRQCC_API StatusCode vrqiYUV422v210ToRGB_709HDTV_32u16u_C3(const uint32_t* pSrc, int32_t srcStep, uint16_t* pDst,
                                                           int32_t dstStep, RoiSize roiSize) {
    if (!pSrc || !pDst) return NullPointer;
    if (badSize(roiSize) || srcStep < 1 || dstStep < 1) return BadSize;
    read<colourPixels<px::InOrder>>(Words{pSrc, srcStep}, Colour16{pDst, dstStep}, roiSize,
                                    VRQCC_KERNEL(lc::v210::colourKernel<px::InOrder>));
    return Success;
}

}  // extern "C"
