// RGB and BGR to YCbCr 4:2:0, beside the copy limit and the open peers.
//
// Peer byte orders: libyuv names pixels by their order in a little-endian
// word, so its "RGB24" is B,G,R in memory, "RAW" is R,G,B, "ARGB" is B,G,R,A
// and "ABGR" is R,G,B,A. libyuv runs at its default (the best code for this
// processor) and limited to SSE-level code by masking its AVX flags; OpenCV
// runs single-threaded at its default.
//
// The BM_Versus_* runs alternate one export call and one peer call per
// iteration (bench_common.h's versus).
#include "bench_common.h"
#include "vrqcc.h"

#if VRQCC_BENCH_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif
#if VRQCC_BENCH_LIBYUV
#include "libyuv_level.h"
#endif

namespace {

using namespace vrqcc::bench;

// One frame's buffers: the source at 3 or 4 bytes a pixel, the three planes
// (chroma planes of floor(w/2) x floor(h/2); the peers, which also convert a
// partial last granule, get ceil(w/2) x ceil(h/2)) and the two-plane chroma.
struct Frame {
    Frame(int width, int height, int channels)
        : w(width),
          h(height),
          n(channels),
          cw((width + 1) / 2),
          ch((height + 1) / 2),
          src(size_t{1} * channels * width * height),
          y(size_t{1} * width * height),
          u(size_t{1} * cw * ch),
          v(size_t{1} * cw * ch),
          c(size_t{2} * cw * ch),
          i420(size_t{1} * width * height * 3 / 2) {}
    int w, h, n, cw, ch;
    Buffer src, y, u, v, c;
    Buffer i420;  // OpenCV's single I420 buffer
};

using P3Fn = StatusCode (*)(const uint8_t*, int32_t, uint8_t* const[3], const int32_t[3], RoiSize);
using P2Fn = StatusCode (*)(const uint8_t*, int32_t, uint8_t*, int32_t, uint8_t*, int32_t, RoiSize);

template <P3Fn Fn>
void callP3(Frame& f) {
    uint8_t* const dst[3] = {f.y.p, f.u.p, f.v.p};
    const int32_t steps[3] = {f.w, f.w / 2, f.w / 2};
    Fn(f.src.p, f.n * f.w, dst, steps, {f.w, f.h});
}
template <P2Fn Fn>
void callP2(Frame& f) {
    Fn(f.src.p, f.n * f.w, f.y.p, f.w, f.c.p, 2 * (f.w / 2), {f.w, f.h});
}

template <void (*Call)(Frame&), int Channels>
void BM_Export(benchmark::State& state) {
    Frame f(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), Channels);
    for (auto _ : state) Call(f);
    setPixels(state, f.w, f.h);
}

BENCHMARK(BM_Export<callP3<vrqiBGRToYCbCr420_8u_C3P3R>, 3>)->Name("BM_BGRToYCbCr420_8u_C3P3R")->Apply(frameSizes);
BENCHMARK(BM_Export<callP3<vrqiBGRToYCrCb420_8u_C3P3R>, 3>)->Name("BM_BGRToYCrCb420_8u_C3P3R")->Apply(frameSizes);
BENCHMARK(BM_Export<callP3<vrqiBGRToYCbCr420_8u_AC4P3R>, 4>)->Name("BM_BGRToYCbCr420_8u_AC4P3R")->Apply(frameSizes);
BENCHMARK(BM_Export<callP3<vrqiBGRToYCrCb420_8u_AC4P3R>, 4>)->Name("BM_BGRToYCrCb420_8u_AC4P3R")->Apply(frameSizes);
BENCHMARK(BM_Export<callP3<vrqiRGBToYCrCb420_8u_AC4P3R>, 4>)->Name("BM_RGBToYCrCb420_8u_AC4P3R")->Apply(frameSizes);
BENCHMARK(BM_Export<callP3<vrqiRGBToYCbCr420_8u_C3P3R>, 3>)->Name("BM_RGBToYCbCr420_8u_C3P3R")->Apply(frameSizes);
BENCHMARK(BM_Export<callP2<vrqiBGRToYCbCr420_8u_C3P2R>, 3>)->Name("BM_BGRToYCbCr420_8u_C3P2R")->Apply(frameSizes);
BENCHMARK(BM_Export<callP2<vrqiBGRToYCbCr420_8u_AC4P2R>, 4>)->Name("BM_BGRToYCbCr420_8u_AC4P2R")->Apply(frameSizes);
BENCHMARK(BM_Export<callP2<vrqiRGBToYCbCr420_8u_C3P2R>, 3>)->Name("BM_RGBToYCbCr420_8u_C3P2R")->Apply(frameSizes);
BENCHMARK(BM_Export<callP2<vrqiRGBToYCbCr420_8u_C4P2R>, 4>)->Name("BM_RGBToYCbCr420_8u_C4P2R")->Apply(frameSizes);

