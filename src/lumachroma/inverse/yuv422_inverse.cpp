// YUV 4:2:2 to RGB: the exports.
//
// | export       | vector span                     | pairs after it     | odd last pixel            |
// | C2C3R        | 16 floor(w/16) halved Q13 YUV   | rounding Q16 YUV   | rounding Q16 YUV          |
// | P3R, P3      | 16 floor(w/16) halved Q13 YUV   | truncating Q16 YUV | truncating scalar Q13 YUV |
// | P3C3R, P3C3  | 16 floor(w/16) halved Q13 YUV   | truncating Q16 YUV | truncating Q16 YUV        |
// | P3AC4R       |  4 floor(w/4) rounding Q13 YUV  | truncating Q16 YUV | truncating Q16 YUV        |
//
// Pixels 2k and 2k + 1 take the U and V of pair k unchanged. Sources: three
// planes Y, U, V (U and V ceil(w/2) samples a row, the last of an odd row
// serving its last pixel alone), each with its step, or one packed plane of
// 2w bytes a row, pairs as Y0 U Y1 V. An odd packed row ends with a half
// group, the last pixel's Y and a U; its V is the previous pair's. A row of
// one pixel has one chroma byte c, which serves as both U and V, through the
// truncating Q16 YUV form. P3AC4R writes 0 into every fourth byte. Every
// pixel of the ROI is converted; steps are not checked.
//
// The forms without R derive their steps from the width: w (Y), ceil(w/2)
// (U, V), w per plane (P3) or 3w (P3C3), so their rows lie end to end. When
// w is even and the image holds 256 to 2^31 - 1 pixels it is converted as
// one row of N = w h pixels: 16 floor(N/16) by the halved Q13 YUV form, the
// rest by the truncating Q16 YUV form, so that pixels at row ends may take
// another form than row by row. Otherwise each row is converted as by the R
// twin.
//
// Check order: the source plane array and the destination pointer (plane
// array) null -> NullPointer; width or height below 1 -> BadSize; source
// planes, then destination planes null -> NullPointer. The R planar forms
// then refuse a null steps array with NullPointer: it is read once the
// checks pass, so that no call the checks answer changes status.
#include "lumachroma/inverse/inverse_forms.h"
#include "lumachroma/inverse/yuv422_inverse_kernels.h"
#include "simd/dispatch.h"

using namespace vrqcc;
using namespace vrqcc::lc;
using namespace vrqcc::lc::inv;

namespace {

// The walker's hook for the last pixel of an odd row (granule k, n == 1):
// the pixel with the chroma samples it takes through form F, or, in a row of
// one pixel (k == 0), through OnePixel.
template <const Form& F, const Form& OnePixel = F>
struct OddPixel {
    template <class S, class SubRow, class Rows>
    static void decode(const SubRow& s, const Rows& f, int k, int /*n*/) {
        const px::Granule<px::S422> g = lastPixel422(s, k);
        const Triple t = eval(k == 0 ? OnePixel : F, g.y[0], g.c1, g.c2);
        f[0].store(S::kH * k, {t.c0, t.c1, t.c2, 0});
    }
};

// VectorF on columns 0 .. Block floor(w/Block) - 1, ScalarF on the pairs
// after them, Odd on an odd last pixel.
template <int Block, const Form& VectorF, const Form& ScalarF, class Odd, class Src, class Dst>
void convert(const Src& src, const Dst& dst, RoiSize roi) {
    static_assert(VectorF.lanes == Lanes::Vector16 && ScalarF.lanes == Lanes::Scalar32);
    px::decodeImage<px::S422, px::Blocks<Block>, PerPixel<evalForm<VectorF>>, PerPixel<evalForm<ScalarF>>, Odd>(
        src, dst, roi, VRQCC_KERNEL(lc::inv::yuv422::kernel422<VectorF, Src, Dst>));
}

template <class Dst>
void convertP3R(const Planar422Src& src, const Dst& dst, RoiSize roi) {
    convert<16, halvedQ13Yuv, truncatingQ16Yuv, OddPixel<truncatingScalarQ13Yuv>>(src, dst, roi);
}
template <class Dst>
void convertP3C3R(const Planar422Src& src, const Dst& dst, RoiSize roi) {
    convert<16, halvedQ13Yuv, truncatingQ16Yuv, OddPixel<truncatingQ16Yuv>>(src, dst, roi);
}

// The source planes whose steps derive from the width.
Planar422Src derivedPlanes(const uint8_t* const p[3], int32_t width) {
    const ptrdiff_t w = width, c = w / 2 + w % 2;
    return {p[0], w, p[1], c, p[2], c};
}

// The width of the rows the forms without R convert: one row of w h pixels,
// or the image's own.
int32_t rowWidth(RoiSize roi) { return oneLongRow422(roi) ? roi.width * roi.height : roi.width; }
RoiSize rows(RoiSize roi) { return oneLongRow422(roi) ? RoiSize{roi.width * roi.height, 1} : roi; }

}  // namespace

