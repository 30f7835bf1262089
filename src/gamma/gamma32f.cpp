// Gamma correction of 32f images: the 12 exports.
//
// Checks, in order: the value range (EmptyValueRange before everything
// else), the pointers (a plane array, then its planes, source before
// destination), the size, then the source step and the destination step
// (BadStep below 1).
//
// The powers are raised in blocks of at most 384 values, by one call of
// PowConst32f on a block buffer of the stack, in place; its warnings (for
// values of the linear branch, which may be negative) are ignored.
//   C3, P3: each row (3 w samples; a plane's row, w) gets d = s - low from
//           SubtractConst32f into the destination row, which is then worked
//           on alone: blocks of 384 samples, and AddConst32f adds low back.
//           A zero low makes both plain copies: a -0 sample stays -0.
//   AC4:    each row in blocks of 128 pixels (384 samples of three
//           channels); every pixel's d is taken from the source again for
//           its result, and the fourth sample is neither read nor written.
// Rows are addressed by byte steps and may start at any address; their
// samples are read and written through byte copies.
#include <algorithm>

#include "entry/arith32f.h"
#include "gamma/gamma32f_forms.h"
#include "gamma/gamma32f_kernels.h"
#include "gamma/gamma_lookup.h"
#include "gamma/pow.h"
#include "simd/dispatch.h"

using namespace vrqcc;
using namespace vrqcc::gamma;

namespace {

constexpr int32_t kBlock = 384;
// Rows longer than this many samples (3 w of a very wide C3 image) are
// taken in pieces, each a whole number of blocks.
constexpr int64_t kPiece = int64_t{kBlock} << 21;

// n samples of one row: src and dst may be the same row.
template <Direction D, Precision P>
void convertRun(const uint8_t* src, uint8_t* dst, int32_t n, const GammaRange& g) {
    using C = Curve<D, P>;
    float* row = reinterpret_cast<float*>(dst);
    SubtractConst32f(reinterpret_cast<const float*>(src), g.low, row, n);
    for (int32_t b = 0; b < n; b += kBlock) {
        const int32_t m = std::min(kBlock, n - b);
        float buf[kBlock];
        uint8_t* block = dst + 4 * static_cast<ptrdiff_t>(b);
        // In single precision the first 4 floor(m / 4) samples go through
        // the kernels, the rest through the forms; the same operations.
        int32_t v = 0;
        using Inputs = void (*)(const uint8_t*, float*, int32_t, float);
        using Results = void (*)(uint8_t*, const float*, int32_t, float, float);
        Inputs inputs = nullptr;
        Results results = nullptr;
        if constexpr (P == Precision::Single) {
            inputs = VRQCC_KERNEL(gamma::gammaInputs<D>);
            results = VRQCC_KERNEL(gamma::gammaResults<D>);
            if (inputs) v = 4 * (m / 4);
        }
        if (inputs) inputs(block, buf, v, g.r);
        for (int32_t i = v; i < m; ++i) buf[i] = C::powerInput(sampleAt<float>(block, i), g);
        PowConst32f(buf, C::exponent(), buf, m);
        if (results) results(block, buf, v, g.r, g.w);
        for (int32_t i = v; i < m; ++i) setSample<float>(block, i, C::relative(sampleAt<float>(block, i), buf[i], g));
    }
    AddConst32f(row, g.low, row, n);
}

template <Direction D, Precision P>
void convertRows(const uint8_t* src, int32_t srcStep, uint8_t* dst, int32_t dstStep, int32_t height, int64_t n,
                 const GammaRange& g) {
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* s = rowAt(src, srcStep, y);
        uint8_t* d = rowAt(dst, dstStep, y);
        for (int64_t i = 0; i < n; i += kPiece)
            convertRun<D, P>(s + 4 * i, d + 4 * i, static_cast<int32_t>(std::min(kPiece, n - i)), g);
    }
}

