// RGB and BGR to YUV 4:2:0: the exports.
//
// | export           | source  | vector span    | vector form         | rest of the row pair |
// | RGB C3P3R, C3P3  | R,G,B   |  8 floor(w/8)  | Q14 rounded block   | Q14 scalar block     |
// | RGB P3R, P3      | planes  | 16 floor(w/16) | truncating Q16 block| truncating Q16 block |
// | BGR AC4P3R       | B,G,R,A | 16 floor(w/16) | four-channel block  | truncating Q16 block |
//
// The planar source takes the truncating Q16 block on every block, the
// 32-bit scalar arithmetic, which its kernel computes exactly over the first
// 16 floor(w/16) columns.
//
// Destinations: three planes Y, U, V, each with its step; chroma row i holds
// floor(w/2) samples of source rows 2i and 2i + 1. Only whole 2x2 blocks are
// converted: with an odd width or height the last luma column or row keeps
// its contents, and the call returns OddSizeWarning. The fourth byte of an
// AC4 source takes no part. Steps are not checked.
//
// The forms without R derive their steps from the width: 3w (packed RGB) or
// w (RGB planes), w (Y) and floor(w/2) (U, V); they convert row pair by row
// pair as their R twins do.
//
// Check order: the source pointer (plane array) and the destination plane
// array null -> NullPointer; width or height below 1 -> BadSize; source
// planes, then destination planes null -> NullPointer. The R forms then
// refuse a null steps array with NullPointer: it is read once the checks
// pass, so that no call the checks answer changes status.
#include "lumachroma/forward/yuv420_forms.h"
#include "lumachroma/forward/yuv420_kernels.h"
#include "simd/dispatch.h"

using namespace vrqcc;
using namespace vrqcc::lc;
using namespace vrqcc::lc::fwd::yuv420;

namespace {

// VectorF on columns 0 .. Block floor(w/Block) - 1 of every row pair,
// ScalarF on the remaining whole blocks.
template <int Block, class VectorF, class ScalarF, class Src>
StatusCode convert(const Src& src, const Planar420Dst& dst, RoiSize roi) {
    px::encodeImage<px::S420, px::Blocks<Block>, VectorF, ScalarF>(
        src, dst, roi, VRQCC_KERNEL(lc::fwd::yuv420::kernel420<VectorF, Src, Planar420Dst>));
    return px::wholeGranuleStatus<px::S420>(roi);
}

StatusCode convertC3(const RgbC3Src& src, const Planar420Dst& dst, RoiSize roi) {
    return convert<8, Q14RoundedBlock, Q14ScalarBlock>(src, dst, roi);
}

StatusCode convertP3(const RgbP3Src& src, const Planar420Dst& dst, RoiSize roi) {
    return convert<16, TruncatingQ16Block, TruncatingQ16Block>(src, dst, roi);
}

// The planes of a destination whose steps derive from the width.
Planar420Dst derivedPlanes(uint8_t* const p[3], int32_t width) {
    const ptrdiff_t w = width;
    return {p[0], w, p[1], w / 2, p[2], w / 2};
}

}  // namespace

extern "C" {

VRQCC_API StatusCode vrqiRGBToYUV420_8u_C3P3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3],
                                              const int32_t dstStep[3], RoiSize roiSize) {
    if (!pSrc || !pDst) return NullPointer;
    if (badSize(roiSize)) return BadSize;
    if (!pDst[0] || !pDst[1] || !pDst[2]) return NullPointer;
    if (!dstStep) return NullPointer;
    return convertC3(RgbC3Src{pSrc, srcStep}, px::sampledPlanesOf<px::S420, uint8_t>(pDst, dstStep), roiSize);
}

VRQCC_API StatusCode vrqiRGBToYUV420_8u_P3R(const uint8_t* const pSrc[3], int32_t srcStep, uint8_t* const pDst[3],
                                            const int32_t dstStep[3], RoiSize roiSize) {
    if (!pSrc || !pDst) return NullPointer;
    if (badSize(roiSize)) return BadSize;
    if (!pSrc[0] || !pSrc[1] || !pSrc[2]) return NullPointer;
    if (!pDst[0] || !pDst[1] || !pDst[2]) return NullPointer;
    if (!dstStep) return NullPointer;
    return convertP3(px::planesOf<const uint8_t, 3>(pSrc, srcStep),
                     px::sampledPlanesOf<px::S420, uint8_t>(pDst, dstStep), roiSize);
}

VRQCC_API StatusCode vrqiRGBToYUV420_8u_C3P3(const uint8_t* pSrc, uint8_t* const pDst[3], RoiSize roiSize) {
    if (!pSrc || !pDst) return NullPointer;
    if (badSize(roiSize)) return BadSize;
    if (!pDst[0] || !pDst[1] || !pDst[2]) return NullPointer;
    return convertC3(RgbC3Src{pSrc, 3 * static_cast<ptrdiff_t>(roiSize.width)}, derivedPlanes(pDst, roiSize.width),
                     roiSize);
}

VRQCC_API StatusCode vrqiRGBToYUV420_8u_P3(const uint8_t* const pSrc[3], uint8_t* const pDst[3], RoiSize roiSize) {
    if (!pSrc || !pDst) return NullPointer;
    if (badSize(roiSize)) return BadSize;
    if (!pSrc[0] || !pSrc[1] || !pSrc[2]) return NullPointer;
    if (!pDst[0] || !pDst[1] || !pDst[2]) return NullPointer;
    const ptrdiff_t w = roiSize.width;
    return convertP3(RgbP3Src{{pSrc[0], pSrc[1], pSrc[2]}, {w, w, w}}, derivedPlanes(pDst, roiSize.width), roiSize);
}

VRQCC_API StatusCode vrqiBGRToYUV420_8u_AC4P3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3],
                                               const int32_t dstStep[3], RoiSize roiSize) {
    if (!pSrc || !pDst) return NullPointer;
    if (badSize(roiSize)) return BadSize;
    if (!pDst[0] || !pDst[1] || !pDst[2]) return NullPointer;
    if (!dstStep) return NullPointer;
    return convert<16, FourChannelBlock, TruncatingQ16Block>(
        BgrAC4Src{pSrc, srcStep}, px::sampledPlanesOf<px::S420, uint8_t>(pDst, dstStep), roiSize);
}

}  // extern "C"
