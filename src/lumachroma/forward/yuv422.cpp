// RGB to YUV 4:2:2: the exports.
//
// | export        | vector span 16 floor(w/16) | whole pairs after it   | odd last pixel        |
// | C3C2R         | halved pair, rounding      | rounding Q16 pair      | rounding difference   |
// | C3P3R aligned | Q14 rounded pair           | halved pair, truncating| Q15 difference, round |
// | C3P3R         | halved pair, truncating    | truncating Q16 pair    | Q15 difference, round |
// | P3R           | widened-sample pair        | truncating Q16 pair    | Q15 difference, trunc |
//
// Destinations: three planes Y, U, V (U and V ceil(w/2) samples a row, the
// last of an odd row from its last pixel alone), each with its step, or one
// packed plane of 2w bytes a row, pairs as Y0 U Y1 V and an odd last pixel as
// its Y and U. Every pixel of the ROI is converted; steps are not checked.
//
// The forms without R derive their steps from the width: 3w (packed RGB) or
// w (RGB planes), w (Y) and ceil(w/2) (U, V), so their rows lie end to end.
// When w is even and the image holds 256 to 2^31 - 1 pixels, it is converted
// as one row of N = w h pixels: 16 floor(N/16) by C3P3R's unaligned vector
// form (whatever the alignment) or P3R's, the rest by the truncating Q16
// pair, so that pixels at row ends may take another form than row by row.
// Otherwise each row is converted as by the R twin, alignment rule included.
//
// Check order: the source pointer (plane array) and the destination
// pointer (plane array) null -> NullPointer; width or height below 1 ->
// BadSize; source planes, then destination planes null -> NullPointer. The
// R planar forms then refuse a null steps array with NullPointer: it is read
// once the checks pass, so that no call the checks answer changes status.
#include "lumachroma/forward/yuv422_forms.h"
#include "lumachroma/forward/yuv422_kernels.h"
#include "simd/dispatch.h"

using namespace vrqcc;
using namespace vrqcc::lc;
using namespace vrqcc::lc::fwd::yuv422;

namespace {

// VectorF on columns 0 .. 16 floor(w/16) - 1, ScalarF on the whole pairs after
// them, Last on an odd last pixel.
template <class VectorF, class ScalarF, LastPixelForm Last, class Src, class Dst>
void convert(const Src& src, const Dst& dst, RoiSize roi) {
    px::encodeImage<px::S422, px::Blocks<16>, VectorF, ScalarF, LastPixel<Last>>(
        src, dst, roi, VRQCC_KERNEL(lc::fwd::yuv422::kernel422<VectorF, Src, Dst>));
}

// Multiples of 16, zero and negative ones included.
bool aligned16(ptrdiff_t v) { return v % 16 == 0; }
bool aligned16(const void* p) { return isAligned16(p); }

// Packed RGB to planes: the Q14 rounded pair when the source pointer and
// step and every plane pointer and step are multiples of 16, the halved
// pair otherwise; the two give different bytes.
void convertC3P3(const RgbC3Src& src, const Planar422Dst& dst, RoiSize roi) {
    const bool aligned = aligned16(src.p) && aligned16(src.step) && aligned16(dst.y) && aligned16(dst.yStep) &&
                         aligned16(dst.c1) && aligned16(dst.c1Step) && aligned16(dst.c2) && aligned16(dst.c2Step);
    if (aligned) {
        convert<Q14RoundedPair, HalvedTruncatingPair, lastQ15Difference<true>>(src, dst, roi);
    } else {
        convert<HalvedTruncatingPair, TruncatingQ16Pair, lastQ15Difference<true>>(src, dst, roi);
    }
}

void convertP3(const RgbP3Src& src, const Planar422Dst& dst, RoiSize roi) {
    convert<WidenedSamplePair, TruncatingQ16Pair, lastQ15Difference<false>>(src, dst, roi);
}

// The planes of a destination whose steps derive from the width.
Planar422Dst derivedPlanes(uint8_t* const p[3], int32_t width) {
    const ptrdiff_t w = width, c = w / 2 + w % 2;
    return {p[0], w, p[1], c, p[2], c};
}

}  // namespace

