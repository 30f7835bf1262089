// YCbCr 4:4:4 to RGB and BGR: the exports.
//
// | export            | source      | destination  | checks | vector span, form        | scalar span, form  |
// | ToRGB C3R         | Y,Cb,Cr     | R,G,B        | B      | 8 floor(w/8) rounding Q12 | Q16 BT.601 (76282) |
// | ToRGB AC4R        | Y,Cb,Cr,(x) | R,G,B,(kept) | B      | every column: truncating Q16 BT.601            |
// | ToRGB P3C3R       | planes      | R,G,B        | A      | 8 floor(w/8) rounding Q12 | Q16 BT.601 (76282) |
// | ToRGB P3C4R       | planes      | R,G,B,alpha  | C      | 8 floor(w/8) Q13 BT.601   | Q16 BT.601 (76282) |
// | ToRGB P3R         | planes      | planes       | D      | 4 floor(w/4) truncating   | Q16 BT.601         |
// |                   |             |              |        |   Q13 (9536)              |                    |
// | ToBGR P3C3R       | planes      | B,G,R        | A      | 8 floor(w/8) rounding Q12 | Q16 BT.601 (76282) |
// | ToBGR P3C4R       | planes      | B,G,R,alpha  | A      | every column: Q13 BT.601                       |
// | ToBGR_709CSC P3C3R| planes      | B,G,R        | A      | every column: Q13 709CSC                       |
// | ToBGR_709CSC P3C4R| planes      | B,G,R,alpha  | A      | every column: Q13 709CSC, subtracted G         |
//
// A vector form on every column runs its kernel over 8 floor(w/8) columns
// and the remaining ones through the same form's lane arithmetic one pixel
// at a time, with the same bytes; AC4R's 32-bit form runs its kernel, which
// computes that arithmetic exactly, over 16 floor(w/16) columns and the
// scalar code on the rest. The AC4 source's fourth byte is never read and
// the AC4 destination's is neither read nor written. Planes of one image
// share one step. Steps are not checked.
//
// Order of checks, each export returning the first failure:
//   A: plane array or destination null -> NullPointer; source plane 0, 1 or 2
//      null -> NullPointer; width or height below 1 -> BadSize.
//   B: source or destination null -> NullPointer; the size -> BadSize.
//   C: plane array or destination null; the size; source plane 0, 1 or 2 null.
//   D: either plane array null; the size; destination plane 0, 1 or 2 null;
//      source plane 0, 1 or 2 null.
#include "lumachroma/inverse/inverse_forms.h"
#include "lumachroma/inverse/ycbcr444_inverse_kernels.h"
#include "simd/dispatch.h"

using namespace vrqcc;
using namespace vrqcc::lc;
using namespace vrqcc::lc::inv;

namespace {

// VectorF on columns 0 .. Block floor(w/Block) - 1 of every row, ScalarF on
// the rest.
template <int Block, const Form& VectorF, const Form& ScalarF, class Src, class Dst>
StatusCode convert(const Src& src, const Dst& dst, RoiSize roi) {
    static_assert(VectorF.lanes == Lanes::Vector16);
    px::decodeImage<px::S444, px::Blocks<Block>, PerPixel<evalForm<VectorF>>, PerPixel<evalForm<ScalarF>>>(
        src, dst, roi, VRQCC_KERNEL(lc::inv::ycbcr444::kernel444<VectorF, Src, Dst>));
    return Success;
}

// One vector form on every column.
template <const Form& F, class Src, class Dst>
StatusCode everyColumn(const Src& src, const Dst& dst, RoiSize roi) {
    return convert<8, F, F>(src, dst, roi);
}

// One 32-bit scalar form on every column: its kernel computes it exactly
// over 16 floor(w/16) columns, the scalar code the rest.
template <const Form& F, class Src, class Dst>
StatusCode scalarEveryColumn(const Src& src, const Dst& dst, RoiSize roi) {
    static_assert(F.lanes == Lanes::Scalar32);
    px::decodeImage<px::S444, px::Blocks<16>, PerPixel<evalForm<F>>, PerPixel<evalForm<F>>>(
        src, dst, roi, VRQCC_KERNEL(lc::inv::ycbcr444::kernel444<F, Src, Dst>));
    return Success;
}

YccP3Src planes(const uint8_t* const p[3], int32_t step) { return px::planesOf<const uint8_t, 3>(p, step); }

}  // namespace

extern "C" {

VRQCC_API StatusCode vrqiYCbCrToRGB_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                           RoiSize roiSize) {
    if (!pSrc || !pDst) return NullPointer;
    if (badSize(roiSize)) return BadSize;
    return convert<8, roundingQ12, q16Bt601_76282>(YccC3Src{pSrc, srcStep}, RgbC3Dst{pDst, dstStep}, roiSize);
}