template <Direction D, Precision P>
void convertAC4(const uint8_t* src, int32_t srcStep, uint8_t* dst, int32_t dstStep, RoiSize roi, const GammaRange& g) {
    using C = Curve<D, P>;
    constexpr int32_t kPixels = kBlock / 3;
    for (int32_t y = 0; y < roi.height; ++y) {
        const uint8_t* s = rowAt(src, srcStep, y);
        uint8_t* d = rowAt(dst, dstStep, y);
        for (int32_t x0 = 0; x0 < roi.width; x0 += kPixels) {
            const int32_t n = std::min(kPixels, roi.width - x0);
            float buf[kBlock];
            for (int32_t j = 0; j < n; ++j)
                for (int c = 0; c < 3; ++c)
                    buf[3 * j + c] = C::powerInput(sampleAt<float>(s, 4 * int64_t{x0 + j} + c) - g.low, g);
            PowConst32f(buf, C::exponent(), buf, 3 * n);
            for (int32_t j = 0; j < n; ++j)
                for (int c = 0; c < 3; ++c) {
                    const int64_t i = 4 * int64_t{x0 + j} + c;
                    const float dist = sampleAt<float>(s, i) - g.low;
                    setSample<float>(d, i, C::relative(dist, buf[3 * j + c], g) + g.low);
                }
        }
    }
}

const uint8_t* bytes(const float* p) { return reinterpret_cast<const uint8_t*>(p); }
uint8_t* bytes(float* p) { return reinterpret_cast<uint8_t*>(p); }

enum class Form { C3, AC4 };

template <Direction D, Precision P, Form L>
StatusCode packed(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep, RoiSize roi, float low,
                  float high) {
    if (emptyRange(low, high)) return EmptyValueRange;
    if (!pSrc || !pDst) return NullPointer;
    if (badSize(roi)) return BadSize;
    if (srcStep < 1 || dstStep < 1) return BadStep;
    const GammaRange g = gammaRange(low, high);
    if constexpr (L == Form::C3)
        convertRows<D, P>(bytes(pSrc), srcStep, bytes(pDst), dstStep, roi.height, 3 * int64_t{roi.width}, g);
    else
        convertAC4<D, P>(bytes(pSrc), srcStep, bytes(pDst), dstStep, roi, g);
    return Success;
}

template <Direction D, Precision P, Form L>
StatusCode packedInPlace(float* pSrcDst, int32_t step, RoiSize roi, float low, float high) {
    if (emptyRange(low, high)) return EmptyValueRange;
    if (!pSrcDst) return NullPointer;
    if (badSize(roi)) return BadSize;
    if (step < 1) return BadStep;
    const GammaRange g = gammaRange(low, high);
    if constexpr (L == Form::C3)
        convertRows<D, P>(bytes(pSrcDst), step, bytes(pSrcDst), step, roi.height, 3 * int64_t{roi.width}, g);
    else
        convertAC4<D, P>(bytes(pSrcDst), step, bytes(pSrcDst), step, roi, g);
    return Success;
}

template <Direction D, Precision P>
StatusCode planar(const float* const pSrc[3], int32_t srcStep, float* const pDst[3], int32_t dstStep, RoiSize roi,
                  float low, float high) {
    if (emptyRange(low, high)) return EmptyValueRange;
    if (!pSrc || !pDst) return NullPointer;
    if (!pSrc[0] || !pSrc[1] || !pSrc[2]) return NullPointer;
    if (!pDst[0] || !pDst[1] || !pDst[2]) return NullPointer;
    if (badSize(roi)) return BadSize;
    if (srcStep < 1 || dstStep < 1) return BadStep;
    const GammaRange g = gammaRange(low, high);
    for (int c = 0; c < 3; ++c)
        convertRows<D, P>(bytes(pSrc[c]), srcStep, bytes(pDst[c]), dstStep, roi.height, roi.width, g);
    return Success;
}

template <Direction D, Precision P>
StatusCode planarInPlace(float* const pSrcDst[3], int32_t step, RoiSize roi, float low, float high) {
    if (emptyRange(low, high)) return EmptyValueRange;
    if (!pSrcDst) return NullPointer;
    if (!pSrcDst[0] || !pSrcDst[1] || !pSrcDst[2]) return NullPointer;
    if (badSize(roi)) return BadSize;
    if (step < 1) return BadStep;
    const GammaRange g = gammaRange(low, high);
    for (int c = 0; c < 3; ++c)
        convertRows<D, P>(bytes(pSrcDst[c]), step, bytes(pSrcDst[c]), step, roi.height, roi.width, g);
    return Success;
}

