// RGB to PhotoYCC and back, and the v210 readers: the baselines. The exports
// and their copy limits are registered from the call-shape table
// (bench_common.h).
//
// No open peer converts to or from PhotoYCC or reads v210 (libyuv's nearest,
// H210ToARGB, takes planar 10-bit samples and writes bytes), so each export
// is set beside a plain scalar loop of the same arithmetic: its forms on the
// columns they convert, one pixel at a time. An empty volatile statement in
// each pixel keeps the compiler from vectorizing the loop (an optimize
// attribute would, but it would also keep the forms from being inlined).
#include "bench_common.h"
#include "lumachroma/inverse/photoycc_forms.h"
#include "lumachroma/inverse/v210_forms.h"

namespace {

using namespace vrqcc::bench;
namespace ycc = vrqcc::lc::ycc;
namespace v210 = vrqcc::lc::v210;

template <class T>
const T* rowOf(const FramePlane& p, int y) {
    return reinterpret_cast<const T*>(p.p() + static_cast<ptrdiff_t>(y) * p.step);
}
template <class T>
T* rowOf(FramePlane& p, int y) {
    return reinterpret_cast<T*>(p.p() + static_cast<ptrdiff_t>(y) * p.step);
}

inline void onePixel() { __asm__ volatile(""); }

template <class T, int N, auto Fn>
inline void pixels(const T* s, T* d, int x0, int x1) {
    for (int x = x0; x < x1; ++x) {
        onePixel();
        const T* p = s + N * x;
        const auto r = Fn(p[0], p[1], p[2]);
        T* q = d + N * x;
        q[0] = static_cast<T>(r.c0), q[1] = static_cast<T>(r.c1), q[2] = static_cast<T>(r.c2);
    }
}

// VectorFn on columns 0 .. Block floor(w/Block) - 1, ScalarFn on the rest.
template <class T, int N, int Block, auto VectorFn, auto ScalarFn>
void scalarLoop(Frame& f) {
    const int v = Block * (f.w() / Block);
    for (int y = 0; y < f.h(); ++y) {
        const T* s = rowOf<T>(f.src(0), y);
        T* d = rowOf<T>(f.dst(0), y);
        pixels<T, N, VectorFn>(s, d, 0, v);
        pixels<T, N, ScalarFn>(s, d, v, f.w());
    }
}

#define PHOTOYCC_LOOP(name, T, N, Block, VectorFn, ScalarFn) \
    PEER_BENCH("vrqi" #name, "ScalarLoop_" #name, scalarLoop<T, N, Block, ycc::VectorFn, ycc::ScalarFn>)

PHOTOYCC_LOOP(RGBToYCC_8u_C3R, uint8_t, 3, 8, forwardVector8, forwardScalar8);
PHOTOYCC_LOOP(RGBToYCC_8u_AC4R, uint8_t, 4, 4, forwardVector8, forwardScalar8);
PHOTOYCC_LOOP(RGBToYCC_16u_C3R, uint16_t, 3, 4, forwardRounding16u, forwardTruncating16u);
PHOTOYCC_LOOP(RGBToYCC_16u_AC4R, uint16_t, 4, 4, forwardRounding16u, forwardTruncating16u);
PHOTOYCC_LOOP(RGBToYCC_16s_C3R, int16_t, 3, 4, forwardRounding16s, forwardTruncating16s);
PHOTOYCC_LOOP(RGBToYCC_16s_AC4R, int16_t, 4, 4, forwardRounding16s, forwardTruncating16s);
PHOTOYCC_LOOP(RGBToYCC_32f_C3R, float, 3, 4, forward32f, forward32f);
PHOTOYCC_LOOP(RGBToYCC_32f_AC4R, float, 4, 4, forward32f, forward32f);
PHOTOYCC_LOOP(YCCToRGB_8u_C3R, uint8_t, 3, 8, inverseVector8, inverseScalar8);
PHOTOYCC_LOOP(YCCToRGB_8u_AC4R, uint8_t, 4, 4, inverseVector8, inverseScalar8);
PHOTOYCC_LOOP(YCCToRGB_16u_C3R, uint16_t, 3, 4, inverseRounding16u, inverseTruncating16u);
PHOTOYCC_LOOP(YCCToRGB_16u_AC4R, uint16_t, 4, 4, inverseRounding16u, inverseTruncating16u);
PHOTOYCC_LOOP(YCCToRGB_16s_C3R, int16_t, 3, 4, inverse16s, inverse16s);
PHOTOYCC_LOOP(YCCToRGB_16s_AC4R, int16_t, 4, 4, inverse16s, inverse16s);
PHOTOYCC_LOOP(YCCToRGB_32f_C3R, float, 3, 4, inverse32f, inverse32f);
PHOTOYCC_LOOP(YCCToRGB_32f_AC4R, float, 4, 4, inverse32f, inverse32f);

// The v210 readers a group at a time, pixel by pixel, the partial group last
// (the frame's steps are bytes here).
template <class Pixel>
void groups(Frame& f, int channels, Pixel pixel) {
    for (int y = 0; y < f.h(); ++y) {
        const uint32_t* s = rowOf<uint32_t>(f.src(0), y);
        uint16_t* d = rowOf<uint16_t>(f.dst(0), y);
        int k = 0;
        for (; k < f.w() / 6; ++k)
            for (int i = 0; i < 6; ++i) pixel(s + 4 * k, d + 6 * channels * k, i);
        for (int i = 0; i < f.w() % 6; ++i) pixel(s + 4 * k, d + 6 * channels * k, i);
    }
}

void grayLoop(Frame& f) {
    groups(f, 1, [](const uint32_t* g, uint16_t* d, int i) {
        onePixel();
        d[i] = static_cast<uint16_t>(v210::lumaOf(g, i));
    });
}

template <int R, int B>
void colourLoop(Frame& f) {
    groups(f, 3, [](const uint32_t* g, uint16_t* d, int i) {
        onePixel();
        const v210::Samples p = v210::samplesOf(g, i);
        const v210::Rgb c = v210::colourOf(p.y, p.cb, p.cr);
        d[3 * i + R] = v210::hold10(c.r), d[3 * i + 1] = v210::hold10(c.g), d[3 * i + B] = v210::hold10(c.b);
    });
}

PEER_BENCH("vrqiYUV422v210ToGray_709HDTV_32u16u_C3C1", "ScalarLoop_YUV422v210ToGray", grayLoop);
PEER_BENCH("vrqiYUV422v210ToRGB_709HDTV_32u16u_C3", "ScalarLoop_YUV422v210ToRGB", colourLoop<0, 2>);
PEER_BENCH("vrqiYUV422v210ToBGR_709HDTV_32u16u_C3", "ScalarLoop_YUV422v210ToBGR", colourLoop<2, 0>);

}  // namespace
