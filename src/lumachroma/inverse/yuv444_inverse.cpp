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
#include "lumachroma/inverse/inverse_layouts.h"
#include "lumachroma/inverse/yuv444_inverse_kernels.h"

using namespace vrqcc::lc::inv;
using namespace vrqcc::lc::inv::yuv444;

extern "C" {

VRQCC_API StatusCode vrqiYUVToRGB_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                         RoiSize roiSize) {
    if (!pSrc || !pDst) return NullPointer;
    if (roiSize.width < 1 || roiSize.height < 1) return BadSize;
    convertRows444<8, truncatingQ13Yuv9339, kernelC3C3, roundingQ16Yuv>(PackedYccSrc<3>{pSrc}, srcStep,
                                                                       RgbDstC3<>{pDst}, dstStep, roiSize);
    return Success;
}

VRQCC_API StatusCode vrqiYUVToRGB_8u_AC4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                          RoiSize roiSize) {
    if (!pSrc || !pDst) return NullPointer;
    if (roiSize.width < 1 || roiSize.height < 1) return BadSize;
    convertRowsScalar<roundingQ16Yuv>(PackedYccSrc<4>{pSrc}, srcStep, RgbDstAC4<>{pDst}, dstStep, roiSize);
    return Success;
}

VRQCC_API StatusCode vrqiYUVToRGB_8u_C3C4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                           RoiSize roiSize, uint8_t alpha) {
    if (!pSrc || !pDst) return NullPointer;
    if (roiSize.width < 1 || roiSize.height < 1) return BadSize;
    convertRows444<8, roundingQ12Yuv, kernelC3C4, roundingQ16Yuv>(PackedYccSrc<3>{pSrc}, srcStep,
                                                                 RgbDstC4<>{pDst, alpha}, dstStep, roiSize);
    return Success;
}

VRQCC_API StatusCode vrqiYUVToRGB_8u_P3C3R(const uint8_t* const pSrc[3], int32_t srcStep, uint8_t* pDst,
                                           int32_t dstStep, RoiSize roiSize) {
    if (!pSrc || !pDst) return NullPointer;
    if (roiSize.width < 1 || roiSize.height < 1) return BadSize;
    if (!pSrc[0] || !pSrc[1] || !pSrc[2]) return NullPointer;
    convertRows444<16, halvedQ13Yuv, kernelP3C3, truncatingQ16Yuv74710>(
        PlanarYccSrc{pSrc[0], pSrc[1], pSrc[2]}, srcStep, RgbDstC3<>{pDst}, dstStep, roiSize);
    return Success;
}

VRQCC_API StatusCode vrqiYUVToRGB_8u_P3R(const uint8_t* const pSrc[3], int32_t srcStep, uint8_t* const pDst[3],
                                         int32_t dstStep, RoiSize roiSize) {
    if (!pSrc || !pDst) return NullPointer;
    if (roiSize.width < 1 || roiSize.height < 1) return BadSize;
    if (!pDst[0] || !pDst[1] || !pDst[2]) return NullPointer;
    if (!pSrc[0] || !pSrc[1] || !pSrc[2]) return NullPointer;
    convertRowsScalar<truncatingQ16Yuv74710>(PlanarYccSrc{pSrc[0], pSrc[1], pSrc[2]}, srcStep,
                                             RgbDstP3{pDst[0], pDst[1], pDst[2]}, dstStep, roiSize);
    return Success;
}

}  // extern "C"