// The copy limits: three or four bytes a pixel in, one and a half out.
void BM_Copy_C3To420(benchmark::State& state) {
    const size_t n = size_t{1} * state.range(0) * state.range(1);
    copyLimit(state, 3 * n, n + n / 2);
}
void BM_Copy_C4To420(benchmark::State& state) {
    const size_t n = size_t{1} * state.range(0) * state.range(1);
    copyLimit(state, 4 * n, n + n / 2);
}
BENCHMARK(BM_Copy_C3To420)->Apply(frameSizes);
BENCHMARK(BM_Copy_C4To420)->Apply(frameSizes);

// An export and a peer alternating on frames of their own (versus).
template <void (*Ours)(Frame&), void (*Peer)(Frame&), int Channels>
void versus(benchmark::State& state) {
    Frame a(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), Channels);
    Frame b(a.w, a.h, Channels);
    vrqcc::bench::versus(state, a.w * static_cast<double>(a.h) * 1e-6, [&] { Ours(a); }, [&] { Peer(b); });
}

#if VRQCC_BENCH_LIBYUV
using YuvI420Fn = int (*)(const uint8_t*, int, uint8_t*, int, uint8_t*, int, uint8_t*, int, int, int);
using YuvNV12Fn = int (*)(const uint8_t*, int, uint8_t*, int, uint8_t*, int, int, int);
template <YuvI420Fn Fn>
void libyuvI420(Frame& f) {
    Fn(f.src.p, f.n * f.w, f.y.p, f.w, f.u.p, f.cw, f.v.p, f.cw, f.w, f.h);
}
template <YuvNV12Fn Fn>
void libyuvNV12(Frame& f) {
    Fn(f.src.p, f.n * f.w, f.y.p, f.w, f.c.p, 2 * f.cw, f.w, f.h);
}

template <void (*Call)(Frame&), int Channels, bool Sse>
void BM_Libyuv(benchmark::State& state) {
    const LibyuvLevel level(Sse);
    BM_Export<Call, Channels>(state);
}
template <void (*Ours)(Frame&), void (*Peer)(Frame&), int Channels, bool Sse>
void BM_VersusLibyuv(benchmark::State& state) {
    const LibyuvLevel level(Sse);
    versus<Ours, Peer, Channels>(state);
}

