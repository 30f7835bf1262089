// YUV 4:4:4 to RGB: drivers and exports.
//
// | export  | vector span                              | scalar span                 |
// | C3R     |  8 floor(w/8)  truncating Q13 YUV (9339)  | rounding Q16 YUV            |
// | AC4R    | none                                     | rounding Q16 YUV            |
// | C3C4R   |  8 floor(w/8)  rounding Q12 YUV           | rounding Q16 YUV            |
// | P3C3R   | 16 floor(w/16) halved Q13 YUV             | truncating Q16 YUV (74710)  |
// | P3R     | none                                     | truncating Q16 YUV (74710)  |
//
// Steps are never tested. The planar forms test the plane pointers after the
// size; vrqiYUVToRGB_8u_P3R tests its destination planes before its source
// planes (both give NullPointer, so only the order of the reads differs).
#include "lumachroma/inverse/inverse_forms.h"
#include "lumachroma/inverse/yuv444_inverse_kernels.h"
#include "simd/dispatch.h"

using namespace vrqcc;
using namespace vrqcc::lc;
using namespace vrqcc::lc::inv;

namespace {

// Form VectorF on columns 0 .. Block floor(w/Block) - 1, ScalarF on the rest.
template <int Block, const Form& VectorF, const Form& ScalarF, class Src, class Dst>
void convert(const Src& src, const Dst& dst, RoiSize roi) {
    static_assert(VectorF.lanes == Lanes::Vector16 && ScalarF.lanes == Lanes::Scalar32);
    px::decodeImage<px::S444, px::Blocks<Block>, PerPixel<evalForm<VectorF>>, PerPixel<evalForm<ScalarF>>>(
        src, dst, roi, VRQCC_KERNEL(lc::inv::yuv444::kernel444<VectorF, Src, Dst>));
}

// One scalar form on every pixel.
template <const Form& F, class Src, class Dst>
void convertScalar(const Src& src, const Dst& dst, RoiSize roi) {
    static_assert(F.lanes == Lanes::Scalar32);
    px::decodeImage<px::S444, px::NoVector, PerPixel<evalForm<F>>, PerPixel<evalForm<F>>>(src, dst, roi, nullptr);
}

}  // namespace

extern "C" {

VRQCC_API StatusCode vrqiYUVToRGB_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                         RoiSize roiSize) {
    if (!pSrc || !pDst) return NullPointer;
    if (badSize(roiSize)) return BadSize;
    convert<8, truncatingQ13Yuv9339, roundingQ16Yuv>(YccC3Src{pSrc, srcStep}, RgbC3Dst{pDst, dstStep}, roiSize);
    return Success;
}

VRQCC_API StatusCode vrqiYUVToRGB_8u_AC4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                          RoiSize roiSize) {
    if (!pSrc || !pDst) return NullPointer;
    if (badSize(roiSize)) return BadSize;
    convertScalar<roundingQ16Yuv>(YccAC4Src{pSrc, srcStep}, RgbAC4Dst{pDst, dstStep}, roiSize);
    return Success;
}

VRQCC_API StatusCode vrqiYUVToRGB_8u_C3C4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                           RoiSize roiSize, uint8_t alpha) {
    if (!pSrc || !pDst) return NullPointer;
    if (badSize(roiSize)) return BadSize;
    convert<8, roundingQ12Yuv, roundingQ16Yuv>(YccC3Src{pSrc, srcStep}, RgbC4Dst{pDst, dstStep, {alpha}}, roiSize);
    return Success;
}

VRQCC_API StatusCode vrqiYUVToRGB_8u_P3C3R(const uint8_t* const pSrc[3], int32_t srcStep, uint8_t* pDst,
                                           int32_t dstStep, RoiSize roiSize) {
    if (!pSrc || !pDst) return NullPointer;
    if (badSize(roiSize)) return BadSize;
    if (!pSrc[0] || !pSrc[1] || !pSrc[2]) return NullPointer;
    convert<16, halvedQ13Yuv, truncatingQ16Yuv74710>(px::planesOf<const uint8_t, 3>(pSrc, srcStep),
                                                     RgbC3Dst{pDst, dstStep}, roiSize);
    return Success;
}

VRQCC_API StatusCode vrqiYUVToRGB_8u_P3R(const uint8_t* const pSrc[3], int32_t srcStep, uint8_t* const pDst[3],
                                         int32_t dstStep, RoiSize roiSize) {
    if (!pSrc || !pDst) return NullPointer;
    if (badSize(roiSize)) return BadSize;
    if (!pDst[0] || !pDst[1] || !pDst[2]) return NullPointer;
    if (!pSrc[0] || !pSrc[1] || !pSrc[2]) return NullPointer;
    convertScalar<truncatingQ16Yuv74710>(px::planesOf<const uint8_t, 3>(pSrc, srcStep),
                                         px::planesOf<uint8_t, 3>(pDst, dstStep), roiSize);
    return Success;
}

}  // extern "C"
