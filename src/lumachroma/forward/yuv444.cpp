// RGB to YUV 4:4:4: the exports.
//
// | export      | vector span                           | scalar span           |
// | C3R         | 16 floor(w/16) truncating high halves | truncating difference |
// | AC4R        |  8 floor(w/8)  rounding difference    | rounding difference   |
// | C3P3R       |  8 floor(w/8)  truncating high halves | truncating difference |
// | P3R         | 16 floor(w/16) truncating high halves | direct matrix         |
// | AC4P4R      |  8 floor(w/8)  halved                 | rounding difference   |
//
// AC4R takes the rounding difference on every pixel; its kernel computes that
// 32-bit arithmetic exactly. Steps are never tested.
#include "lumachroma/forward/linear444_kernels.h"
#include "lumachroma/forward/yuv444_forms.h"
#include "lumachroma/forward/yuv444_kernels.h"
#include "simd/dispatch.h"

using namespace vrqcc;
using namespace vrqcc::lc;
using namespace vrqcc::lc::fwd;
using namespace vrqcc::lc::fwd::yuv444;

namespace {

// Linear forms (as data): VectorF on columns 0 .. Block floor(w/Block) - 1,
// ScalarF on the rest.
template <int Block, const LinearForm& VectorF, const LinearForm& ScalarF, class Src, class Dst>
void convertLinear(const Src& src, const Dst& dst, RoiSize roi) {
    px::encodeImage<px::S444, px::Blocks<Block>, Linear<VectorF>, Linear<ScalarF>>(
        src, dst, roi, VRQCC_KERNEL(lc::fwd::linear444<VectorF, Src, Dst>));
}

// Two-stage forms: VectorF on the vector span by its own kernel, ScalarF on
// the rest.
template <int Block, Form VectorF, Form ScalarF, class Src, class Dst>
void convertTwoStage(const Src& src, const Dst& dst, RoiSize roi) {
    px::encodeImage<px::S444, px::Blocks<Block>, PerPixel<VectorF>, PerPixel<ScalarF>>(
        src, dst, roi, VRQCC_KERNEL(lc::fwd::yuv444::kernel444<VectorF, Src, Dst>));
}

// The truncating high halves on the vector span, a scalar form on the rest.
template <int Block, Form ScalarF, class Src, class Dst>
void convertHighHalves(const Src& src, const Dst& dst, RoiSize roi) {
    using Scalar = PerPixel<ScalarF>;
    px::encodeImage<px::S444, px::Blocks<Block>, Linear<truncatingHighHalves>, Scalar>(
        src, dst, roi, VRQCC_KERNEL(lc::fwd::linear444<truncatingHighHalves, Src, Dst>));
}

}  // namespace

extern "C" {

VRQCC_API StatusCode vrqiRGBToYUV_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                         RoiSize roiSize) {
    if (!pSrc || !pDst) return NullPointer;
    if (badSize(roiSize)) return BadSize;
    convertHighHalves<16, truncatingDifference>(RgbC3Src{pSrc, srcStep}, YccC3Dst{pDst, dstStep}, roiSize);
    return Success;
}

VRQCC_API StatusCode vrqiRGBToYUV_8u_AC4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                          RoiSize roiSize) {
    if (!pSrc || !pDst) return NullPointer;
    if (badSize(roiSize)) return BadSize;
    convertTwoStage<8, roundingDifference, roundingDifference>(RgbAC4Src{pSrc, srcStep}, YccAC4Dst{pDst, dstStep},
                                                               roiSize);
    return Success;
}

VRQCC_API StatusCode vrqiRGBToYUV_8u_C3P3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3],
                                           int32_t dstStep, RoiSize roiSize) {
    if (!pSrc || !pDst) return NullPointer;
    if (badSize(roiSize)) return BadSize;
    if (!pDst[0] || !pDst[1] || !pDst[2]) return NullPointer;
    convertHighHalves<8, truncatingDifference>(RgbC3Src{pSrc, srcStep}, px::planesOf<uint8_t, 3>(pDst, dstStep),
                                               roiSize);
    return Success;
}

VRQCC_API StatusCode vrqiRGBToYUV_8u_P3R(const uint8_t* const pSrc[3], int32_t srcStep, uint8_t* const pDst[3],
                                         int32_t dstStep, RoiSize roiSize) {
    if (!pSrc || !pDst) return NullPointer;
    if (badSize(roiSize)) return BadSize;
    if (!pSrc[0] || !pSrc[1] || !pSrc[2]) return NullPointer;
    if (!pDst[0] || !pDst[1] || !pDst[2]) return NullPointer;
    convertLinear<16, truncatingHighHalves, directMatrix>(px::planesOf<const uint8_t, 3>(pSrc, srcStep),
                                                          px::planesOf<uint8_t, 3>(pDst, dstStep), roiSize);
    return Success;
}

VRQCC_API StatusCode vrqiRGBToYUV_8u_AC4P4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[4],
                                            int32_t dstStep, RoiSize roiSize) {
    if (!pSrc || !pDst) return NullPointer;
    if (badSize(roiSize)) return BadSize;
    if (!pDst[0] || !pDst[1] || !pDst[2] || !pDst[3]) return NullPointer;
    convertTwoStage<8, halved, roundingDifference>(RgbaC4Src{pSrc, srcStep}, px::planesOf<uint8_t, 4>(pDst, dstStep),
                                                   roiSize);
    return Success;
}

}  // extern "C"
