// RGB to YUV 4:4:4.
#include "bench_common.h"
#include "vrqcc.h"

#if VRQCC_BENCH_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

namespace {

using namespace vrqcc::bench;

void BM_RGBToYUV_8u_C3R(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    Buffer src(3ul * w * h), dst(3ul * w * h);
    for (auto _ : state) vrqiRGBToYUV_8u_C3R(src.p, 3 * w, dst.p, 3 * w, {w, h});
    setPixels(state, w, h);
}

void BM_RGBToYUV_8u_AC4R(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    Buffer src(4ul * w * h), dst(4ul * w * h);
    for (auto _ : state) vrqiRGBToYUV_8u_AC4R(src.p, 4 * w, dst.p, 4 * w, {w, h});
    setPixels(state, w, h);
}

void BM_RGBToYUV_8u_C3P3R(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    Buffer src(3ul * w * h), y(1ul * w * h), u(1ul * w * h), v(1ul * w * h);
    uint8_t* const dst[3] = {y.p, u.p, v.p};
    for (auto _ : state) vrqiRGBToYUV_8u_C3P3R(src.p, 3 * w, dst, w, {w, h});
    setPixels(state, w, h);
}

void BM_RGBToYUV_8u_P3R(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    Buffer r(1ul * w * h), g(1ul * w * h), b(1ul * w * h), y(1ul * w * h), u(1ul * w * h), v(1ul * w * h);
    const uint8_t* const src[3] = {r.p, g.p, b.p};
    uint8_t* const dst[3] = {y.p, u.p, v.p};
    for (auto _ : state) vrqiRGBToYUV_8u_P3R(src, w, dst, w, {w, h});
    setPixels(state, w, h);
}

void BM_RGBToYUV_8u_AC4P4R(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    Buffer src(4ul * w * h), y(1ul * w * h), u(1ul * w * h), v(1ul * w * h), a(1ul * w * h);
    uint8_t* const dst[4] = {y.p, u.p, v.p, a.p};
    for (auto _ : state) vrqiRGBToYUV_8u_AC4P4R(src.p, 4 * w, dst, w, {w, h});
    setPixels(state, w, h);
}

// The copy limits: RGB in and three bytes out, four in and four out.
void BM_Copy_C3C3(benchmark::State& state) {
    const size_t n = 3ul * state.range(0) * state.range(1);
    copyLimit(state, n, n);
}
void BM_Copy_C4C4(benchmark::State& state) {
    const size_t n = 4ul * state.range(0) * state.range(1);
    copyLimit(state, n, n);
}

BENCHMARK(BM_RGBToYUV_8u_C3R)->Apply(frameSizes);
BENCHMARK(BM_RGBToYUV_8u_AC4R)->Apply(frameSizes);
BENCHMARK(BM_RGBToYUV_8u_C3P3R)->Apply(frameSizes);
BENCHMARK(BM_RGBToYUV_8u_P3R)->Apply(frameSizes);
BENCHMARK(BM_RGBToYUV_8u_AC4P4R)->Apply(frameSizes);
BENCHMARK(BM_Copy_C3C3)->Apply(frameSizes);
BENCHMARK(BM_Copy_C4C4)->Apply(frameSizes);

#if VRQCC_BENCH_OPENCV
// The same analog YUV model, single-threaded.
void BM_OpenCV_RGB2YUV(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    cv::setNumThreads(1);
    Buffer s(3ul * w * h), d(3ul * w * h);
    cv::Mat src(h, w, CV_8UC3, s.p), dst(h, w, CV_8UC3, d.p);
    for (auto _ : state) cv::cvtColor(src, dst, cv::COLOR_RGB2YUV);
    setPixels(state, w, h);
}
BENCHMARK(BM_OpenCV_RGB2YUV)->Apply(frameSizes);

// vrqiRGBToYUV_8u_C3R and OpenCV alternating (the ratio is the robust figure).
void BM_Versus_RGBToYUV_8u_C3R_OpenCV_RGB2YUV(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    cv::setNumThreads(1);
    Buffer s1(3ul * w * h), d1(3ul * w * h), s2(3ul * w * h), d2(3ul * w * h);
    cv::Mat src(h, w, CV_8UC3, s2.p), dst(h, w, CV_8UC3, d2.p);
    versus(
        state, w * static_cast<double>(h) * 1e-6, [&] { vrqiRGBToYUV_8u_C3R(s1.p, 3 * w, d1.p, 3 * w, {w, h}); },
        [&] { cv::cvtColor(src, dst, cv::COLOR_RGB2YUV); });
}
BENCHMARK(BM_Versus_RGBToYUV_8u_C3R_OpenCV_RGB2YUV)->Apply(frameSizes);
#endif

}  // namespace