constexpr Direction kFwd = Direction::Forward, kInv = Direction::Inverse;
constexpr Precision kSingle = Precision::Single, kDouble = Precision::Double;

}  // namespace

extern "C" {

// Forward: single precision but in AC4IR.
VRQCC_API StatusCode vrqiGammaFwd_32f_C3R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                          RoiSize roiSize, float low, float high) {
    return packed<kFwd, kSingle, Form::C3>(pSrc, srcStep, pDst, dstStep, roiSize, low, high);
}
VRQCC_API StatusCode vrqiGammaFwd_32f_C3IR(float* pSrcDst, int32_t srcDstStep, RoiSize roiSize, float low, float high) {
    return packedInPlace<kFwd, kSingle, Form::C3>(pSrcDst, srcDstStep, roiSize, low, high);
}
VRQCC_API StatusCode vrqiGammaFwd_32f_AC4R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                           RoiSize roiSize, float low, float high) {
    return packed<kFwd, kSingle, Form::AC4>(pSrc, srcStep, pDst, dstStep, roiSize, low, high);
}
VRQCC_API StatusCode vrqiGammaFwd_32f_AC4IR(float* pSrcDst, int32_t srcDstStep, RoiSize roiSize, float low,
                                            float high) {
    return packedInPlace<kFwd, kDouble, Form::AC4>(pSrcDst, srcDstStep, roiSize, low, high);
}
VRQCC_API StatusCode vrqiGammaFwd_32f_P3R(const float* const pSrc[3], int32_t srcStep, float* const pDst[3],
                                          int32_t dstStep, RoiSize roiSize, float low, float high) {
    return planar<kFwd, kSingle>(pSrc, srcStep, pDst, dstStep, roiSize, low, high);
}
VRQCC_API StatusCode vrqiGammaFwd_32f_IP3R(float* const pSrcDst[3], int32_t srcDstStep, RoiSize roiSize, float low,
                                           float high) {
    return planarInPlace<kFwd, kSingle>(pSrcDst, srcDstStep, roiSize, low, high);
}

// Inverse: double precision but in C3R and C3IR.
VRQCC_API StatusCode vrqiGammaInv_32f_C3R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                          RoiSize roiSize, float low, float high) {
    return packed<kInv, kSingle, Form::C3>(pSrc, srcStep, pDst, dstStep, roiSize, low, high);
}
VRQCC_API StatusCode vrqiGammaInv_32f_C3IR(float* pSrcDst, int32_t srcDstStep, RoiSize roiSize, float low, float high) {
    return packedInPlace<kInv, kSingle, Form::C3>(pSrcDst, srcDstStep, roiSize, low, high);
}
VRQCC_API StatusCode vrqiGammaInv_32f_AC4R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                           RoiSize roiSize, float low, float high) {
    return packed<kInv, kDouble, Form::AC4>(pSrc, srcStep, pDst, dstStep, roiSize, low, high);
}
VRQCC_API StatusCode vrqiGammaInv_32f_AC4IR(float* pSrcDst, int32_t srcDstStep, RoiSize roiSize, float low,
                                            float high) {
    return packedInPlace<kInv, kDouble, Form::AC4>(pSrcDst, srcDstStep, roiSize, low, high);
}
VRQCC_API StatusCode vrqiGammaInv_32f_P3R(const float* const pSrc[3], int32_t srcStep, float* const pDst[3],
                                          int32_t dstStep, RoiSize roiSize, float low, float high) {
    return planar<kInv, kDouble>(pSrc, srcStep, pDst, dstStep, roiSize, low, high);
}
VRQCC_API StatusCode vrqiGammaInv_32f_IP3R(float* const pSrcDst[3], int32_t srcDstStep, RoiSize roiSize, float low,
                                           float high) {
    return planarInPlace<kInv, kDouble>(pSrcDst, srcDstStep, roiSize, low, high);
}

}  // extern "C"
