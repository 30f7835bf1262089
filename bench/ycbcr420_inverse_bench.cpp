// YCbCr 4:2:0 to RGB and BGR, beside the copy limit and the open peers.
//
// Peer byte orders: libyuv names pixels by their order in a little-endian
// word, so its "RGB24" is B,G,R in memory, "RAW" is R,G,B, "ARGB" is B,G,R,A
// and "ABGR" is R,G,B,A; its I420 / NV12 / NV21 are the three-plane,
// Cb-first and Cr-first two-plane 4:2:0 layouts, read as BT.601 studio-range
// YCbCr ("H420": BT.709 studio range; the F709 matrix: BT.709 without luma
// expansion). libyuv runs at its default (the best code for this processor)
// and limited to SSE-level code by masking its AVX flags; OpenCV runs
// single-threaded at its default (run the program with
// OPENCV_CPU_DISABLE=AVX2,FMA3,FP16,AVX for its SSE-level code).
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

// One frame's buffers: the luma plane, the two chroma planes and the
// two-plane chroma (floor(w/2) x floor(h/2) granules for the exports; the
// peers, which also convert a partial last granule, get ceil(w/2) x
// ceil(h/2)), OpenCV's single-buffer I420 and NV12 images, and a destination
// of 3 or 4 bytes a pixel.
struct Frame {
    Frame(int width, int height, int channels)
        : w(width),
          h(height),
          n(channels),
          cw((width + 1) / 2),
          ch((height + 1) / 2),
          y(size_t{1} * width * height),
          u(size_t{1} * cw * ch),
          v(size_t{1} * cw * ch),
          c(size_t{2} * cw * ch),
          packed(size_t{1} * width * height * 3 / 2),
          dst(size_t{1} * channels * width * height) {}
    int w, h, n, cw, ch;
    Buffer y, u, v, c;
    Buffer packed;  // OpenCV's I420 or NV12 buffer: luma rows, then chroma rows
    Buffer dst;
};

using P3C3Fn = StatusCode (*)(const uint8_t* const[3], const int32_t[3], uint8_t*, int32_t, RoiSize);
using P3C4Fn = StatusCode (*)(const uint8_t* const[3], const int32_t[3], uint8_t*, int32_t, RoiSize, uint8_t);
using P2C3Fn = StatusCode (*)(const uint8_t*, int32_t, const uint8_t*, int32_t, uint8_t*, int32_t, RoiSize);
using P2C4Fn = StatusCode (*)(const uint8_t*, int32_t, const uint8_t*, int32_t, uint8_t*, int32_t, RoiSize, uint8_t);

template <P3C3Fn Fn>
void callP3C3(Frame& f) {
    const uint8_t* const src[3] = {f.y.p, f.u.p, f.v.p};
    const int32_t steps[3] = {f.w, f.w / 2, f.w / 2};
    Fn(src, steps, f.dst.p, 3 * f.w, {f.w, f.h});
}
template <P3C4Fn Fn>
void callP3C4(Frame& f) {
    const uint8_t* const src[3] = {f.y.p, f.u.p, f.v.p};
    const int32_t steps[3] = {f.w, f.w / 2, f.w / 2};
    Fn(src, steps, f.dst.p, 4 * f.w, {f.w, f.h}, 255);
}
template <P2C3Fn Fn>
void callP2C3(Frame& f) {
    Fn(f.y.p, f.w, f.c.p, 2 * (f.w / 2), f.dst.p, 3 * f.w, {f.w, f.h});
}
template <P2C4Fn Fn>
void callP2C4(Frame& f) {
    Fn(f.y.p, f.w, f.c.p, 2 * (f.w / 2), f.dst.p, 4 * f.w, {f.w, f.h}, 255);
}

template <void (*Call)(Frame&), int Channels>
void BM_Run(benchmark::State& state) {
    Frame f(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), Channels);
    for (auto _ : state) Call(f);
    setPixels(state, f.w, f.h);
}