#define LIBYUV_BENCH(fn, kind, channels, label)                                                                   \
    BENCHMARK(BM_Libyuv<kind<libyuv::fn>, channels, false>)->Name("BM_libyuv_" #fn "_" label)->Apply(frameSizes); \
    BENCHMARK(BM_Libyuv<kind<libyuv::fn>, channels, true>)->Name("BM_libyuv_" #fn "_" label "_SSE")->Apply(frameSizes)
LIBYUV_BENCH(RGB24ToI420, libyuvI420, 3, "BGR");
LIBYUV_BENCH(RAWToI420, libyuvI420, 3, "RGB");
LIBYUV_BENCH(ARGBToI420, libyuvI420, 4, "BGRA");
LIBYUV_BENCH(ABGRToI420, libyuvI420, 4, "RGBA");
LIBYUV_BENCH(ARGBToNV12, libyuvNV12, 4, "BGRA");
LIBYUV_BENCH(ABGRToNV12, libyuvNV12, 4, "RGBA");

constexpr auto kBgrC3P3 = &callP3<vrqiBGRToYCbCr420_8u_C3P3R>;
constexpr auto kRgbC3P3 = &callP3<vrqiRGBToYCbCr420_8u_C3P3R>;
constexpr auto kBgrAC4P3 = &callP3<vrqiBGRToYCbCr420_8u_AC4P3R>;
constexpr auto kBgrAC4P2 = &callP2<vrqiBGRToYCbCr420_8u_AC4P2R>;
constexpr auto kRgbC4P2 = &callP2<vrqiRGBToYCbCr420_8u_C4P2R>;

#define VERSUS_LIBYUV(ours, label, kind, peer, channels)                  \
    BENCHMARK(BM_VersusLibyuv<ours, kind<libyuv::peer>, channels, false>) \
        ->Name("BM_Versus_" label "_libyuv_" #peer)                       \
        ->Apply(frameSizes);                                              \
    BENCHMARK(BM_VersusLibyuv<ours, kind<libyuv::peer>, channels, true>)  \
        ->Name("BM_Versus_" label "_libyuv_" #peer "_SSE")                \
        ->Apply(frameSizes)
VERSUS_LIBYUV(kBgrC3P3, "BGRToYCbCr420_8u_C3P3R", libyuvI420, RGB24ToI420, 3);
VERSUS_LIBYUV(kRgbC3P3, "RGBToYCbCr420_8u_C3P3R", libyuvI420, RAWToI420, 3);
VERSUS_LIBYUV(kBgrAC4P3, "BGRToYCbCr420_8u_AC4P3R", libyuvI420, ARGBToI420, 4);
VERSUS_LIBYUV(kBgrAC4P2, "BGRToYCbCr420_8u_AC4P2R", libyuvNV12, ARGBToNV12, 4);
VERSUS_LIBYUV(kRgbC4P2, "RGBToYCbCr420_8u_C4P2R", libyuvNV12, ABGRToNV12, 4);
#endif

#if VRQCC_BENCH_OPENCV
// OpenCV's I420 takes even sizes only; the odd size runs on its whole
// granules (1918x1078), as the exports do, and is counted as 1919x1079.
template <int Code>
void openCV(Frame& f) {
    const int w = f.w & ~1, h = f.h & ~1;
    const cv::Mat src(h, w, CV_8UC(f.n), f.src.p, static_cast<size_t>(f.n) * f.w);
    cv::Mat dst(h * 3 / 2, w, CV_8UC1, f.i420.p);
    cv::cvtColor(src, dst, Code);
}

template <int Code, int Channels>
void BM_OpenCV(benchmark::State& state) {
    cv::setNumThreads(1);
    BM_Export<openCV<Code>, Channels>(state);
}
template <void (*Ours)(Frame&), int Code, int Channels>
void BM_VersusOpenCV(benchmark::State& state) {
    cv::setNumThreads(1);
    versus<Ours, openCV<Code>, Channels>(state);
}
BENCHMARK(BM_OpenCV<cv::COLOR_RGB2YUV_I420, 3>)->Name("BM_OpenCV_RGB2YUV_I420")->Apply(frameSizes);
BENCHMARK(BM_OpenCV<cv::COLOR_BGR2YUV_I420, 3>)->Name("BM_OpenCV_BGR2YUV_I420")->Apply(frameSizes);
BENCHMARK(BM_OpenCV<cv::COLOR_BGRA2YUV_I420, 4>)->Name("BM_OpenCV_BGRA2YUV_I420")->Apply(frameSizes);
BENCHMARK(BM_OpenCV<cv::COLOR_RGBA2YUV_I420, 4>)->Name("BM_OpenCV_RGBA2YUV_I420")->Apply(frameSizes);
BENCHMARK(BM_VersusOpenCV<&callP3<vrqiRGBToYCbCr420_8u_C3P3R>, cv::COLOR_RGB2YUV_I420, 3>)
    ->Name("BM_Versus_RGBToYCbCr420_8u_C3P3R_OpenCV_RGB2YUV_I420")
    ->Apply(frameSizes);
BENCHMARK(BM_VersusOpenCV<&callP3<vrqiBGRToYCbCr420_8u_C3P3R>, cv::COLOR_BGR2YUV_I420, 3>)
    ->Name("BM_Versus_BGRToYCbCr420_8u_C3P3R_OpenCV_BGR2YUV_I420")
    ->Apply(frameSizes);
#endif

}  // namespace
