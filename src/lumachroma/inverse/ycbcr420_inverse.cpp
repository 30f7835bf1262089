// YCbCr 4:2:0 to RGB and BGR: the exports.
//
// | export                      | source         | output      | checks | vector span  | vector form       | scalar
// form | | YCbCr420ToBGR P3C3R         | Y, Cb, Cr      | B,G,R       | planes | 8 floor(w/8) | rounding Q12      | Q16
// BT.601  | | YCbCr420ToRGB P3C3R         | Y, Cb, Cr      | R,G,B       | planes | 8 floor(w/8) | rounding Q12      |
// Q16 BT.601  | | YCbCr420ToBGR P3C4R         | Y, Cb, Cr      | B,G,R,alpha | planes | every pixel  | biased Q12
// (4769) |             | | YCrCb420ToRGB P3C4R         | Y, Cr, Cb      | R,G,B,alpha | planes | 8 floor(w/8) | Q13
// BT.601        | Q16 BT.601  | | YCbCr420ToBGR_709CSC P3C3R  | Y, Cb, Cr      | B,G,R       | planes | 8 floor(w/8) |
// Q13 709CSC        | Q16 709CSC  | | YCbCr420ToBGR_709HDTV P3C4R | Y, Cb, Cr      | B,G,R,alpha | planes | 8
// floor(w/8) | Q13 709HDTV       | Q16 709HDTV | | YCbCr420ToBGR P2C3R, P2C4R  | Y, Cb Cr pairs | B,G,R(,a)   | pairs
// | every pixel  | biased Q12 (4769) |             | | YCbCr420ToRGB P2C3R, P2C4R  | Y, Cb Cr pairs | R,G,B(,a)   |
// pairs  | every pixel  | biased Q12 (4769) |             | | YCrCb420ToBGR P2C3R         | Y, Cr Cb pairs | B,G,R |
// pairs  | every pixel  | biased Q12 (4768) |             | | YCrCb420ToRGB P2C3R         | Y, Cr Cb pairs | R,G,B |
// pairs  | every pixel  | biased Q12 (4768) |             | | YCrCb420ToBGR P2C4R         | Y, Cr Cb pairs |
// B,G,R,alpha | size   | every pixel  | biased Q12 (4768) |             | | YCrCb420ToRGB P2C4R         | Y, Cr Cb
// pairs | R,G,B,alpha | size   | every pixel  | biased Q12 (4768) |             |
//
// Every pixel of a 2x2 granule takes the granule's Cb and Cr unchanged. Only
// whole granules are converted: an odd width or height leaves the last
// destination column or row as it was and returns OddSizeWarning. A form on
// every pixel runs its kernel over 8 floor(w/8) columns and the remaining
// granules (at most three) through the same form's lane arithmetic one
// granule at a time, with the same bytes. Steps are not checked.
//
// Order of checks, each export returning the first failure:
//   planes: plane array, steps array or destination null -> NullPointer;
//           width or height below 1 -> BadSize; plane 0, 1 or 2 null -> NullPointer.
//   pairs:  luma, chroma or destination null -> NullPointer; then the size.
//   size:   the size first, then luma, chroma or destination null.
// A null PlaneSteps array is refused with the plane array: the steps are
// read before any row is addressed, so a null array would otherwise be
// dereferenced.
#include "lumachroma/inverse/inverse_forms.h"
#include "lumachroma/inverse/ycbcr420_inverse_kernels.h"
#include "simd/dispatch.h"

using namespace vrqcc;
using namespace vrqcc::lc;
using namespace vrqcc::lc::inv;

namespace {

// The caller's planes as Y, Cb, Cr: in order, or from a Y, Cr, Cb order
// (planes 1 and 2 exchanged).
Planar420Src planesYCbCr(const uint8_t* const p[3], const int32_t step[3]) {
    return px::sampledPlanesOf<px::S420, const uint8_t>(p, step);
}
Planar420Src planesYCrCb(const uint8_t* const p[3], const int32_t step[3]) {
    return px::sampledPlanesSwapped12<px::S420, const uint8_t>(p, step);
}

// Vector form on 8 floor(w/8) columns, scalar form on the remaining granules.
template <const Form& VectorF, const Form& ScalarF, class Src, class Dst>
StatusCode twoSpans(const Src& src, const Dst& dst, RoiSize roi) {
    px::decodeImage<px::S420, px::Blocks<8>, PerPixel<evalForm<VectorF>>, PerPixel<evalForm<ScalarF>>>(
        src, dst, roi, VRQCC_KERNEL(lc::inv::ycbcr420::kernel420<VectorF, Src, Dst>));
    return px::wholeGranuleStatus<px::S420>(roi);
}

// One vector form on every pixel.
template <const Form& F, class Src, class Dst>
StatusCode everyPixel(const Src& src, const Dst& dst, RoiSize roi) {
    return twoSpans<F, F>(src, dst, roi);
}

}  // namespace