#define EXPORT_BENCH(call, fn, channels) \
    BENCHMARK(BM_Run<call<fn>, channels>)->Name("BM_" #fn)->Apply(frameSizes)
EXPORT_BENCH(callP3C3, vrqiYCbCr420ToBGR_8u_P3C3R, 3);
EXPORT_BENCH(callP3C3, vrqiYCbCr420ToRGB_8u_P3C3R, 3);
EXPORT_BENCH(callP3C4, vrqiYCbCr420ToBGR_8u_P3C4R, 4);
EXPORT_BENCH(callP3C4, vrqiYCrCb420ToRGB_8u_P3C4R, 4);
EXPORT_BENCH(callP3C3, vrqiYCbCr420ToBGR_709CSC_8u_P3C3R, 3);
EXPORT_BENCH(callP3C4, vrqiYCbCr420ToBGR_709HDTV_8u_P3C4R, 4);
EXPORT_BENCH(callP2C3, vrqiYCbCr420ToBGR_8u_P2C3R, 3);
EXPORT_BENCH(callP2C4, vrqiYCbCr420ToBGR_8u_P2C4R, 4);
EXPORT_BENCH(callP2C3, vrqiYCbCr420ToRGB_8u_P2C3R, 3);
EXPORT_BENCH(callP2C4, vrqiYCbCr420ToRGB_8u_P2C4R, 4);
EXPORT_BENCH(callP2C3, vrqiYCrCb420ToBGR_8u_P2C3R, 3);
EXPORT_BENCH(callP2C4, vrqiYCrCb420ToBGR_8u_P2C4R, 4);
EXPORT_BENCH(callP2C3, vrqiYCrCb420ToRGB_8u_P2C3R, 3);
EXPORT_BENCH(callP2C4, vrqiYCrCb420ToRGB_8u_P2C4R, 4);

// The copy limits: one and a half bytes a pixel in, three or four out.
void BM_Copy_420ToC3(benchmark::State& state) {
    const size_t n = size_t{1} * state.range(0) * state.range(1);
    copyLimit(state, n + n / 2, 3 * n);
}
void BM_Copy_420ToC4(benchmark::State& state) {
    const size_t n = size_t{1} * state.range(0) * state.range(1);
    copyLimit(state, n + n / 2, 4 * n);
}
BENCHMARK(BM_Copy_420ToC3)->Apply(frameSizes);
BENCHMARK(BM_Copy_420ToC4)->Apply(frameSizes);

// An export and a peer alternating on frames of their own (versus).
template <void (*Ours)(Frame&), void (*Peer)(Frame&), int Channels>
void versus(benchmark::State& state) {
    Frame a(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), Channels);
    Frame b(a.w, a.h, Channels);
    vrqcc::bench::versus(state, a.w * static_cast<double>(a.h) * 1e-6, [&] { Ours(a); }, [&] { Peer(b); });
}

#if VRQCC_BENCH_LIBYUV
using I420Fn = int (*)(const uint8_t*, int, const uint8_t*, int, const uint8_t*, int, uint8_t*, int, int, int);
using NV12Fn = int (*)(const uint8_t*, int, const uint8_t*, int, uint8_t*, int, int, int);

template <I420Fn Fn>
void libyuvI420(Frame& f) {
    Fn(f.y.p, f.w, f.u.p, f.cw, f.v.p, f.cw, f.dst.p, f.n * f.w, f.w, f.h);
}
// Y, Cr, Cb planes: the I420 reader with its chroma planes exchanged.
template <I420Fn Fn>
void libyuvYV12(Frame& f) {
    Fn(f.y.p, f.w, f.v.p, f.cw, f.u.p, f.cw, f.dst.p, f.n * f.w, f.w, f.h);
}
template <NV12Fn Fn>
void libyuvNV12(Frame& f) {
    Fn(f.y.p, f.w, f.c.p, 2 * f.cw, f.dst.p, f.n * f.w, f.w, f.h);
}
// BT.709 without luma expansion, through the matrix form.
void libyuvF709ToARGB(Frame& f) {
    libyuv::I420ToARGBMatrix(f.y.p, f.w, f.u.p, f.cw, f.v.p, f.cw, f.dst.p, 4 * f.w, &libyuv::kYuvF709Constants, f.w,
                             f.h);
}

