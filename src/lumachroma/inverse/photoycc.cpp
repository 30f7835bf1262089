// RGB to PhotoYCC and back: drivers and exports.
//
// | export               | vector span                     | scalar span         |
// | RGBToYCC_8u_C3R      | 8 floor(w/8)  8-bit vector form | 8-bit scalar form   |
// | RGBToYCC_8u_AC4R     | 4 floor(w/4)  8-bit vector form | 8-bit scalar form   |
// | RGBToYCC_16u_*       | 4 floor(w/4)  16u rounding      | 16u truncating      |
// | RGBToYCC_16s_*       | 4 floor(w/4)  16s rounding      | 16s truncating      |
// | RGBToYCC_32f_*       | 4 floor(w/4)  32f form          | 32f form            |
// | YCCToRGB_8u_C3R      | 8 floor(w/8)  8-bit vector form | 8-bit scalar form   |
// | YCCToRGB_8u_AC4R     | 4 floor(w/4)  8-bit vector form | 8-bit scalar form   |
// | YCCToRGB_16u_*       | 4 floor(w/4)  16u rounding      | 16u truncating      |
// | YCCToRGB_16s_*       | 4 floor(w/4)  16s form          | 16s form            |
// | YCCToRGB_32f_*       | 4 floor(w/4)  32f form          | 32f form            |
//
// Where one form converts every column, its kernel computes that form
// exactly and serves as the vector span.
//
// Steps are bytes and are never tested. The 8-bit conversions use them as
// they are; the 16-bit and single-precision ones address rows in whole
// elements (elementByteStep): a positive step that is not a whole number of
// elements is rounded down to one, and a negative one toward zero, so that
// no row lies further from row 0 than the caller's step puts it.
#include "lumachroma/inverse/photoycc_forms.h"
#include "lumachroma/inverse/photoycc_kernels.h"
#include "simd/dispatch.h"

using namespace vrqcc;
using namespace vrqcc::lc;
using namespace vrqcc::lc::ycc;

namespace {

template <class T, int N>
Src<T, N> source(const T* p, int32_t step) {
    return {p, elementByteStep<T>(step)};
}
template <class T, int N>
Dst<T, N> destination(T* p, int32_t step) {
    return {p, elementByteStep<T>(step)};
}

// RGB to PhotoYCC: VectorF on columns 0 .. Block floor(w/Block) - 1, ScalarF
// on the rest.
template <int Block, class VectorF, class ScalarF, int N, class T>
void convertToYcc(const T* pSrc, int32_t srcStep, T* pDst, int32_t dstStep, RoiSize roi) {
    px::encodeImage<px::S444, px::Blocks<Block>, VectorF, ScalarF>(
        source<T, N>(pSrc, srcStep), destination<T, N>(pDst, dstStep), roi, VRQCC_KERNEL(lc::ycc::toYcc<T, N>));
}

// PhotoYCC to RGB, likewise.
template <int Block, class VectorF, class ScalarF, int N, class T>
void convertFromYcc(const T* pSrc, int32_t srcStep, T* pDst, int32_t dstStep, RoiSize roi) {
    px::decodeImage<px::S444, px::Blocks<Block>, VectorF, ScalarF>(
        source<T, N>(pSrc, srcStep), destination<T, N>(pDst, dstStep), roi, VRQCC_KERNEL(lc::ycc::fromYcc<T, N>));
}

using Fwd8Vector = fwd::PerPixel<forwardVector8>;
using Fwd8Scalar = fwd::PerPixel<forwardScalar8>;
using Fwd16uRounding = IntForm<forwardRounding16u>;
using Fwd16uTruncating = IntForm<forwardTruncating16u>;
using Fwd16sRounding = IntForm<forwardRounding16s>;
using Fwd16sTruncating = IntForm<forwardTruncating16s>;
using Fwd32f = FloatForm<forward32f>;
using Inv8Vector = inv::PerPixel<inverseVector8>;
using Inv8Scalar = inv::PerPixel<inverseScalar8>;
using Inv16uRounding = IntForm<inverseRounding16u>;
using Inv16uTruncating = IntForm<inverseTruncating16u>;
using Inv16s = IntForm<inverse16s>;
using Inv32f = FloatForm<inverse32f>;

}  // namespace

extern "C" {

// ---------------------------------------------------------------------------
// RGB to PhotoYCC
// ---------------------------------------------------------------------------

VRQCC_API StatusCode vrqiRGBToYCC_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                         RoiSize roiSize) {
    if (!pSrc || !pDst) return NullPointer;
    if (badSize(roiSize)) return BadSize;
    convertToYcc<8, Fwd8Vector, Fwd8Scalar, 3>(pSrc, srcStep, pDst, dstStep, roiSize);
    return Success;
}

VRQCC_API StatusCode vrqiRGBToYCC_8u_AC4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                          RoiSize roiSize) {
    if (!pSrc || !pDst) return NullPointer;
    if (badSize(roiSize)) return BadSize;
    convertToYcc<4, Fwd8Vector, Fwd8Scalar, 4>(pSrc, srcStep, pDst, dstStep, roiSize);
    return Success;
}

VRQCC_API StatusCode vrqiRGBToYCC_16u_C3R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                          RoiSize roiSize) {
    if (!pSrc || !pDst) return NullPointer;
    if (badSize(roiSize)) return BadSize;
    convertToYcc<4, Fwd16uRounding, Fwd16uTruncating, 3>(pSrc, srcStep, pDst, dstStep, roiSize);
    return Success;
}