extern "C" {

// ---------------------------------------------------------------------------
// Three planes
// ---------------------------------------------------------------------------

VRQCC_API StatusCode vrqiYCbCr420ToBGR_8u_P3C3R(const uint8_t* const pSrc[3], const int32_t srcStep[3], uint8_t* pDst,
                                                int32_t dstStep, RoiSize roiSize) {
    if (!pSrc || !srcStep || !pDst) return NullPointer;
    if (badSize(roiSize)) return BadSize;
    if (!pSrc[0] || !pSrc[1] || !pSrc[2]) return NullPointer;
    return twoSpans<roundingQ12, q16Bt601>(planesYCbCr(pSrc, srcStep), BgrC3Dst{pDst, dstStep}, roiSize);
}

VRQCC_API StatusCode vrqiYCbCr420ToRGB_8u_P3C3R(const uint8_t* const pSrc[3], const int32_t srcStep[3], uint8_t* pDst,
                                                int32_t dstStep, RoiSize roiSize) {
    if (!pSrc || !srcStep || !pDst) return NullPointer;
    if (badSize(roiSize)) return BadSize;
    if (!pSrc[0] || !pSrc[1] || !pSrc[2]) return NullPointer;
    return twoSpans<roundingQ12, q16Bt601>(planesYCbCr(pSrc, srcStep), RgbC3Dst{pDst, dstStep}, roiSize);
}

VRQCC_API StatusCode vrqiYCbCr420ToBGR_8u_P3C4R(const uint8_t* const pSrc[3], const int32_t srcStep[3], uint8_t* pDst,
                                                int32_t dstStep, RoiSize roiSize, uint8_t alpha) {
    if (!pSrc || !srcStep || !pDst) return NullPointer;
    if (badSize(roiSize)) return BadSize;
    if (!pSrc[0] || !pSrc[1] || !pSrc[2]) return NullPointer;
    return everyPixel<biasedQ12_4769>(planesYCbCr(pSrc, srcStep), BgrC4Dst{pDst, dstStep, {alpha}}, roiSize);
}

VRQCC_API StatusCode vrqiYCrCb420ToRGB_8u_P3C4R(const uint8_t* const pSrc[3], const int32_t srcStep[3], uint8_t* pDst,
                                                int32_t dstStep, RoiSize roiSize, uint8_t alpha) {
    if (!pSrc || !srcStep || !pDst) return NullPointer;
    if (badSize(roiSize)) return BadSize;
    if (!pSrc[0] || !pSrc[1] || !pSrc[2]) return NullPointer;
    return twoSpans<q13Bt601, q16Bt601>(planesYCrCb(pSrc, srcStep), RgbC4Dst{pDst, dstStep, {alpha}}, roiSize);
}

VRQCC_API StatusCode vrqiYCbCr420ToBGR_709CSC_8u_P3C3R(const uint8_t* const pSrc[3], const int32_t srcStep[3],
                                                       uint8_t* pDst, int32_t dstStep, RoiSize roiSize) {
    if (!pSrc || !srcStep || !pDst) return NullPointer;
    if (badSize(roiSize)) return BadSize;
    if (!pSrc[0] || !pSrc[1] || !pSrc[2]) return NullPointer;
    return twoSpans<q13Csc709, q16Csc709>(planesYCbCr(pSrc, srcStep), BgrC3Dst{pDst, dstStep}, roiSize);
}

VRQCC_API StatusCode vrqiYCbCr420ToBGR_709HDTV_8u_P3C4R(const uint8_t* const pSrc[3], const int32_t srcStep[3],
                                                        uint8_t* pDst, int32_t dstStep, RoiSize roiSize,
                                                        uint8_t alpha) {
    if (!pSrc || !srcStep || !pDst) return NullPointer;
    if (badSize(roiSize)) return BadSize;
    if (!pSrc[0] || !pSrc[1] || !pSrc[2]) return NullPointer;
    return twoSpans<q13Hdtv709, q16Hdtv709>(planesYCbCr(pSrc, srcStep), BgrC4Dst{pDst, dstStep, {alpha}}, roiSize);
}

// ---------------------------------------------------------------------------
// Luma and interleaved Cb, Cr
// ---------------------------------------------------------------------------

VRQCC_API StatusCode vrqiYCbCr420ToBGR_8u_P2C3R(const uint8_t* pSrcY, int32_t srcYStep, const uint8_t* pSrcCbCr,
                                                int32_t srcCbCrStep, uint8_t* pDst, int32_t dstStep, RoiSize roiSize) {
    if (!pSrcY || !pSrcCbCr || !pDst) return NullPointer;
    if (badSize(roiSize)) return BadSize;
    return everyPixel<biasedQ12_4769>(TwoPlane420Src{pSrcY, srcYStep, pSrcCbCr, srcCbCrStep}, BgrC3Dst{pDst, dstStep},
                                      roiSize);
}

VRQCC_API StatusCode vrqiYCbCr420ToBGR_8u_P2C4R(const uint8_t* pSrcY, int32_t srcYStep, const uint8_t* pSrcCbCr,
                                                int32_t srcCbCrStep, uint8_t* pDst, int32_t dstStep, RoiSize roiSize,
                                                uint8_t alpha) {
    if (!pSrcY || !pSrcCbCr || !pDst) return NullPointer;
    if (badSize(roiSize)) return BadSize;
    return everyPixel<biasedQ12_4769>(TwoPlane420Src{pSrcY, srcYStep, pSrcCbCr, srcCbCrStep},
                                      BgrC4Dst{pDst, dstStep, {alpha}}, roiSize);
}

VRQCC_API StatusCode vrqiYCbCr420ToRGB_8u_P2C3R(const uint8_t* pSrcY, int32_t srcYStep, const uint8_t* pSrcCbCr,
                                                int32_t srcCbCrStep, uint8_t* pDst, int32_t dstStep, RoiSize roiSize) {
    if (!pSrcY || !pSrcCbCr || !pDst) return NullPointer;
    if (badSize(roiSize)) return BadSize;
    return everyPixel<biasedQ12_4769>(TwoPlane420Src{pSrcY, srcYStep, pSrcCbCr, srcCbCrStep}, RgbC3Dst{pDst, dstStep},
                                      roiSize);
}

VRQCC_API StatusCode vrqiYCbCr420ToRGB_8u_P2C4R(const uint8_t* pSrcY, int32_t srcYStep, const uint8_t* pSrcCbCr,
                                                int32_t srcCbCrStep, uint8_t* pDst, int32_t dstStep, RoiSize roiSize,
                                                uint8_t alpha) {
    if (!pSrcY || !pSrcCbCr || !pDst) return NullPointer;
    if (badSize(roiSize)) return BadSize;
    return everyPixel<biasedQ12_4769>(TwoPlane420Src{pSrcY, srcYStep, pSrcCbCr, srcCbCrStep},
                                      RgbC4Dst{pDst, dstStep, {alpha}}, roiSize);
}

// ---------------------------------------------------------------------------
// Luma and interleaved Cr, Cb
// ---------------------------------------------------------------------------

VRQCC_API StatusCode vrqiYCrCb420ToBGR_8u_P2C3R(const uint8_t* pSrcY, int32_t srcYStep, const uint8_t* pSrcCrCb,
                                                int32_t srcCrCbStep, uint8_t* pDst, int32_t dstStep, RoiSize roiSize) {
    if (!pSrcY || !pSrcCrCb || !pDst) return NullPointer;
    if (badSize(roiSize)) return BadSize;
    return everyPixel<biasedQ12_4768>(TwoPlane420C2FirstSrc{pSrcY, srcYStep, pSrcCrCb, srcCrCbStep},
                                      BgrC3Dst{pDst, dstStep}, roiSize);
}

// The size is tested before the pointers.
VRQCC_API StatusCode vrqiYCrCb420ToBGR_8u_P2C4R(const uint8_t* pSrcY, int32_t srcYStep, const uint8_t* pSrcCrCb,
                                                int32_t srcCrCbStep, uint8_t* pDst, int32_t dstStep, RoiSize roiSize,
                                                uint8_t alpha) {
    if (badSize(roiSize)) return BadSize;
    if (!pSrcY || !pSrcCrCb || !pDst) return NullPointer;
    return everyPixel<biasedQ12_4768>(TwoPlane420C2FirstSrc{pSrcY, srcYStep, pSrcCrCb, srcCrCbStep},
                                      BgrC4Dst{pDst, dstStep, {alpha}}, roiSize);
}

VRQCC_API StatusCode vrqiYCrCb420ToRGB_8u_P2C3R(const uint8_t* pSrcY, int32_t srcYStep, const uint8_t* pSrcCrCb,
                                                int32_t srcCrCbStep, uint8_t* pDst, int32_t dstStep, RoiSize roiSize) {
    if (!pSrcY || !pSrcCrCb || !pDst) return NullPointer;
    if (badSize(roiSize)) return BadSize;
    return everyPixel<biasedQ12_4768>(TwoPlane420C2FirstSrc{pSrcY, srcYStep, pSrcCrCb, srcCrCbStep},
                                      RgbC3Dst{pDst, dstStep}, roiSize);
}

// The size is tested before the pointers.
VRQCC_API StatusCode vrqiYCrCb420ToRGB_8u_P2C4R(const uint8_t* pSrcY, int32_t srcYStep, const uint8_t* pSrcCrCb,
                                                int32_t srcCrCbStep, uint8_t* pDst, int32_t dstStep, RoiSize roiSize,
                                                uint8_t alpha) {
    if (badSize(roiSize)) return BadSize;
    if (!pSrcY || !pSrcCrCb || !pDst) return NullPointer;
    return everyPixel<biasedQ12_4768>(TwoPlane420C2FirstSrc{pSrcY, srcYStep, pSrcCrCb, srcCrCbStep},
                                      RgbC4Dst{pDst, dstStep, {alpha}}, roiSize);
}

}  // extern "C"