VRQCC_API StatusCode vrqiYCbCrToRGB_8u_AC4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                            RoiSize roiSize) {
    if (!pSrc || !pDst) return NullPointer;
    if (badSize(roiSize)) return BadSize;
    return scalarEveryColumn<truncatingQ16Bt601>(YccAC4Src{pSrc, srcStep}, RgbAC4Dst{pDst, dstStep}, roiSize);
}

VRQCC_API StatusCode vrqiYCbCrToRGB_8u_P3C3R(const uint8_t* const pSrc[3], int32_t srcStep, uint8_t* pDst,
                                             int32_t dstStep, RoiSize roiSize) {
    if (!pSrc || !pDst) return NullPointer;
    if (!pSrc[0] || !pSrc[1] || !pSrc[2]) return NullPointer;
    if (badSize(roiSize)) return BadSize;
    return convert<8, roundingQ12, q16Bt601_76282>(planes(pSrc, srcStep), RgbC3Dst{pDst, dstStep}, roiSize);
}

VRQCC_API StatusCode vrqiYCbCrToRGB_8u_P3C4R(const uint8_t* const pSrc[3], int32_t srcStep, uint8_t* pDst,
                                             int32_t dstStep, RoiSize roiSize, uint8_t alpha) {
    if (!pSrc || !pDst) return NullPointer;
    if (badSize(roiSize)) return BadSize;
    if (!pSrc[0] || !pSrc[1] || !pSrc[2]) return NullPointer;
    return convert<8, q13Bt601, q16Bt601_76282>(planes(pSrc, srcStep), RgbC4Dst{pDst, dstStep, {alpha}}, roiSize);
}

VRQCC_API StatusCode vrqiYCbCrToRGB_8u_P3R(const uint8_t* const pSrc[3], int32_t srcStep, uint8_t* const pDst[3],
                                           int32_t dstStep, RoiSize roiSize) {
    if (!pSrc || !pDst) return NullPointer;
    if (badSize(roiSize)) return BadSize;
    if (!pDst[0] || !pDst[1] || !pDst[2]) return NullPointer;
    if (!pSrc[0] || !pSrc[1] || !pSrc[2]) return NullPointer;
    return convert<4, truncatingQ13_9536, q16Bt601>(planes(pSrc, srcStep), px::planesOf<uint8_t, 3>(pDst, dstStep),
                                                    roiSize);
}

VRQCC_API StatusCode vrqiYCbCrToBGR_8u_P3C3R(const uint8_t* const pSrc[3], int32_t srcStep, uint8_t* pDst,
                                             int32_t dstStep, RoiSize roiSize) {
    if (!pSrc || !pDst) return NullPointer;
    if (!pSrc[0] || !pSrc[1] || !pSrc[2]) return NullPointer;
    if (badSize(roiSize)) return BadSize;
    return convert<8, roundingQ12, q16Bt601_76282>(planes(pSrc, srcStep), BgrC3Dst{pDst, dstStep}, roiSize);
}

VRQCC_API StatusCode vrqiYCbCrToBGR_8u_P3C4R(const uint8_t* const pSrc[3], int32_t srcStep, uint8_t* pDst,
                                             int32_t dstStep, RoiSize roiSize, uint8_t alpha) {
    if (!pSrc || !pDst) return NullPointer;
    if (!pSrc[0] || !pSrc[1] || !pSrc[2]) return NullPointer;
    if (badSize(roiSize)) return BadSize;
    return everyColumn<q13Bt601>(planes(pSrc, srcStep), BgrC4Dst{pDst, dstStep, {alpha}}, roiSize);
}

VRQCC_API StatusCode vrqiYCbCrToBGR_709CSC_8u_P3C3R(const uint8_t* const pSrc[3], int32_t srcStep, uint8_t* pDst,
                                                    int32_t dstStep, RoiSize roiSize) {
    if (!pSrc || !pDst) return NullPointer;
    if (!pSrc[0] || !pSrc[1] || !pSrc[2]) return NullPointer;
    if (badSize(roiSize)) return BadSize;
    return everyColumn<q13Csc709>(planes(pSrc, srcStep), BgrC3Dst{pDst, dstStep}, roiSize);
}

VRQCC_API StatusCode vrqiYCbCrToBGR_709CSC_8u_P3C4R(const uint8_t* const pSrc[3], int32_t srcStep, uint8_t* pDst,
                                                    int32_t dstStep, RoiSize roiSize, uint8_t alpha) {
    if (!pSrc || !pDst) return NullPointer;
    if (!pSrc[0] || !pSrc[1] || !pSrc[2]) return NullPointer;
    if (badSize(roiSize)) return BadSize;
    return everyColumn<q13Csc709SubtractedG>(planes(pSrc, srcStep), BgrC4Dst{pDst, dstStep, {alpha}}, roiSize);
}

}  // extern "C"
