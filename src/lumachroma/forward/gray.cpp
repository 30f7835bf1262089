// RGB to gray: the row drivers and the exports.
//
// | samples | weights      | vector span (kernel)                  | scalar span      |
// | 8u C3   | Q15          | 4 floor(w/4), 8-bit vector form       | 8-bit scalar form |
// | 8u AC4  | Q15          | 8 floor(w/8), 8-bit vector form       | 8-bit scalar form |
// | 16u     | float        | 4 floor(w/4), 16u form                | 16u form          |
// | 16s     | float        | 4 floor(w/4), 16s form                | 16s form          |
// | 32f     | float        | 4 floor(w/4), 32f form                | 32f form          |
// | 64f     | double       | none                                  | 64f form          |
//
// The 32f form takes every column of a row: the kernel the first 4 floor(w/4)
// and the scalar form, the same arithmetic with the same NaN rule, the rest.
//
// A RGBToGray export is its ColorToGray twin with null weights. Steps are in
// bytes for 8u and 64f; the 16u, 16s and 32f rows lie a whole number of
// samples apart (elementByteStep). Steps are never tested, nor the weights
// pointer.
#include "lumachroma/forward/gray_forms.h"
#include "lumachroma/forward/gray_kernels.h"
#include "simd/dispatch.h"

using namespace vrqcc;
using namespace vrqcc::lc::fwd::gray;

