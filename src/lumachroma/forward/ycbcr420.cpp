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
#include "lumachroma/forward/ycbcr420_forms.h"
#include "lumachroma/forward/ycbcr420_kernels.h"
#include "lumachroma/rowpair.h"

using namespace vrqcc::lc;
using namespace vrqcc::lc::ycbcr420;

namespace {

// Y, Cb, Cr planes in the caller's order (Y, Cb, Cr), or from a caller's
// Y, Cr, Cb order (planes 1 and 2 exchanged).
PlanesOut planesYCbCr(uint8_t* const p[3], const int32_t step[3]) {
    return {p[0], step[0], p[1], step[1], p[2], step[2]};
}
PlanesOut planesYCrCb(uint8_t* const p[3], const int32_t step[3]) {
    return {p[0], step[0], p[2], step[2], p[1], step[1]};
}

using Rounding1056 = RoundingForm<1056>;
using Rounding1026 = RoundingForm<1026>;

}  // namespace

extern "C" {

VRQCC_API StatusCode vrqiBGRToYCbCr420_8u_C3P3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3],
                                                const int32_t dstStep[3], RoiSize roiSize) {
    if (!pSrc || !pDst || !dstStep || !pDst[0] || !pDst[1] || !pDst[2]) return NullPointer;
    if (roiSize.width < 2 || roiSize.height < 2) return BadSize;
    return encodeRowPairs420<wholeBlocks<8>, Rounding1056, kernel420<Rounding1056, BgrC3, PlanesOut::Row>, ScalarForm>(
        BgrC3{pSrc}, srcStep, planesYCbCr(pDst, dstStep), roiSize);
}

VRQCC_API StatusCode vrqiBGRToYCrCb420_8u_C3P3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3],
                                                const int32_t dstStep[3], RoiSize roiSize) {
    if (!pSrc || !pDst || !dstStep || !pDst[0] || !pDst[1] || !pDst[2]) return NullPointer;
    if (roiSize.width < 2 || roiSize.height < 2) return BadSize;
    return encodeRowPairs420<wholeBlocks<8>, Rounding1056, kernel420<Rounding1056, BgrC3, PlanesOut::Row>, ScalarForm>(
        BgrC3{pSrc}, srcStep, planesYCrCb(pDst, dstStep), roiSize);
}

VRQCC_API StatusCode vrqiBGRToYCbCr420_8u_AC4P3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3],
                                                 const int32_t dstStep[3], RoiSize roiSize) {
    if (!pSrc || !pDst || !dstStep || !pDst[0] || !pDst[1] || !pDst[2]) return NullPointer;
    if (roiSize.width < 2 || roiSize.height < 2) return BadSize;
    return encodeRowPairs420<wholeBlocks<4>, TruncatingForm, kernel420<TruncatingForm, BgrC4, PlanesOut::Row>,
                             ScalarForm>(BgrC4{pSrc}, srcStep, planesYCbCr(pDst, dstStep), roiSize);
}

VRQCC_API StatusCode vrqiBGRToYCrCb420_8u_AC4P3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3],
                                                 const int32_t dstStep[3], RoiSize roiSize) {
    if (!pSrc || !pDst || !dstStep || !pDst[0] || !pDst[1] || !pDst[2]) return NullPointer;
    if (roiSize.width < 2 || roiSize.height < 2) return BadSize;
    return encodeRowPairs420<wholeBlocks<4>, TruncatingForm, kernel420<TruncatingForm, BgrC4, PlanesOut::Row>,
                             ScalarForm>(BgrC4{pSrc}, srcStep, planesYCrCb(pDst, dstStep), roiSize);
}

// No Y, Cb, Cr twin is exported; the kernel is the R,G,B twin of the one above.
VRQCC_API StatusCode vrqiRGBToYCrCb420_8u_AC4P3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3],
                                                 const int32_t dstStep[3], RoiSize roiSize) {
    if (!pSrc || !pDst || !dstStep || !pDst[0] || !pDst[1] || !pDst[2]) return NullPointer;
    if (roiSize.width < 2 || roiSize.height < 2) return BadSize;
    return encodeRowPairs420<wholeBlocks<4>, TruncatingForm, kernel420<TruncatingForm, RgbC4, PlanesOut::Row>,
                             ScalarForm>(RgbC4{pSrc}, srcStep, planesYCrCb(pDst, dstStep), roiSize);
}