extern "C" {

VRQCC_API StatusCode vrqiYUV422ToRGB_8u_C2C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                              RoiSize roiSize) {
    if (!pSrc || !pDst) return NullPointer;
    if (badSize(roiSize)) return BadSize;
    convert<16, halvedQ13Yuv, roundingQ16Yuv, OddPixel<roundingQ16Yuv, truncatingQ16Yuv>>(
        Packed422Src{pSrc, srcStep}, RgbC3Dst{pDst, dstStep}, roiSize);
    return Success;
}

VRQCC_API StatusCode vrqiYUV422ToRGB_8u_P3R(const uint8_t* const pSrc[3], const int32_t srcStep[3],
                                            uint8_t* const pDst[3], int32_t dstStep, RoiSize roiSize) {
    if (!pSrc || !pDst) return NullPointer;
    if (badSize(roiSize)) return BadSize;
    if (!pSrc[0] || !pSrc[1] || !pSrc[2]) return NullPointer;
    if (!pDst[0] || !pDst[1] || !pDst[2]) return NullPointer;
    if (!srcStep) return NullPointer;
    convertP3R(px::sampledPlanesOf<px::S422, const uint8_t>(pSrc, srcStep), px::planesOf<uint8_t, 3>(pDst, dstStep),
               roiSize);
    return Success;
}

VRQCC_API StatusCode vrqiYUV422ToRGB_8u_P3(const uint8_t* const pSrc[3], uint8_t* const pDst[3], RoiSize roiSize) {
    if (!pSrc || !pDst) return NullPointer;
    if (badSize(roiSize)) return BadSize;
    if (!pSrc[0] || !pSrc[1] || !pSrc[2]) return NullPointer;
    if (!pDst[0] || !pDst[1] || !pDst[2]) return NullPointer;
    const int32_t w = rowWidth(roiSize);
    convertP3R(derivedPlanes(pSrc, w), RgbP3Dst{{pDst[0], pDst[1], pDst[2]}, {w, w, w}}, rows(roiSize));
    return Success;
}

VRQCC_API StatusCode vrqiYUV422ToRGB_8u_P3C3R(const uint8_t* const pSrc[3], const int32_t srcStep[3], uint8_t* pDst,
                                              int32_t dstStep, RoiSize roiSize) {
    if (!pSrc || !pDst) return NullPointer;
    if (badSize(roiSize)) return BadSize;
    if (!pSrc[0] || !pSrc[1] || !pSrc[2]) return NullPointer;
    if (!srcStep) return NullPointer;
    convertP3C3R(px::sampledPlanesOf<px::S422, const uint8_t>(pSrc, srcStep), RgbC3Dst{pDst, dstStep}, roiSize);
    return Success;
}

VRQCC_API StatusCode vrqiYUV422ToRGB_8u_P3C3(const uint8_t* const pSrc[3], uint8_t* pDst, RoiSize roiSize) {
    if (!pSrc || !pDst) return NullPointer;
    if (badSize(roiSize)) return BadSize;
    if (!pSrc[0] || !pSrc[1] || !pSrc[2]) return NullPointer;
    const int32_t w = rowWidth(roiSize);
    convertP3C3R(derivedPlanes(pSrc, w), RgbC3Dst{pDst, 3 * static_cast<ptrdiff_t>(w)}, rows(roiSize));
    return Success;
}

VRQCC_API StatusCode vrqiYUV422ToRGB_8u_P3AC4R(const uint8_t* const pSrc[3], const int32_t srcStep[3], uint8_t* pDst,
                                               int32_t dstStep, RoiSize roiSize) {
    if (!pSrc || !pDst) return NullPointer;
    if (badSize(roiSize)) return BadSize;
    if (!pSrc[0] || !pSrc[1] || !pSrc[2]) return NullPointer;
    if (!srcStep) return NullPointer;
    convert<4, roundingQ13Yuv, truncatingQ16Yuv, OddPixel<truncatingQ16Yuv>>(
        px::sampledPlanesOf<px::S422, const uint8_t>(pSrc, srcStep), RgbC4Dst{pDst, dstStep, {0}}, roiSize);
    return Success;
}

}  // extern "C"
