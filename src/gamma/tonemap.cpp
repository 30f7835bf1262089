// Tone mapping of 32f gray images to 8u: the two exports.
//
// Both scale every sample by one factor taken from the image, 255 / maximum
// (linear) or 255 / (2 mean) (mean), and convert the product C: truncated to
// a 32-bit integer, a NaN, infinite or out-of-range product counting as the
// most negative one, then held to 0..255. A negative statistic returns
// NegativeStatistic without writing; one from 0 to the smallest normal
// value, or a NaN, fills the destination with 0.
//
// The conversion loop is chosen once a call: when the destination cannot
// overlap the source's first row (nor its rows each other), each row takes
// single pixels up to a 16-byte boundary of the destination, then 16 pixels
// a step, then single pixels; otherwise two pixels an iteration, both read
// before either is written. The paths give the same bytes.
#include <xmmintrin.h>

#include <bit>
#include <cstring>

#include "entry/conventions.h"
#include "entry/fill.h"
#include "entry/stats32f.h"
#include "gamma/tonemap_kernels.h"
#include "simd/dispatch.h"

using namespace vrqcc;

namespace {

constexpr float kSmallestNormal = std::bit_cast<float>(0x00800000u);  // 1.1754944e-38

float sampleAt(const uint8_t* row, ptrdiff_t x) {
    float v;
    std::memcpy(&v, row + 4 * x, 4);
    return v;
}

// C(s scale): cvttss2si, then 0..255.
uint8_t convert(float s, float scale) {
    const int32_t t = _mm_cvtt_ss2si(_mm_set_ss(s * scale));
    return static_cast<uint8_t>(t < 0 ? 0 : t > 255 ? 255 : t);
}

void convertImage(const float* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep, RoiSize roi, float scale) {
    const uint8_t* src = reinterpret_cast<const uint8_t*>(pSrc);
    const uintptr_t s = reinterpret_cast<uintptr_t>(pSrc), d = reinterpret_cast<uintptr_t>(pDst);
    const uintptr_t lastDst = d + static_cast<uintptr_t>(static_cast<ptrdiff_t>(roi.height - 1) * dstStep) +
                              static_cast<uintptr_t>(roi.width - 1);
    const bool apart = roi.width <= dstStep && (lastDst <= s || d >= s + 4 * static_cast<uintptr_t>(roi.width) - 1);
    using Kernel = void (*)(const uint8_t*, uint8_t*, int32_t, float);
    const Kernel kernel = VRQCC_KERNEL(gamma::toneMapRun);
    for (int32_t y = 0; y < roi.height; ++y) {
        const uint8_t* sr = rowAt(src, srcStep, y);
        uint8_t* dr = rowAt(pDst, dstStep, y);
        const int32_t w = roi.width;
        if (!apart) {
            int32_t x = 0;
            for (; x + 2 <= w; x += 2) {
                const float a = sampleAt(sr, x), b = sampleAt(sr, x + 1);
                dr[x] = convert(a, scale);
                dr[x + 1] = convert(b, scale);
            }
            if (x < w) dr[x] = convert(sampleAt(sr, x), scale);
            continue;
        }
        // The vector span: 16 floor((w - head) / 16) pixels after a head
        // that aligns the destination, when there are 16 of them.
        const int32_t head = static_cast<int32_t>((16 - (reinterpret_cast<uintptr_t>(dr) & 15)) & 15);
        const int32_t span = w - head >= 16 ? 16 * ((w - head) / 16) : 0;
        const int32_t begin = span ? head : 0;
        int32_t x = 0;
        for (; x < begin; ++x) dr[x] = convert(sampleAt(sr, x), scale);
        if (kernel) {
            kernel(sr + 4 * static_cast<ptrdiff_t>(x), dr + x, span, scale);
            x += span;
        }
        for (; x < w; ++x) dr[x] = convert(sampleAt(sr, x), scale);
    }
}

}  // namespace

extern "C" {

VRQCC_API StatusCode vrqiToneMapLinear_32f8u_C1R(const float* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                                 RoiSize roiSize) {
    if (!pSrc || !pDst) return NullPointer;
    if (badSize(roiSize)) return BadSize;
    float max = 0;
    ImageMax32f(pSrc, srcStep, roiSize.width, roiSize.height, &max);
    if (max < 0) return NegativeStatistic;
    if (!(max > kSmallestNormal)) {
        FillImage8u(0, pDst, dstStep, roiSize.width, roiSize.height);
        return Success;
    }
    convertImage(pSrc, srcStep, pDst, dstStep, roiSize, 255.0f / max);
    return Success;
}

VRQCC_API StatusCode vrqiToneMapMean_32f8u_C1R(const float* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                               RoiSize roiSize) {
    if (!pSrc || !pDst) return NullPointer;
    if (badSize(roiSize)) return BadSize;
    double mean = 0;
    ImageMean32f(pSrc, srcStep, roiSize.width, roiSize.height, &mean, 1);
    const double t = 2 * mean;
    if (t < 0) return NegativeStatistic;
    if (!(t > static_cast<double>(kSmallestNormal))) {
        FillImage8u(0, pDst, dstStep, roiSize.width, roiSize.height);
        return Success;
    }
    convertImage(pSrc, srcStep, pDst, dstStep, roiSize, static_cast<float>(255.0 / t));
    return Success;
}

}  // extern "C"