template <void (*Call)(Frame&), int Channels, bool Sse>
void BM_Libyuv(benchmark::State& state) {
    const LibyuvLevel level(Sse);
    BM_Run<Call, Channels>(state);
}
template <void (*Ours)(Frame&), void (*Peer)(Frame&), int Channels, bool Sse>
void BM_VersusLibyuv(benchmark::State& state) {
    const LibyuvLevel level(Sse);
    versus<Ours, Peer, Channels>(state);
}

// One export against its libyuv counterpart: the peer alone and the
// alternating run, each at libyuv's default and at SSE level.
#define VERSUS_LIBYUV(ours, fn, peer, label, channels)                                                            \
    BENCHMARK(BM_Libyuv<peer, channels, false>)->Name("BM_libyuv_" label)->Apply(frameSizes);                   \
    BENCHMARK(BM_Libyuv<peer, channels, true>)->Name("BM_libyuv_" label "_SSE")->Apply(frameSizes);             \
    BENCHMARK(BM_VersusLibyuv<ours<fn>, peer, channels, false>)                                                 \
        ->Name("BM_Versus_" #fn "_libyuv_" label)                                                               \
        ->Apply(frameSizes);                                                                                    \
    BENCHMARK(BM_VersusLibyuv<ours<fn>, peer, channels, true>)                                                  \
        ->Name("BM_Versus_" #fn "_libyuv_" label "_SSE")                                                        \
        ->Apply(frameSizes)
VERSUS_LIBYUV(callP3C3, vrqiYCbCr420ToBGR_8u_P3C3R, libyuvI420<libyuv::I420ToRGB24>, "I420ToRGB24", 3);
VERSUS_LIBYUV(callP3C3, vrqiYCbCr420ToRGB_8u_P3C3R, libyuvI420<libyuv::I420ToRAW>, "I420ToRAW", 3);
VERSUS_LIBYUV(callP3C4, vrqiYCbCr420ToBGR_8u_P3C4R, libyuvI420<libyuv::I420ToARGB>, "I420ToARGB", 4);
VERSUS_LIBYUV(callP3C4, vrqiYCrCb420ToRGB_8u_P3C4R, libyuvYV12<libyuv::I420ToABGR>, "I420ToABGR_YV12", 4);
VERSUS_LIBYUV(callP3C3, vrqiYCbCr420ToBGR_709CSC_8u_P3C3R, libyuvI420<libyuv::H420ToRGB24>, "H420ToRGB24", 3);
VERSUS_LIBYUV(callP3C4, vrqiYCbCr420ToBGR_709HDTV_8u_P3C4R, libyuvF709ToARGB, "I420ToARGBMatrix_F709", 4);
VERSUS_LIBYUV(callP2C3, vrqiYCbCr420ToBGR_8u_P2C3R, libyuvNV12<libyuv::NV12ToRGB24>, "NV12ToRGB24", 3);
VERSUS_LIBYUV(callP2C4, vrqiYCbCr420ToBGR_8u_P2C4R, libyuvNV12<libyuv::NV12ToARGB>, "NV12ToARGB", 4);
VERSUS_LIBYUV(callP2C3, vrqiYCbCr420ToRGB_8u_P2C3R, libyuvNV12<libyuv::NV12ToRAW>, "NV12ToRAW", 3);
VERSUS_LIBYUV(callP2C4, vrqiYCbCr420ToRGB_8u_P2C4R, libyuvNV12<libyuv::NV12ToABGR>, "NV12ToABGR", 4);
VERSUS_LIBYUV(callP2C3, vrqiYCrCb420ToBGR_8u_P2C3R, libyuvNV12<libyuv::NV21ToRGB24>, "NV21ToRGB24", 3);
VERSUS_LIBYUV(callP2C4, vrqiYCrCb420ToBGR_8u_P2C4R, libyuvNV12<libyuv::NV21ToARGB>, "NV21ToARGB", 4);
VERSUS_LIBYUV(callP2C3, vrqiYCrCb420ToRGB_8u_P2C3R, libyuvNV12<libyuv::NV21ToRAW>, "NV21ToRAW", 3);
VERSUS_LIBYUV(callP2C4, vrqiYCrCb420ToRGB_8u_P2C4R, libyuvNV12<libyuv::NV21ToABGR>, "NV21ToABGR", 4);
#endif

#if VRQCC_BENCH_OPENCV
// OpenCV's 4:2:0 readers take even sizes only; the odd size runs on its
// whole granules (1918x1078), as the exports do, and is counted as
// 1919x1079. Its I420 / YV12 / NV12 / NV21 source is one buffer of luma rows
// followed by the chroma rows.
template <int Code>
void openCV(Frame& f) {
    const int w = f.w & ~1, h = f.h & ~1;
    const cv::Mat src(h * 3 / 2, w, CV_8UC1, f.packed.p);
    cv::Mat dst(h, w, CV_8UC(f.n), f.dst.p, static_cast<size_t>(f.n) * f.w);
    cv::cvtColor(src, dst, Code);
}

template <int Code, int Channels>
void BM_OpenCV(benchmark::State& state) {
    cv::setNumThreads(1);
    BM_Run<openCV<Code>, Channels>(state);
}
template <void (*Ours)(Frame&), int Code, int Channels>
void BM_VersusOpenCV(benchmark::State& state) {
    cv::setNumThreads(1);
    versus<Ours, openCV<Code>, Channels>(state);
}

#define VERSUS_OPENCV(ours, fn, code, channels)                                                   \
    BENCHMARK(BM_OpenCV<cv::code, channels>)->Name("BM_OpenCV_" #code)->Apply(frameSizes);      \
    BENCHMARK(BM_VersusOpenCV<ours<fn>, cv::code, channels>)                                    \
        ->Name("BM_Versus_" #fn "_OpenCV_" #code)                                               \
        ->Apply(frameSizes)
VERSUS_OPENCV(callP3C3, vrqiYCbCr420ToBGR_8u_P3C3R, COLOR_YUV2BGR_I420, 3);
VERSUS_OPENCV(callP3C3, vrqiYCbCr420ToRGB_8u_P3C3R, COLOR_YUV2RGB_I420, 3);
VERSUS_OPENCV(callP3C4, vrqiYCbCr420ToBGR_8u_P3C4R, COLOR_YUV2BGRA_I420, 4);
VERSUS_OPENCV(callP3C4, vrqiYCrCb420ToRGB_8u_P3C4R, COLOR_YUV2RGBA_YV12, 4);
VERSUS_OPENCV(callP2C3, vrqiYCbCr420ToBGR_8u_P2C3R, COLOR_YUV2BGR_NV12, 3);
VERSUS_OPENCV(callP2C4, vrqiYCbCr420ToBGR_8u_P2C4R, COLOR_YUV2BGRA_NV12, 4);
VERSUS_OPENCV(callP2C3, vrqiYCbCr420ToRGB_8u_P2C3R, COLOR_YUV2RGB_NV12, 3);
VERSUS_OPENCV(callP2C4, vrqiYCbCr420ToRGB_8u_P2C4R, COLOR_YUV2RGBA_NV12, 4);
VERSUS_OPENCV(callP2C3, vrqiYCrCb420ToBGR_8u_P2C3R, COLOR_YUV2BGR_NV21, 3);
VERSUS_OPENCV(callP2C4, vrqiYCrCb420ToBGR_8u_P2C4R, COLOR_YUV2BGRA_NV21, 4);
VERSUS_OPENCV(callP2C3, vrqiYCrCb420ToRGB_8u_P2C3R, COLOR_YUV2RGB_NV21, 3);
VERSUS_OPENCV(callP2C4, vrqiYCrCb420ToRGB_8u_P2C4R, COLOR_YUV2RGBA_NV21, 4);
#endif

}  // namespace