namespace {

// The signature grayRows calls a kernel through: one source row, its destination row, the number
// of columns to convert counted from column 0, and the weights in the form that sample type uses.
// A null pointer of this type is allowed and selects the scalar emulation.
template <class T, int N>
using Kernel = void (*)(const typename ColourSrc<T, N>::Row&, const typename GrayDst<T>::Row&, int,
                        const KernelWeights<T>&);

// Columns 0 .. Block floor(w/Block) - 1 of every row by the kernel (or, with
// SIMD off, by VectorForm, the kernel's scalar emulation), the rest by
// ScalarForm; the split follows from the width alone.
template <int Block, class T, int N, class VectorForm, class ScalarForm>
void grayRows(const ColourSrc<T, N>& src, const GrayDst<T>& dst, RoiSize roi, Kernel<T, N> kernel,
              const KernelWeights<T>& w, VectorForm vectorForm, ScalarForm scalarForm) {
    using SrcRow = typename ColourSrc<T, N>::Row;
    using DstRow = typename GrayDst<T>::Row;
    // Applies one form to columns x0 up to but not including x1. The indexes count from the start
    // of the row, so the same lambda serves both the vector span, which starts at 0, and the tail,
    // which starts where that span ended. An empty range writes nothing. The weights are captured
    // by reference, so they must outlive the walk.
    const auto columns = [&w](const SrcRow& s, const DstRow& d, int x0, int x1, auto form) {
        for (int x = x0; x < x1; ++x) {
            // The index counts samples, not bytes, and is widened before the multiplication so
            // that a very wide row cannot overflow an int. With N = 4 and x = 5 it is 20: samples
            // 20, 21 and 22 are read and 23, the fourth channel, is skipped.
            const ptrdiff_t at = static_cast<ptrdiff_t>(N) * x;
            // The three samples of a pixel are loaded, and the form evaluated, before its gray
            // value is stored. The form receives them in memory order as r, g and b.
            storeSample(d.p[0], x, form(loadSample(s.p, at), loadSample(s.p, at + 1), loadSample(s.p, at + 2), w));
        }
    };
    // The walk hands over one source row at a time and cuts it in two: the first callback gets the
    // length v of the leading span, the second the remaining range x0 to x1. For 10 columns and a
    // Block of 4, v is 8 and the second range is 8 to 10. The third callback has no work here.
    px::walkGranules<px::S444, px::Blocks<Block>>(
        src, dst, roi,
        [&](const px::Rows<ColourSrc<T, N>, 1>& s, const DstRow& d, int v) {
            // The pointer is tested as well as the constant because the kernel lookup may give
            // null. Both branches must cover exactly columns 0 to v - 1, since the tail callback
            // starts right after them.
            if (kSimd && kernel) {
                kernel(s[0], d, v, w);
            } else {
                // This has to be vectorForm, not scalarForm: for 8u the two are different
                // functions, and these columns must follow the kernel's arithmetic whether or not
                // a kernel runs.
                columns(s[0], d, 0, v, vectorForm);
            }
        },
        [&](const px::Rows<ColourSrc<T, N>, 1>& s, const DstRow& d, int x0, int x1) {
            // The tail uses scalarForm even when a kernel handled the start of the row, so in an
            // 8u row the form applied to a pixel depends on its column.
            columns(s[0], d, x0, x1, scalarForm);
        },
        [](const auto&, const auto&, int, int) {});
}

// ---------------------------------------------------------------------------
// The row drivers: the weights resolved once a call
// ---------------------------------------------------------------------------

constexpr auto kVector8u = [](int r, int g, int b, const GrayWeightsQ15& q) { return vectorForm8u(r, g, b, q); };
// Each form is wrapped in a captureless lambda, which gives it a type of its own. grayRows is
// therefore instantiated for the exact form and calls it directly inside the pixel loop, not
// through a function pointer.
constexpr auto kScalar8u = [](int r, int g, int b, const GrayWeightsQ15& q) { return scalarForm8u(r, g, b, q); };
// The 16-bit samples travel as int, which holds the full range of both uint16_t and int16_t. The
// weights stay in float, unlike the Q15 ones of the 8u forms.
constexpr auto kForm16u = [](int r, int g, int b, const Weights<float>& w) { return form16u(r, g, b, w); };
constexpr auto kForm16s = [](int r, int g, int b, const Weights<float>& w) { return form16s(r, g, b, w); };
// This wrapper and the 64f one below call the same formFloat; the parameter types fix whether it
// is given float or double samples and weights.
constexpr auto kForm32f = [](float r, float g, float b, const Weights<float>& w) { return formFloat(r, g, b, w); };
constexpr auto kForm64f = [](double r, double g, double b, const Weights<double>& w) { return formFloat(r, g, b, w); };

// 8u: byte steps; the vector span is 4 floor(w/4) (C3) or 8 floor(w/8) (AC4).
template <int N>
void GrayRows8u(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep, RoiSize roi,
                const GrayWeights* pWeights) {
    // The block size depends on the channel count and must agree with the span the kernel expects.
    // A row of 13 pixels gives 12 vector and 1 scalar column for C3, but 8 and 5 for AC4. The
    // weights are resolved first, which also covers a null pointer, and then converted to Q15;
    // that temporary lives until grayRows returns, so the references to it held during the walk
    // stay valid.
    grayRows<N == 3 ? 4 : 8, uint8_t, N>({pSrc, srcStep}, {{pDst}, {dstStep}}, roi,
                                         VRQCC_KERNEL(lc::fwd::gray::toGray<uint8_t, N>),
                                         toQ15(resolveWeights(pWeights)), kVector8u, kScalar8u);
}

// 16u, 16s and 32f: rows a whole number of samples apart; one form in both
// spans.
template <class T, int N, class Form>
void elementRows(const T* pSrc, int32_t srcStep, T* pDst, int32_t dstStep, RoiSize roi, const GrayWeights* pWeights,
                 Form form) {
    // The same form is passed for both spans, so without a kernel the split at a multiple of 4
    // does not change which arithmetic a pixel gets. Both steps go through elementByteStep because
    // the row types expect byte steps. The block is 4 for C3 and AC4 alike.
    grayRows<4, T, N>({pSrc, elementByteStep<T>(srcStep)}, {{pDst}, {elementByteStep<T>(dstStep)}}, roi,
                      VRQCC_KERNEL(lc::fwd::gray::toGray<T, N>), resolveWeights(pWeights), form, form);
}

template <int N>
void GrayRows16u(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep, RoiSize roi,
                 const GrayWeights* pWeights) {
    // N appears in no function parameter and cannot be deduced, so it is named here, with T before
    // it. The form is chosen here too: elementRows itself does not know which one suits T.
    elementRows<uint16_t, N>(pSrc, srcStep, pDst, dstStep, roi, pWeights, kForm16u);
}

template <int N>
void GrayRows16s(const int16_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep, RoiSize roi,
                 const GrayWeights* pWeights) {
    // Signed samples need their own form; passing kForm16u here would still compile, since both
    // take int samples and the same weights.
    elementRows<int16_t, N>(pSrc, srcStep, pDst, dstStep, roi, pWeights, kForm16s);
}

template <int N>
void GrayRows32f(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep, RoiSize roi,
                 const GrayWeights* pWeights) {
    elementRows<float, N>(pSrc, srcStep, pDst, dstStep, roi, pWeights, kForm32f);
}

// 64f: byte steps, every pixel by the 64f form.
template <int N>
void GrayImage64f(const double* pSrc, int32_t srcStep, double* pDst, int32_t dstStep, RoiSize roi,
                  const GrayWeights64f* pWeights) {
    // Resolved once, before the loop, so a null pointer is replaced by the built-in weights in
    // double precision and never reaches the pixel code.
    const Weights<double> w = resolveWeights(pWeights);
    // The step is passed on unchanged as bytes, without the elementByteStep conversion of the
    // 16-bit and 32f drivers.
    const ColourSrc<double, N> src{pSrc, srcStep};
    const GrayDst<double> dst{{pDst}, {dstStep}};
    for (int32_t y = 0; y < roi.height; ++y) {
        const auto s = src.row(y);
        const auto d = dst.row(y);
        for (int x = 0; x < roi.width; ++x) {
            const ptrdiff_t at = static_cast<ptrdiff_t>(N) * x;
            // The loop does by hand what the columns lambda of grayRows does, for the full width:
            // there is no kernel and no block, so no column is treated differently from another.
            storeSample(d.p[0], x, kForm64f(loadSample(s.p, at), loadSample(s.p, at + 1), loadSample(s.p, at + 2), w));
        }
    }
}

}  // namespace

