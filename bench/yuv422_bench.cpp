// YUV 4:2:2 and 4:2:0 in both directions: the peers, and plain scalar loops
// of the forward vector forms' arithmetic. The exports and their copy limits
// are registered from the call-shape table (bench_common.h).
//
// libyuv and OpenCV convert BT.601 studio-range YCbCr (libyuv) or the
// analog YUV model in their own arithmetic (OpenCV): the same bytes moved,
// not the same bytes out. The forward 4:2:2 and planar-RGB forms have no
// peer with their source layout; the nearest are libyuv's from four-byte
// pixels, which read a third more source bytes.
#include "bench_common.h"
#include "lumachroma/forward/yuv422_forms.h"

#if VRQCC_BENCH_OPENCV
#include "opencv_peer.h"
#endif
#if VRQCC_BENCH_LIBYUV
#include "libyuv_level.h"
#endif

namespace {

using namespace vrqcc::bench;
using vrqcc::px::Granule;
using vrqcc::px::Px;
using vrqcc::px::S422;

// A plain loop of pair form Form over the frame: R, G, B bytes (or planes)
// to Y, U, V planes, one pair at a time, an odd last pixel left out.
template <class Form, bool Planar>
void scalarPairs(Frame& f) {
    const int w = f.w(), h = f.h();
    for (int y = 0; y < h; ++y) {
        uint8_t* yr = f.dst(0).p() + static_cast<ptrdiff_t>(y) * f.dst(0).step;
        uint8_t* ur = f.dst(1).p() + static_cast<ptrdiff_t>(y) * f.dst(1).step;
        uint8_t* vr = f.dst(2).p() + static_cast<ptrdiff_t>(y) * f.dst(2).step;
        for (int x = 0; x + 1 < w; x += 2) {
            Px<> p[2];
            for (int i = 0; i < 2; ++i) {
                if constexpr (Planar) {
                    const ptrdiff_t at = static_cast<ptrdiff_t>(y) * f.src(0).step + x + i;
                    p[i] = {f.src(0).p()[at], f.src(1).p()[at], f.src(2).p()[at], 0};
                } else {
                    const uint8_t* s = f.src(0).p() + static_cast<ptrdiff_t>(y) * f.src(0).step + 3 * (x + i);
                    p[i] = {s[0], s[1], s[2], 0};
                }
            }
            const Granule<S422> g = Form::template encode<S422>(p);
            yr[x] = g.y[0], yr[x + 1] = g.y[1], ur[x / 2] = g.c1, vr[x / 2] = g.c2;
        }
    }
}

// The packed destination's plain loop: Y0 U Y1 V a pair.
template <class Form>
void scalarPairsPacked(Frame& f) {
    const int w = f.w(), h = f.h();
    for (int y = 0; y < h; ++y) {
        const uint8_t* s = f.src(0).p() + static_cast<ptrdiff_t>(y) * f.src(0).step;
        uint8_t* d = f.dst(0).p() + static_cast<ptrdiff_t>(y) * f.dst(0).step;
        for (int x = 0; x + 1 < w; x += 2) {
            const Px<> p[2] = {{s[3 * x], s[3 * x + 1], s[3 * x + 2], 0},
                               {s[3 * x + 3], s[3 * x + 4], s[3 * x + 5], 0}};
            const Granule<S422> g = Form::template encode<S422>(p);
            d[2 * x] = g.y[0], d[2 * x + 1] = g.c1, d[2 * x + 2] = g.y[1], d[2 * x + 3] = g.c2;
        }
    }
}

using namespace vrqcc::lc::fwd::yuv422;
PEER_BENCH("vrqiRGBToYUV422_8u_C3C2R", "ScalarLoop_HalvedRoundingPair", scalarPairsPacked<HalvedRoundingPair>);
PEER_BENCH("vrqiRGBToYUV422_8u_C3P3R", "ScalarLoop_HalvedTruncatingPair", scalarPairs<HalvedTruncatingPair, false>);
PEER_BENCH("vrqiRGBToYUV422_8u_C3P3R", "ScalarLoop_TruncatingQ16Pair", scalarPairs<TruncatingQ16Pair, false>);
PEER_BENCH("vrqiRGBToYUV422_8u_P3R", "ScalarLoop_WidenedSamplePair", scalarPairs<WidenedSamplePair, true>);

#if VRQCC_BENCH_LIBYUV
using FromI4xxFn = int (*)(const uint8_t*, int, const uint8_t*, int, const uint8_t*, int, uint8_t*, int, int, int);
using ToI4xxFn = int (*)(const uint8_t*, int, uint8_t*, int, uint8_t*, int, uint8_t*, int, int, int);
using ToPackedFn = int (*)(const uint8_t*, int, uint8_t*, int, int, int);

// The peers convert a last partial granule too, so they take the chroma
// planes rounded up.
template <FromI4xxFn Fn>
void fromPlanes(Frame& f) {
    Fn(f.src(0).p(), f.src(0).step, f.src(1).p(), f.src(1).ceilStep, f.src(2).p(), f.src(2).ceilStep, f.dst(0).p(),
       f.dst(0).step, f.w(), f.h());
}
template <ToI4xxFn Fn>
void toPlanes(Frame& f) {
    Fn(f.src(0).p(), f.src(0).step, f.dst(0).p(), f.dst(0).step, f.dst(1).p(), f.dst(1).ceilStep, f.dst(2).p(),
       f.dst(2).ceilStep, f.w(), f.h());
}
// From four-byte pixels (the frame's own scratch buffer) to the frame's
// destination planes, or to its packed destination.
template <ToI4xxFn Fn>
void fourBytesToPlanes(Frame& f) {
    const int step = 4 * f.w();
    Fn(f.scratch(static_cast<size_t>(step) * f.h()), step, f.dst(0).p(), f.dst(0).step, f.dst(1).p(), f.dst(1).ceilStep,
       f.dst(2).p(), f.dst(2).ceilStep, f.w(), f.h());
}
template <ToPackedFn Fn>
void fourBytesToPacked(Frame& f) {
    const int step = 4 * f.w();
    Fn(f.scratch(static_cast<size_t>(step) * f.h()), step, f.dst(0).p(), f.dst(0).step, f.w(), f.h());
}

LIBYUV_BENCH("vrqiRGBToYUV420_8u_C3P3R", "RAWToI420", toPlanes<libyuv::RAWToI420>);
LIBYUV_BENCH("vrqiBGRToYUV420_8u_AC4P3R", "ARGBToI420", toPlanes<libyuv::ARGBToI420>);
LIBYUV_BENCH("vrqiRGBToYUV420_8u_P3R", "ARGBToI420", fourBytesToPlanes<libyuv::ARGBToI420>);
LIBYUV_BENCH("vrqiYUV420ToRGB_8u_P3C3R", "I420ToRAW", fromPlanes<libyuv::I420ToRAW>);
LIBYUV_BENCH("vrqiYUV420ToBGR_8u_P3C3R", "I420ToRGB24", fromPlanes<libyuv::I420ToRGB24>);
LIBYUV_BENCH("vrqiYUV420ToRGB_8u_P3AC4R", "I420ToABGR", fromPlanes<libyuv::I420ToABGR>);
LIBYUV_BENCH("vrqiYUV422ToRGB_8u_P3C3R", "I422ToRAW", fromPlanes<libyuv::I422ToRAW>);
LIBYUV_BENCH("vrqiYUV422ToRGB_8u_P3AC4R", "I422ToABGR", fromPlanes<libyuv::I422ToABGR>);
// The nearest peers of the forward 4:2:2 forms.
LIBYUV_BENCH("vrqiRGBToYUV422_8u_C3P3R", "ARGBToI422", fourBytesToPlanes<libyuv::ARGBToI422>);
LIBYUV_BENCH("vrqiRGBToYUV422_8u_P3R", "ARGBToI422", fourBytesToPlanes<libyuv::ARGBToI422>);
LIBYUV_BENCH("vrqiRGBToYUV422_8u_C3C2R", "ARGBToYUY2", fourBytesToPacked<libyuv::ARGBToYUY2>);
#endif

#if VRQCC_BENCH_OPENCV
// OpenCV's 4:2:0 conversions take even sizes only; the odd size runs on its
// whole granules (1918x1078), as the exports do, and is counted as
// 1919x1079. Its 4:2:0 images are one buffer of luma rows then chroma rows.
template <int Code, int Channels>
void openCvTo420(Frame& f) {
    const int w = f.w() & ~1, h = f.h() & ~1;
    const cv::Mat src(h, w, CV_8UC(Channels), f.src(0).p(), static_cast<size_t>(f.src(0).step));
    cv::Mat dst(h * 3 / 2, w, CV_8UC1, f.scratch(static_cast<size_t>(w) * h * 3 / 2));
    cv::cvtColor(src, dst, Code);
}
template <int Code, int Channels>
void openCvFrom420(Frame& f) {
    const int w = f.w() & ~1, h = f.h() & ~1;
    const cv::Mat src(h * 3 / 2, w, CV_8UC1, f.scratch(static_cast<size_t>(w) * h * 3 / 2));
    cv::Mat dst(h, w, CV_8UC(Channels), f.dst(0).p(), static_cast<size_t>(f.dst(0).step));
    cv::cvtColor(src, dst, Code);
}
// Packed 4:2:2 of even width; the odd size runs on 1918 columns.
void openCvFromYuy2(Frame& f) {
    const int w = f.w() & ~1;
    const cv::Mat src(f.h(), w, CV_8UC2, f.src(0).p(), static_cast<size_t>(f.src(0).step));
    cv::Mat dst(f.h(), w, CV_8UC3, f.dst(0).p(), static_cast<size_t>(f.dst(0).step));
    cv::cvtColor(src, dst, cv::COLOR_YUV2RGB_YUY2);
}
OPENCV_BENCH("vrqiRGBToYUV420_8u_C3P3R", "RGB2YUV_I420", openCvTo420<cv::COLOR_RGB2YUV_I420, 3>);
OPENCV_BENCH("vrqiBGRToYUV420_8u_AC4P3R", "BGRA2YUV_I420", openCvTo420<cv::COLOR_BGRA2YUV_I420, 4>);
OPENCV_BENCH("vrqiYUV420ToRGB_8u_P3C3R", "YUV2RGB_I420", openCvFrom420<cv::COLOR_YUV2RGB_I420, 3>);
OPENCV_BENCH("vrqiYUV420ToBGR_8u_P3C3R", "YUV2BGR_I420", openCvFrom420<cv::COLOR_YUV2BGR_I420, 3>);
OPENCV_BENCH("vrqiYUV420ToRGB_8u_P3AC4R", "YUV2RGBA_I420", openCvFrom420<cv::COLOR_YUV2RGBA_I420, 4>);
OPENCV_BENCH("vrqiYUV422ToRGB_8u_C2C3R", "YUV2RGB_YUY2", openCvFromYuy2);
#endif

}  // namespace
