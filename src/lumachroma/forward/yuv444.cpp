// RGB to YUV 4:4:4: drivers and exports.
//
// | export      | vector span      | scalar span |
// | C3R         | 16 floor(w/16) D | B           |
// | AC4R        |  8 floor(w/8)  A | A           |   (form A throughout; its
//                                                 kernel computes it exactly)
// | C3P3R       |  8 floor(w/8)  D | B           |
// | P3R         | 16 floor(w/16) D | C           |
// | AC4P4R      |  8 floor(w/8)  E | A           |
#include "lumachroma/forward/yuv444_forms.h"
#include "lumachroma/forward/yuv444_kernels.h"

using namespace vrqcc::lc;
using namespace vrqcc::lc::yuv444;

extern "C" {

VRQCC_API StatusCode vrqiRGBToYUV_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                         int32_t dstStep, RoiSize roiSize) {
    if (!pSrc || !pDst) return NullPointer;
    if (roiSize.width < 1 || roiSize.height < 1) return BadSize;
    convertRows444<16, formD, kernelD_C3C3, formB>(InterleavedSrc<3>{pSrc}, srcStep,
                                                  InterleavedDst<3>{pDst}, dstStep, roiSize);
    return Success;
}

VRQCC_API StatusCode vrqiRGBToYUV_8u_AC4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                          int32_t dstStep, RoiSize roiSize) {
    if (!pSrc || !pDst) return NullPointer;
    if (roiSize.width < 1 || roiSize.height < 1) return BadSize;
    convertRows444<8, formA, kernelA_AC4AC4, formA>(InterleavedSrc<4>{pSrc}, srcStep, InterleavedDst<4>{pDst},
                                                  dstStep, roiSize);
    return Success;
}

VRQCC_API StatusCode vrqiRGBToYUV_8u_C3P3R(const uint8_t* pSrc, int32_t srcStep,
                                           uint8_t* const pDst[3], int32_t dstStep,
                                           RoiSize roiSize) {
    if (!pSrc || !pDst) return NullPointer;
    if (roiSize.width < 1 || roiSize.height < 1) return BadSize;
    if (!pDst[0] || !pDst[1] || !pDst[2]) return NullPointer;
    convertRows444<8, formD, kernelD_C3P3, formB>(InterleavedSrc<3>{pSrc}, srcStep,
                                                 PlanarDst3{pDst[0], pDst[1], pDst[2]}, dstStep, roiSize);
    return Success;
}

VRQCC_API StatusCode vrqiRGBToYUV_8u_P3R(const uint8_t* const pSrc[3], int32_t srcStep,
                                         uint8_t* const pDst[3], int32_t dstStep, RoiSize roiSize) {
    if (!pSrc || !pDst) return NullPointer;
    if (roiSize.width < 1 || roiSize.height < 1) return BadSize;
    if (!pSrc[0] || !pSrc[1] || !pSrc[2]) return NullPointer;
    if (!pDst[0] || !pDst[1] || !pDst[2]) return NullPointer;
    convertRows444<16, formD, kernelD_P3P3, formC>(PlanarSrc3{pSrc[0], pSrc[1], pSrc[2]}, srcStep,
                                                  PlanarDst3{pDst[0], pDst[1], pDst[2]}, dstStep, roiSize);
    return Success;
}

VRQCC_API StatusCode vrqiRGBToYUV_8u_AC4P4R(const uint8_t* pSrc, int32_t srcStep,
                                            uint8_t* const pDst[4], int32_t dstStep,
                                            RoiSize roiSize) {
    if (!pSrc || !pDst) return NullPointer;
    if (roiSize.width < 1 || roiSize.height < 1) return BadSize;
    if (!pDst[0] || !pDst[1] || !pDst[2] || !pDst[3]) return NullPointer;
    convertRows444<8, formE, kernelE_AC4P4, formA>(InterleavedSrc<4>{pSrc}, srcStep,
                                                  PlanarDst4{pDst[0], pDst[1], pDst[2], pDst[3]}, dstStep,
                                                  roiSize);
    return Success;
}

}  // extern "C"