extern "C" {

// ---------------------------------------------------------------------------
// The caller's weights, or the built-in ones for null
// ---------------------------------------------------------------------------

VRQCC_API StatusCode vrqiColorToGray_8u_C3C1R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                              RoiSize roiSize, const GrayWeights* pWeights) {
    // Pointers are tested before the size, so a call with both a null image and a bad size returns
    // NullPointer. Either failure returns before a pixel is written. pWeights is left out of the
    // test because null is a valid value that selects the built-in weights.
    if (!pSrc || !pDst) return NullPointer;
    if (badSize(roiSize)) return BadSize;
    GrayRows8u<3>(pSrc, srcStep, pDst, dstStep, roiSize, pWeights);
    return Success;
}

VRQCC_API StatusCode vrqiColorToGray_8u_AC4C1R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                               RoiSize roiSize, const GrayWeights* pWeights) {
    if (!pSrc || !pDst) return NullPointer;
    if (badSize(roiSize)) return BadSize;
    // Template argument 4 is the distance between pixels in samples; the fourth sample is neither
    // read nor passed on, and the destination still has one channel.
    GrayRows8u<4>(pSrc, srcStep, pDst, dstStep, roiSize, pWeights);
    return Success;
}

VRQCC_API StatusCode vrqiColorToGray_16u_C3C1R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                               RoiSize roiSize, const GrayWeights* pWeights) {
    if (!pSrc || !pDst) return NullPointer;
    if (badSize(roiSize)) return BadSize;
    GrayRows16u<3>(pSrc, srcStep, pDst, dstStep, roiSize, pWeights);
    return Success;
}

VRQCC_API StatusCode vrqiColorToGray_16u_AC4C1R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                                RoiSize roiSize, const GrayWeights* pWeights) {
    if (!pSrc || !pDst) return NullPointer;
    if (badSize(roiSize)) return BadSize;
    GrayRows16u<4>(pSrc, srcStep, pDst, dstStep, roiSize, pWeights);
    return Success;
}

VRQCC_API StatusCode vrqiColorToGray_16s_C3C1R(const int16_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep,
                                               RoiSize roiSize, const GrayWeights* pWeights) {
    if (!pSrc || !pDst) return NullPointer;
    if (badSize(roiSize)) return BadSize;
    GrayRows16s<3>(pSrc, srcStep, pDst, dstStep, roiSize, pWeights);
    return Success;
}

VRQCC_API StatusCode vrqiColorToGray_16s_AC4C1R(const int16_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep,
                                                RoiSize roiSize, const GrayWeights* pWeights) {
    if (!pSrc || !pDst) return NullPointer;
    if (badSize(roiSize)) return BadSize;
    GrayRows16s<4>(pSrc, srcStep, pDst, dstStep, roiSize, pWeights);
    return Success;
}

