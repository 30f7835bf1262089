// YUV 4:2:0 to RGB and BGR: the exports.
//
// | export              | destination   | vector span  | vector form             | rest of the row pair |
// | RGB P3R, P3         | planes R,G,B  | every pixel  | truncating Q16 YUV      |                      |
// | RGB P3C3R, P3C3     | R,G,B         | every pixel  | halved Q13 YUV          |                      |
// | RGB P3AC4R          | R,G,B,0       | 4 floor(w/4) | rounding Q13 YUV        | rounding Q16 YUV     |
// | BGR P3C3R           | B,G,R         | every pixel  | halved Q13 YUV (9339)   |                      |
//
// Sources: three planes Y, U, V, each with its step; chroma row j serves
// rows 2j and 2j + 1, and every pixel of a 2x2 block takes the block's U and
// V unchanged. Only whole blocks are converted: with an odd width or height
// the last destination column or row keeps its contents and the call
// returns OddSizeWarning; no more than floor(w/2) chroma samples of rows
// 0 .. floor(h/2) - 1 are read. A form on every pixel runs its kernel over
// 8 floor(w/8) columns and the remaining blocks (at most three) through the
// same form's lane arithmetic one block at a time, with the same bytes.
// P3AC4R writes 0 into every fourth byte. Steps are not checked.
//
// The forms without R derive their steps from the width: w (Y), floor(w/2)
// (U, V), w per plane (P3) or 3w (P3C3); they convert row pair by row pair
// as their R twins do.
//
// Check order: the source plane array and the destination pointer (plane
// array) null -> NullPointer; width or height below 1 (below 2 for the BGR
// form) -> BadSize; source planes, then destination planes null ->
// NullPointer. The R forms then refuse a null steps array with NullPointer:
// it is read once the checks pass, so that no call the checks answer changes
// status.
#include "lumachroma/inverse/inverse_forms.h"
#include "lumachroma/inverse/ycbcr420_inverse_kernels.h"
#include "simd/dispatch.h"

using namespace vrqcc;
using namespace vrqcc::lc;
using namespace vrqcc::lc::inv;

namespace {

// VectorF on columns 0 .. Block floor(w/Block) - 1 of every row pair, ScalarF
// on the remaining whole blocks.
template <int Block, const Form& VectorF, const Form& ScalarF, class Dst>
StatusCode convert(const Planar420Src& src, const Dst& dst, RoiSize roi) {
    px::decodeImage<px::S420, px::Blocks<Block>, PerPixel<evalForm<VectorF>>, PerPixel<evalForm<ScalarF>>>(
        src, dst, roi, VRQCC_KERNEL(lc::inv::ycbcr420::kernel420<VectorF, Planar420Src, Dst>));
    return px::wholeGranuleStatus<px::S420>(roi);
}

// One form on every pixel.
template <const Form& F, class Dst>
StatusCode everyPixel(const Planar420Src& src, const Dst& dst, RoiSize roi) {
    return convert<8, F, F>(src, dst, roi);
}

// The truncating Q16 YUV form on every pixel: the 32-bit scalar arithmetic,
// which the kernel computes exactly over the first 8 floor(w/8) columns.
StatusCode toPlanes(const Planar420Src& src, const RgbP3Dst& dst, RoiSize roi) {
    return everyPixel<truncatingQ16Yuv>(src, dst, roi);
}

// The source planes whose steps derive from the width.
Planar420Src derivedPlanes(const uint8_t* const p[3], int32_t width) {
    const ptrdiff_t w = width;
    return {p[0], w, p[1], w / 2, p[2], w / 2};
}

}  // namespace

