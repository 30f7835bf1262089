// RGB and BGR to YCbCr 4:2:0 (BT.601 studio range): the exports.
//
// | export                | source     | output    | min | vector span      | vector form    | scalar |
// | BGRToYCbCr420 C3P3R   | B,G,R      | Y, Cb, Cr |  2  |  8 floor(w/8)    | rounding, 1056 | Q16    |
// | BGRToYCrCb420 C3P3R   | B,G,R      | Y, Cr, Cb |  2  |  8 floor(w/8)    | rounding, 1056 | Q16    |
// | BGRToYCbCr420 AC4P3R  | B,G,R,A    | Y, Cb, Cr |  2  |  4 floor(w/4)    | truncating     | Q16    |
// | BGRToYCrCb420 AC4P3R  | B,G,R,A    | Y, Cr, Cb |  2  |  4 floor(w/4)    | truncating     | Q16    |
// | RGBToYCrCb420 AC4P3R  | R,G,B,A    | Y, Cr, Cb |  2  |  4 floor(w/4)    | truncating     | Q16    |
// | RGBToYCbCr420 C3P3R   | R,G,B      | Y, Cb, Cr |  1  |  8 floor(w/8)    | rounding, 1026 | Q16    |
// | BGRToYCbCr420 C3P2R   | B,G,R      | Y, CbCr   |  1  |  8 floor(w/8)    | rounding, 1026 | Q16    |
// | BGRToYCbCr420 AC4P2R  | B,G,R,A    | Y, CbCr   |  1  |  8 floor(w/8)    | rounding, 1026 | Q16    |
// | RGBToYCbCr420 C3P2R   | R,G,B      | Y, CbCr   |  1  |  8 floor(w/8)    | rounding, 1026 | Q16    |
// | RGBToYCbCr420 C4P2R   | R,G,B,X    | Y, CbCr   |  1  |  8 floor(w/8)    | rounding, 1026 | Q16    |
//
// Only whole 2x2 granules are converted; an odd width or height leaves the
// last luma column or row as it was and returns OddSizeWarning. The Y, Cr,
// Cb forms run their Y, Cb, Cr twin's kernel with the caller's chroma planes
// (and steps) exchanged. Steps are not checked.
//
// A null PlaneSteps array is refused with NullPointer together with the plane
// array: the steps are read before any row is addressed, so a null array
// would otherwise be dereferenced.
//
// The C4 source of RGBToYCbCr420 C4P2R is read as AC4: its fourth byte takes
// no part.
#include "lumachroma/forward/ycbcr420_forms.h"
#include "lumachroma/forward/ycbcr420_kernels.h"
#include "simd/dispatch.h"

using namespace vrqcc;
using namespace vrqcc::lc;
using namespace vrqcc::lc::fwd;
using namespace vrqcc::lc::fwd::ycbcr420;

namespace {

// The vector form on Block floor(w/Block) columns of every row pair, the Q16
// form on the remaining whole granules.
template <const LinearForm& VectorForm, int Block, class Src, class Dst>
StatusCode convert(const Src& src, const Dst& dst, RoiSize roi) {
    px::encodeImage<px::S420, px::Blocks<Block>, Linear<VectorForm>, Linear<q16Form>>(
        src, dst, roi, VRQCC_KERNEL(lc::fwd::ycbcr420::kernel420<VectorForm, Src, Dst>));
    return px::wholeGranuleStatus<px::S420>(roi);
}

Planar420Dst planesYCbCr(uint8_t* const p[3], const int32_t step[3]) {
    return px::sampledPlanesOf<px::S420, uint8_t>(p, step);
}
Planar420Dst planesYCrCb(uint8_t* const p[3], const int32_t step[3]) {
    return px::sampledPlanesSwapped12<px::S420, uint8_t>(p, step);
}

}  // namespace

extern "C" {

VRQCC_API StatusCode vrqiBGRToYCbCr420_8u_C3P3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3],
                                                const int32_t dstStep[3], RoiSize roiSize) {
    if (!pSrc || !pDst || !dstStep || !pDst[0] || !pDst[1] || !pDst[2]) return NullPointer;
    if (badSize(roiSize, 2)) return BadSize;
    return convert<rounding1056, 8>(BgrC3Src{pSrc, srcStep}, planesYCbCr(pDst, dstStep), roiSize);
}

VRQCC_API StatusCode vrqiBGRToYCrCb420_8u_C3P3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3],
                                                const int32_t dstStep[3], RoiSize roiSize) {
    if (!pSrc || !pDst || !dstStep || !pDst[0] || !pDst[1] || !pDst[2]) return NullPointer;
    if (badSize(roiSize, 2)) return BadSize;
    return convert<rounding1056, 8>(BgrC3Src{pSrc, srcStep}, planesYCrCb(pDst, dstStep), roiSize);
}