VRQCC_API StatusCode vrqiColorToGray_32f_C3C1R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                               RoiSize roiSize, const GrayWeights* pWeights) {
    if (!pSrc || !pDst) return NullPointer;
    if (badSize(roiSize)) return BadSize;
    GrayRows32f<3>(pSrc, srcStep, pDst, dstStep, roiSize, pWeights);
    return Success;
}

VRQCC_API StatusCode vrqiColorToGray_32f_AC4C1R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                                RoiSize roiSize, const GrayWeights* pWeights) {
    if (!pSrc || !pDst) return NullPointer;
    if (badSize(roiSize)) return BadSize;
    GrayRows32f<4>(pSrc, srcStep, pDst, dstStep, roiSize, pWeights);
    return Success;
}

VRQCC_API StatusCode vrqiColorToGray_64f_C3C1R(const double* pSrc, int32_t srcStep, double* pDst, int32_t dstStep,
                                               RoiSize roiSize, const GrayWeights64f* pWeights) {
    if (!pSrc || !pDst) return NullPointer;
    if (badSize(roiSize)) return BadSize;
    // The 64f exports take GrayWeights64f and go straight to the plain loop, so SIMD support has
    // no influence on their path.
    GrayImage64f<3>(pSrc, srcStep, pDst, dstStep, roiSize, pWeights);
    return Success;
}

VRQCC_API StatusCode vrqiColorToGray_64f_AC4C1R(const double* pSrc, int32_t srcStep, double* pDst, int32_t dstStep,
                                                RoiSize roiSize, const GrayWeights64f* pWeights) {
    if (!pSrc || !pDst) return NullPointer;
    if (badSize(roiSize)) return BadSize;
    GrayImage64f<4>(pSrc, srcStep, pDst, dstStep, roiSize, pWeights);
    return Success;
}

// ---------------------------------------------------------------------------
// The built-in weights
// ---------------------------------------------------------------------------

VRQCC_API StatusCode vrqiRGBToGray_8u_C3C1R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                            RoiSize roiSize) {
    // The twin makes the pointer and size tests, so both exports return the same status codes for
    // the same images; a change to those checks belongs there.
    return vrqiColorToGray_8u_C3C1R(pSrc, srcStep, pDst, dstStep, roiSize, nullptr);
}

VRQCC_API StatusCode vrqiRGBToGray_8u_AC4C1R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                             RoiSize roiSize) {
    return vrqiColorToGray_8u_AC4C1R(pSrc, srcStep, pDst, dstStep, roiSize, nullptr);
}

VRQCC_API StatusCode vrqiRGBToGray_16u_C3C1R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                             RoiSize roiSize) {
    return vrqiColorToGray_16u_C3C1R(pSrc, srcStep, pDst, dstStep, roiSize, nullptr);
}

VRQCC_API StatusCode vrqiRGBToGray_16u_AC4C1R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                              RoiSize roiSize) {
    return vrqiColorToGray_16u_AC4C1R(pSrc, srcStep, pDst, dstStep, roiSize, nullptr);
}

VRQCC_API StatusCode vrqiRGBToGray_16s_C3C1R(const int16_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep,
                                             RoiSize roiSize) {
    return vrqiColorToGray_16s_C3C1R(pSrc, srcStep, pDst, dstStep, roiSize, nullptr);
}

VRQCC_API StatusCode vrqiRGBToGray_16s_AC4C1R(const int16_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep,
                                              RoiSize roiSize) {
    return vrqiColorToGray_16s_AC4C1R(pSrc, srcStep, pDst, dstStep, roiSize, nullptr);
}

VRQCC_API StatusCode vrqiRGBToGray_32f_C3C1R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                             RoiSize roiSize) {
    return vrqiColorToGray_32f_C3C1R(pSrc, srcStep, pDst, dstStep, roiSize, nullptr);
}

VRQCC_API StatusCode vrqiRGBToGray_32f_AC4C1R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                              RoiSize roiSize) {
    return vrqiColorToGray_32f_AC4C1R(pSrc, srcStep, pDst, dstStep, roiSize, nullptr);
}

}  // extern "C"
