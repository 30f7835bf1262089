// YUV 4:4:4 to RGB. The copy limit of both exports is BM_Copy_C3C3 (three
// bytes in and three out a pixel, yuv444_bench.cpp).
#include "bench_common.h"
#include "vrqcc.h"

#if VRQCC_BENCH_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif
#if VRQCC_BENCH_LIBYUV
#include <libyuv.h>
#endif

namespace {

using namespace vrqcc::bench;

void BM_YUVToRGB_8u_C3R(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    Buffer src(3ul * w * h), dst(3ul * w * h);
    for (auto _ : state) vrqiYUVToRGB_8u_C3R(src.p, 3 * w, dst.p, 3 * w, {w, h});
    setPixels(state, w, h);
}

void BM_YUVToRGB_8u_P3C3R(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    Buffer y(1ul * w * h), u(1ul * w * h), v(1ul * w * h), dst(3ul * w * h);
    const uint8_t* const src[3] = {y.p, u.p, v.p};
    for (auto _ : state) vrqiYUVToRGB_8u_P3C3R(src, w, dst.p, 3 * w, {w, h});
    setPixels(state, w, h);
}

BENCHMARK(BM_YUVToRGB_8u_C3R)->Apply(frameSizes);
BENCHMARK(BM_YUVToRGB_8u_P3C3R)->Apply(frameSizes);

#if VRQCC_BENCH_OPENCV
// The same analog YUV model from packed pixels, single-threaded (OpenCV has
// no planar 4:4:4 YUV source).
void BM_OpenCV_YUV2RGB(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    cv::setNumThreads(1);
    Buffer s(3ul * w * h), d(3ul * w * h);
    cv::Mat src(h, w, CV_8UC3, s.p), dst(h, w, CV_8UC3, d.p);
    for (auto _ : state) cv::cvtColor(src, dst, cv::COLOR_YUV2RGB);
    setPixels(state, w, h);
}
BENCHMARK(BM_OpenCV_YUV2RGB)->Apply(frameSizes);
#endif

#if VRQCC_BENCH_LIBYUV
// Planar 4:4:4 BT.601 YCbCr to packed three-byte pixels (a different model,
// the same bytes moved).
void BM_libyuv_I444ToRGB24(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    Buffer y(1ul * w * h), u(1ul * w * h), v(1ul * w * h), dst(3ul * w * h);
    for (auto _ : state) libyuv::I444ToRGB24(y.p, w, u.p, w, v.p, w, dst.p, 3 * w, w, h);
    setPixels(state, w, h);
}
BENCHMARK(BM_libyuv_I444ToRGB24)->Apply(frameSizes);
#endif

}  // namespace