extern "C" {

VRQCC_API StatusCode vrqiRGBToYUV422_8u_C3C2R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                              RoiSize roiSize) {
    if (!pSrc || !pDst) return NullPointer;
    if (badSize(roiSize)) return BadSize;
    convert<HalvedRoundingPair, RoundingQ16Pair, lastRoundingDifference>(RgbC3Src{pSrc, srcStep},
                                                                         Packed422Dst{pDst, dstStep}, roiSize);
    return Success;
}

VRQCC_API StatusCode vrqiRGBToYUV422_8u_C3P3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3],
                                              const int32_t dstStep[3], RoiSize roiSize) {
    if (!pSrc || !pDst) return NullPointer;
    if (badSize(roiSize)) return BadSize;
    if (!pDst[0] || !pDst[1] || !pDst[2]) return NullPointer;
    if (!dstStep) return NullPointer;
    convertC3P3(RgbC3Src{pSrc, srcStep}, px::sampledPlanesOf<px::S422, uint8_t>(pDst, dstStep), roiSize);
    return Success;
}

VRQCC_API StatusCode vrqiRGBToYUV422_8u_P3R(const uint8_t* const pSrc[3], int32_t srcStep, uint8_t* const pDst[3],
                                            const int32_t dstStep[3], RoiSize roiSize) {
    if (!pSrc || !pDst) return NullPointer;
    if (badSize(roiSize)) return BadSize;
    if (!pSrc[0] || !pSrc[1] || !pSrc[2]) return NullPointer;
    if (!pDst[0] || !pDst[1] || !pDst[2]) return NullPointer;
    if (!dstStep) return NullPointer;
    convertP3(px::planesOf<const uint8_t, 3>(pSrc, srcStep), px::sampledPlanesOf<px::S422, uint8_t>(pDst, dstStep),
              roiSize);
    return Success;
}

VRQCC_API StatusCode vrqiRGBToYUV422_8u_C3P3(const uint8_t* pSrc, uint8_t* const pDst[3], RoiSize roiSize) {
    if (!pSrc || !pDst) return NullPointer;
    if (badSize(roiSize)) return BadSize;
    if (!pDst[0] || !pDst[1] || !pDst[2]) return NullPointer;
    if (oneLongRow422(roiSize)) {
        const int32_t n = roiSize.width * roiSize.height;
        convert<HalvedTruncatingPair, TruncatingQ16Pair, lastQ15Difference<true>>(
            RgbC3Src{pSrc, 3 * static_cast<ptrdiff_t>(n)}, derivedPlanes(pDst, n), {n, 1});
    } else {
        convertC3P3(RgbC3Src{pSrc, 3 * static_cast<ptrdiff_t>(roiSize.width)}, derivedPlanes(pDst, roiSize.width),
                    roiSize);
    }
    return Success;
}

VRQCC_API StatusCode vrqiRGBToYUV422_8u_P3(const uint8_t* const pSrc[3], uint8_t* const pDst[3], RoiSize roiSize) {
    if (!pSrc || !pDst) return NullPointer;
    if (badSize(roiSize)) return BadSize;
    if (!pSrc[0] || !pSrc[1] || !pSrc[2]) return NullPointer;
    if (!pDst[0] || !pDst[1] || !pDst[2]) return NullPointer;
    // One row of n pixels, or h rows of w: the source planes' step is the row's length.
    const bool oneRow = oneLongRow422(roiSize);
    const int32_t w = oneRow ? roiSize.width * roiSize.height : roiSize.width;
    const RgbP3Src src{{pSrc[0], pSrc[1], pSrc[2]}, {w, w, w}};
    convertP3(src, derivedPlanes(pDst, w), oneRow ? RoiSize{w, 1} : roiSize);
    return Success;
}

}  // extern "C"