VRQCC_API StatusCode vrqiBGRToYCbCr420_8u_AC4P3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3],
                                                 const int32_t dstStep[3], RoiSize roiSize) {
    if (!pSrc || !pDst || !dstStep || !pDst[0] || !pDst[1] || !pDst[2]) return NullPointer;
    if (badSize(roiSize, 2)) return BadSize;
    return convert<truncatingForm, 4>(BgrAC4Src{pSrc, srcStep}, planesYCbCr(pDst, dstStep), roiSize);
}

VRQCC_API StatusCode vrqiBGRToYCrCb420_8u_AC4P3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3],
                                                 const int32_t dstStep[3], RoiSize roiSize) {
    if (!pSrc || !pDst || !dstStep || !pDst[0] || !pDst[1] || !pDst[2]) return NullPointer;
    if (badSize(roiSize, 2)) return BadSize;
    return convert<truncatingForm, 4>(BgrAC4Src{pSrc, srcStep}, planesYCrCb(pDst, dstStep), roiSize);
}

// No Y, Cb, Cr twin is exported; the kernel is the R,G,B twin of the one above.
VRQCC_API StatusCode vrqiRGBToYCrCb420_8u_AC4P3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3],
                                                 const int32_t dstStep[3], RoiSize roiSize) {
    if (!pSrc || !pDst || !dstStep || !pDst[0] || !pDst[1] || !pDst[2]) return NullPointer;
    if (badSize(roiSize, 2)) return BadSize;
    return convert<truncatingForm, 4>(RgbAC4Src{pSrc, srcStep}, planesYCrCb(pDst, dstStep), roiSize);
}

// The size is tested before the plane pointers.
VRQCC_API StatusCode vrqiRGBToYCbCr420_8u_C3P3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3],
                                                const int32_t dstStep[3], RoiSize roiSize) {
    if (!pSrc || !pDst || !dstStep) return NullPointer;
    if (badSize(roiSize)) return BadSize;
    if (!pDst[0] || !pDst[1] || !pDst[2]) return NullPointer;
    return convert<rounding1026, 8>(RgbC3Src{pSrc, srcStep}, planesYCbCr(pDst, dstStep), roiSize);
}

VRQCC_API StatusCode vrqiBGRToYCbCr420_8u_C3P2R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDstY, int32_t dstYStep,
                                                uint8_t* pDstCbCr, int32_t dstCbCrStep, RoiSize roiSize) {
    if (!pDstY || !pDstCbCr || !pSrc) return NullPointer;
    if (badSize(roiSize)) return BadSize;
    return convert<rounding1026, 8>(BgrC3Src{pSrc, srcStep}, TwoPlane420Dst{pDstY, dstYStep, pDstCbCr, dstCbCrStep},
                                    roiSize);
}

VRQCC_API StatusCode vrqiBGRToYCbCr420_8u_AC4P2R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDstY, int32_t dstYStep,
                                                 uint8_t* pDstCbCr, int32_t dstCbCrStep, RoiSize roiSize) {
    if (!pDstY || !pDstCbCr || !pSrc) return NullPointer;
    if (badSize(roiSize)) return BadSize;
    return convert<rounding1026, 8>(BgrAC4Src{pSrc, srcStep}, TwoPlane420Dst{pDstY, dstYStep, pDstCbCr, dstCbCrStep},
                                    roiSize);
}

VRQCC_API StatusCode vrqiRGBToYCbCr420_8u_C3P2R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDstY, int32_t dstYStep,
                                                uint8_t* pDstCbCr, int32_t dstCbCrStep, RoiSize roiSize) {
    if (!pDstY || !pDstCbCr || !pSrc) return NullPointer;
    if (badSize(roiSize)) return BadSize;
    return convert<rounding1026, 8>(RgbC3Src{pSrc, srcStep}, TwoPlane420Dst{pDstY, dstYStep, pDstCbCr, dstCbCrStep},
                                    roiSize);
}

VRQCC_API StatusCode vrqiRGBToYCbCr420_8u_C4P2R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDstY, int32_t dstYStep,
                                                uint8_t* pDstCbCr, int32_t dstCbCrStep, RoiSize roiSize) {
    if (!pDstY || !pDstCbCr || !pSrc) return NullPointer;
    if (badSize(roiSize)) return BadSize;
    return convert<rounding1026, 8>(RgbAC4Src{pSrc, srcStep}, TwoPlane420Dst{pDstY, dstYStep, pDstCbCr, dstCbCrStep},
                                    roiSize);
}

}  // extern "C"