extern "C" {

VRQCC_API StatusCode vrqiYUV420ToRGB_8u_P3R(const uint8_t* const pSrc[3], const int32_t srcStep[3],
                                            uint8_t* const pDst[3], int32_t dstStep, RoiSize roiSize) {
    if (!pSrc || !pDst) return NullPointer;
    if (badSize(roiSize)) return BadSize;
    if (!pSrc[0] || !pSrc[1] || !pSrc[2]) return NullPointer;
    if (!pDst[0] || !pDst[1] || !pDst[2]) return NullPointer;
    if (!srcStep) return NullPointer;
    return toPlanes(px::sampledPlanesOf<px::S420, const uint8_t>(pSrc, srcStep),
                    px::planesOf<uint8_t, 3>(pDst, dstStep), roiSize);
}

VRQCC_API StatusCode vrqiYUV420ToRGB_8u_P3(const uint8_t* const pSrc[3], uint8_t* const pDst[3], RoiSize roiSize) {
    if (!pSrc || !pDst) return NullPointer;
    if (badSize(roiSize)) return BadSize;
    if (!pSrc[0] || !pSrc[1] || !pSrc[2]) return NullPointer;
    if (!pDst[0] || !pDst[1] || !pDst[2]) return NullPointer;
    const ptrdiff_t w = roiSize.width;
    return toPlanes(derivedPlanes(pSrc, roiSize.width), RgbP3Dst{{pDst[0], pDst[1], pDst[2]}, {w, w, w}}, roiSize);
}

VRQCC_API StatusCode vrqiYUV420ToRGB_8u_P3C3R(const uint8_t* const pSrc[3], const int32_t srcStep[3], uint8_t* pDst,
                                              int32_t dstStep, RoiSize roiSize) {
    if (!pSrc || !pDst) return NullPointer;
    if (badSize(roiSize)) return BadSize;
    if (!pSrc[0] || !pSrc[1] || !pSrc[2]) return NullPointer;
    if (!srcStep) return NullPointer;
    return everyPixel<halvedQ13Yuv>(px::sampledPlanesOf<px::S420, const uint8_t>(pSrc, srcStep),
                                    RgbC3Dst{pDst, dstStep}, roiSize);
}

VRQCC_API StatusCode vrqiYUV420ToRGB_8u_P3C3(const uint8_t* const pSrc[3], uint8_t* pDst, RoiSize roiSize) {
    if (!pSrc || !pDst) return NullPointer;
    if (badSize(roiSize)) return BadSize;
    if (!pSrc[0] || !pSrc[1] || !pSrc[2]) return NullPointer;
    return everyPixel<halvedQ13Yuv>(derivedPlanes(pSrc, roiSize.width),
                                    RgbC3Dst{pDst, 3 * static_cast<ptrdiff_t>(roiSize.width)}, roiSize);
}

VRQCC_API StatusCode vrqiYUV420ToRGB_8u_P3AC4R(const uint8_t* const pSrc[3], const int32_t srcStep[3], uint8_t* pDst,
                                               int32_t dstStep, RoiSize roiSize) {
    if (!pSrc || !pDst) return NullPointer;
    if (badSize(roiSize)) return BadSize;
    if (!pSrc[0] || !pSrc[1] || !pSrc[2]) return NullPointer;
    if (!srcStep) return NullPointer;
    return convert<4, roundingQ13Yuv, roundingQ16Yuv>(px::sampledPlanesOf<px::S420, const uint8_t>(pSrc, srcStep),
                                                      RgbC4Dst{pDst, dstStep, {0}}, roiSize);
}

VRQCC_API StatusCode vrqiYUV420ToBGR_8u_P3C3R(const uint8_t* const pSrc[3], const int32_t srcStep[3], uint8_t* pDst,
                                              int32_t dstStep, RoiSize roiSize) {
    if (!pSrc || !pDst) return NullPointer;
    if (badSize(roiSize, 2)) return BadSize;
    if (!pSrc[0] || !pSrc[1] || !pSrc[2]) return NullPointer;
    if (!srcStep) return NullPointer;
    return everyPixel<halvedQ13Yuv9339>(px::sampledPlanesOf<px::S420, const uint8_t>(pSrc, srcStep),
                                        BgrC3Dst{pDst, dstStep}, roiSize);
}

}  // extern "C"