// The size is tested before the plane pointers.
VRQCC_API StatusCode vrqiRGBToYCbCr420_8u_C3P3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3],
                                                const int32_t dstStep[3], RoiSize roiSize) {
    if (!pSrc || !pDst || !dstStep) return NullPointer;
    if (roiSize.width < 1 || roiSize.height < 1) return BadSize;
    if (!pDst[0] || !pDst[1] || !pDst[2]) return NullPointer;
    return encodeRowPairs420<wholeBlocks<8>, Rounding1026, kernel420<Rounding1026, RgbC3, PlanesOut::Row>, ScalarForm>(
        RgbC3{pSrc}, srcStep, planesYCbCr(pDst, dstStep), roiSize);
}

VRQCC_API StatusCode vrqiBGRToYCbCr420_8u_C3P2R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDstY, int32_t dstYStep,
                                                uint8_t* pDstCbCr, int32_t dstCbCrStep, RoiSize roiSize) {
    if (!pDstY || !pDstCbCr || !pSrc) return NullPointer;
    if (roiSize.width < 1 || roiSize.height < 1) return BadSize;
    return encodeRowPairs420<wholeBlocks<8>, Rounding1026, kernel420<Rounding1026, BgrC3, TwoPlaneOut::Row>,
                             ScalarForm>(BgrC3{pSrc}, srcStep, TwoPlaneOut{pDstY, dstYStep, pDstCbCr, dstCbCrStep},
                                         roiSize);
}

VRQCC_API StatusCode vrqiBGRToYCbCr420_8u_AC4P2R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDstY, int32_t dstYStep,
                                                 uint8_t* pDstCbCr, int32_t dstCbCrStep, RoiSize roiSize) {
    if (!pDstY || !pDstCbCr || !pSrc) return NullPointer;
    if (roiSize.width < 1 || roiSize.height < 1) return BadSize;
    return encodeRowPairs420<wholeBlocks<8>, Rounding1026, kernel420<Rounding1026, BgrC4, TwoPlaneOut::Row>,
                             ScalarForm>(BgrC4{pSrc}, srcStep, TwoPlaneOut{pDstY, dstYStep, pDstCbCr, dstCbCrStep},
                                         roiSize);
}

VRQCC_API StatusCode vrqiRGBToYCbCr420_8u_C3P2R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDstY, int32_t dstYStep,
                                                uint8_t* pDstCbCr, int32_t dstCbCrStep, RoiSize roiSize) {
    if (!pDstY || !pDstCbCr || !pSrc) return NullPointer;
    if (roiSize.width < 1 || roiSize.height < 1) return BadSize;
    return encodeRowPairs420<wholeBlocks<8>, Rounding1026, kernel420<Rounding1026, RgbC3, TwoPlaneOut::Row>,
                             ScalarForm>(RgbC3{pSrc}, srcStep, TwoPlaneOut{pDstY, dstYStep, pDstCbCr, dstCbCrStep},
                                         roiSize);
}

VRQCC_API StatusCode vrqiRGBToYCbCr420_8u_C4P2R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDstY, int32_t dstYStep,
                                                uint8_t* pDstCbCr, int32_t dstCbCrStep, RoiSize roiSize) {
    if (!pDstY || !pDstCbCr || !pSrc) return NullPointer;
    if (roiSize.width < 1 || roiSize.height < 1) return BadSize;
    return encodeRowPairs420<wholeBlocks<8>, Rounding1026, kernel420<Rounding1026, RgbC4, TwoPlaneOut::Row>,
                             ScalarForm>(RgbC4{pSrc}, srcStep, TwoPlaneOut{pDstY, dstYStep, pDstCbCr, dstCbCrStep},
                                         roiSize);
}

}  // extern "C"
