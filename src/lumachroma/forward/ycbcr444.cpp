// RGB to YCbCr 4:4:4 (BT.601 studio range): the exports.
//
// | export  | source  | destination      | vector span                      | scalar span |
// | C3R     | R,G,B   | Y,Cb,Cr          | 16 floor(w/16)  rounded Q14      | Q16         |
// | AC4R    | R,G,B,A | Y,Cb,Cr,(kept)   | 16 floor(w/16)  rounded Q14      | Q16         |
// | C3P3R   | R,G,B   | Y, Cb, Cr planes |  8 floor(w/8)   Q16 high halves  | Q16         |
// | AC4P3R  | R,G,B,A | Y, Cb, Cr planes |  8 floor(w/8)   Q16 high halves  | Q16         |
// | P3R     | planes  | Y, Cb, Cr planes |  8 floor(w/8)   Q16 high halves  | Q16         |
//
// The fourth byte of an AC4 source takes no part; the fourth byte of an AC4
// destination pixel is neither read nor written, in either span. Planes of
// one image share one step. Steps are not checked.
//
// Order of checks, each export returning the first failure:
//   C3R, AC4R:     source or destination null -> NullPointer; size -> BadSize.
//   C3P3R, AC4P3R: source, plane array or plane 0, 1, 2 null -> NullPointer;
//                  then the size.
//   P3R:           either plane array null -> NullPointer; the size; then
//                  source planes 0, 1, 2 and destination planes 0, 1, 2.
#include "lumachroma/forward/linear444_kernels.h"
#include "lumachroma/forward/ycbcr444_forms.h"
#include "simd/dispatch.h"

using namespace vrqcc;
using namespace vrqcc::lc;
using namespace vrqcc::lc::fwd;
using namespace vrqcc::lc::fwd::ycbcr444;

namespace {

// VectorF on columns 0 .. Block floor(w/Block) - 1 of every row, the Q16
// form on the rest.
template <int Block, const LinearForm& VectorF, class Src, class Dst>
StatusCode convert(const Src& src, const Dst& dst, RoiSize roi) {
    px::encodeImage<px::S444, px::Blocks<Block>, Linear<VectorF>, Linear<q16>>(
        src, dst, roi, VRQCC_KERNEL(lc::fwd::linear444<VectorF, Src, Dst>));
    return Success;
}

}  // namespace

extern "C" {

VRQCC_API StatusCode vrqiRGBToYCbCr_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                           RoiSize roiSize) {
    if (!pSrc || !pDst) return NullPointer;
    if (badSize(roiSize)) return BadSize;
    return convert<16, rounded>(RgbC3Src{pSrc, srcStep}, YccC3Dst{pDst, dstStep}, roiSize);
}

VRQCC_API StatusCode vrqiRGBToYCbCr_8u_AC4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                            RoiSize roiSize) {
    if (!pSrc || !pDst) return NullPointer;
    if (badSize(roiSize)) return BadSize;
    return convert<16, rounded>(RgbAC4Src{pSrc, srcStep}, YccAC4Dst{pDst, dstStep}, roiSize);
}

VRQCC_API StatusCode vrqiRGBToYCbCr_8u_C3P3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3],
                                             int32_t dstStep, RoiSize roiSize) {
    if (!pSrc || !pDst || !pDst[0] || !pDst[1] || !pDst[2]) return NullPointer;
    if (badSize(roiSize)) return BadSize;
    return convert<8, highHalves>(RgbC3Src{pSrc, srcStep}, px::planesOf<uint8_t, 3>(pDst, dstStep), roiSize);
}

VRQCC_API StatusCode vrqiRGBToYCbCr_8u_AC4P3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3],
                                              int32_t dstStep, RoiSize roiSize) {
    if (!pSrc || !pDst || !pDst[0] || !pDst[1] || !pDst[2]) return NullPointer;
    if (badSize(roiSize)) return BadSize;
    return convert<8, highHalves>(RgbAC4Src{pSrc, srcStep}, px::planesOf<uint8_t, 3>(pDst, dstStep), roiSize);
}

VRQCC_API StatusCode vrqiRGBToYCbCr_8u_P3R(const uint8_t* const pSrc[3], int32_t srcStep, uint8_t* const pDst[3],
                                           int32_t dstStep, RoiSize roiSize) {
    if (!pSrc || !pDst) return NullPointer;
    if (badSize(roiSize)) return BadSize;
    if (!pSrc[0] || !pSrc[1] || !pSrc[2]) return NullPointer;
    if (!pDst[0] || !pDst[1] || !pDst[2]) return NullPointer;
    return convert<8, highHalves>(px::planesOf<const uint8_t, 3>(pSrc, srcStep),
                                  px::planesOf<uint8_t, 3>(pDst, dstStep), roiSize);
}

}  // extern "C"