VRQCC_API StatusCode vrqiRGBToYCC_16u_AC4R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                           RoiSize roiSize) {
    if (!pSrc || !pDst) return NullPointer;
    if (badSize(roiSize)) return BadSize;
    convertToYcc<4, Fwd16uRounding, Fwd16uTruncating, 4>(pSrc, srcStep, pDst, dstStep, roiSize);
    return Success;
}

VRQCC_API StatusCode vrqiRGBToYCC_16s_C3R(const int16_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep,
                                          RoiSize roiSize) {
    if (!pSrc || !pDst) return NullPointer;
    if (badSize(roiSize)) return BadSize;
    convertToYcc<4, Fwd16sRounding, Fwd16sTruncating, 3>(pSrc, srcStep, pDst, dstStep, roiSize);
    return Success;
}

VRQCC_API StatusCode vrqiRGBToYCC_16s_AC4R(const int16_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep,
                                           RoiSize roiSize) {
    if (!pSrc || !pDst) return NullPointer;
    if (badSize(roiSize)) return BadSize;
    convertToYcc<4, Fwd16sRounding, Fwd16sTruncating, 4>(pSrc, srcStep, pDst, dstStep, roiSize);
    return Success;
}

VRQCC_API StatusCode vrqiRGBToYCC_32f_C3R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                          RoiSize roiSize) {
    if (!pSrc || !pDst) return NullPointer;
    if (badSize(roiSize)) return BadSize;
    convertToYcc<4, Fwd32f, Fwd32f, 3>(pSrc, srcStep, pDst, dstStep, roiSize);
    return Success;
}

VRQCC_API StatusCode vrqiRGBToYCC_32f_AC4R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                           RoiSize roiSize) {
    if (!pSrc || !pDst) return NullPointer;
    if (badSize(roiSize)) return BadSize;
    convertToYcc<4, Fwd32f, Fwd32f, 4>(pSrc, srcStep, pDst, dstStep, roiSize);
    return Success;
}

// ---------------------------------------------------------------------------
// PhotoYCC to RGB
// ---------------------------------------------------------------------------

VRQCC_API StatusCode vrqiYCCToRGB_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                         RoiSize roiSize) {
    if (!pSrc || !pDst) return NullPointer;
    if (badSize(roiSize)) return BadSize;
    convertFromYcc<8, Inv8Vector, Inv8Scalar, 3>(pSrc, srcStep, pDst, dstStep, roiSize);
    return Success;
}

VRQCC_API StatusCode vrqiYCCToRGB_8u_AC4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                          RoiSize roiSize) {
    if (!pSrc || !pDst) return NullPointer;
    if (badSize(roiSize)) return BadSize;
    convertFromYcc<4, Inv8Vector, Inv8Scalar, 4>(pSrc, srcStep, pDst, dstStep, roiSize);
    return Success;
}

VRQCC_API StatusCode vrqiYCCToRGB_16u_C3R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                          RoiSize roiSize) {
    if (!pSrc || !pDst) return NullPointer;
    if (badSize(roiSize)) return BadSize;
    convertFromYcc<4, Inv16uRounding, Inv16uTruncating, 3>(pSrc, srcStep, pDst, dstStep, roiSize);
    return Success;
}

VRQCC_API StatusCode vrqiYCCToRGB_16u_AC4R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                           RoiSize roiSize) {
    if (!pSrc || !pDst) return NullPointer;
    if (badSize(roiSize)) return BadSize;
    convertFromYcc<4, Inv16uRounding, Inv16uTruncating, 4>(pSrc, srcStep, pDst, dstStep, roiSize);
    return Success;
}

VRQCC_API StatusCode vrqiYCCToRGB_16s_C3R(const int16_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep,
                                          RoiSize roiSize) {
    if (!pSrc || !pDst) return NullPointer;
    if (badSize(roiSize)) return BadSize;
    convertFromYcc<4, Inv16s, Inv16s, 3>(pSrc, srcStep, pDst, dstStep, roiSize);
    return Success;
}

VRQCC_API StatusCode vrqiYCCToRGB_16s_AC4R(const int16_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep,
                                           RoiSize roiSize) {
    if (!pSrc || !pDst) return NullPointer;
    if (badSize(roiSize)) return BadSize;
    convertFromYcc<4, Inv16s, Inv16s, 4>(pSrc, srcStep, pDst, dstStep, roiSize);
    return Success;
}

VRQCC_API StatusCode vrqiYCCToRGB_32f_C3R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                          RoiSize roiSize) {
    if (!pSrc || !pDst) return NullPointer;
    if (badSize(roiSize)) return BadSize;
    convertFromYcc<4, Inv32f, Inv32f, 3>(pSrc, srcStep, pDst, dstStep, roiSize);
    return Success;
}

VRQCC_API StatusCode vrqiYCCToRGB_32f_AC4R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                           RoiSize roiSize) {
    if (!pSrc || !pDst) return NullPointer;
    if (badSize(roiSize)) return BadSize;
    convertFromYcc<4, Inv32f, Inv32f, 4>(pSrc, srcStep, pDst, dstStep, roiSize);
    return Success;
}

}  // extern "C"
