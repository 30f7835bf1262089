// RGB and BGR to YCbCr 4:2:0: the peers. The exports and their copy limits are
// registered from the call-shape table (bench_common.h).
#include "bench_common.h"

#if VRQCC_BENCH_OPENCV
#include "opencv_peer.h"
#endif
#if VRQCC_BENCH_LIBYUV
#include "libyuv_level.h"
#endif

namespace {

using namespace vrqcc::bench;

#if VRQCC_BENCH_LIBYUV
using I420Fn = int (*)(const uint8_t*, int, uint8_t*, int, uint8_t*, int, uint8_t*, int, int, int);
using NV12Fn = int (*)(const uint8_t*, int, uint8_t*, int, uint8_t*, int, int, int);

// The peers convert a last partial granule too, so they take the chroma
// planes rounded up.
template <I420Fn Fn>
void toI420(Frame& f) {
    Fn(f.src(0).p(), f.src(0).step, f.dst(0).p(), f.dst(0).step, f.dst(1).p(), f.dst(1).ceilStep, f.dst(2).p(),
       f.dst(2).ceilStep, f.w(), f.h());
}
template <NV12Fn Fn>
void toNV12(Frame& f) {
    Fn(f.src(0).p(), f.src(0).step, f.dst(0).p(), f.dst(0).step, f.dst(1).p(), f.dst(1).ceilStep, f.w(), f.h());
}

LIBYUV_BENCH("vrqiBGRToYCbCr420_8u_C3P3R", "RGB24ToI420", toI420<libyuv::RGB24ToI420>);
LIBYUV_BENCH("vrqiRGBToYCbCr420_8u_C3P3R", "RAWToI420", toI420<libyuv::RAWToI420>);
LIBYUV_BENCH("vrqiBGRToYCbCr420_8u_AC4P3R", "ARGBToI420", toI420<libyuv::ARGBToI420>);
LIBYUV_BENCH("vrqiBGRToYCbCr420_8u_AC4P2R", "ARGBToNV12", toNV12<libyuv::ARGBToNV12>);
LIBYUV_BENCH("vrqiRGBToYCbCr420_8u_C4P2R", "ABGRToNV12", toNV12<libyuv::ABGRToNV12>);
#endif

#if VRQCC_BENCH_OPENCV
// OpenCV's I420 takes even sizes only; the odd size runs on its whole
// granules (1918x1078), as the exports do, and is counted as 1919x1079.
template <int Code, int Channels>
void openCvToI420(Frame& f) {
    const int w = f.w() & ~1, h = f.h() & ~1;
    const cv::Mat src(h, w, CV_8UC(Channels), f.src(0).p(), static_cast<size_t>(f.src(0).step));
    cv::Mat dst(h * 3 / 2, w, CV_8UC1, f.scratch(static_cast<size_t>(w) * h * 3 / 2));
    cv::cvtColor(src, dst, Code);
}
OPENCV_BENCH("vrqiRGBToYCbCr420_8u_C3P3R", "RGB2YUV_I420", openCvToI420<cv::COLOR_RGB2YUV_I420, 3>);
OPENCV_BENCH("vrqiBGRToYCbCr420_8u_C3P3R", "BGR2YUV_I420", openCvToI420<cv::COLOR_BGR2YUV_I420, 3>);
OPENCV_BENCH("vrqiBGRToYCbCr420_8u_AC4P3R", "BGRA2YUV_I420", openCvToI420<cv::COLOR_BGRA2YUV_I420, 4>);
OPENCV_BENCH("vrqiRGBToYCrCb420_8u_AC4P3R", "RGBA2YUV_I420", openCvToI420<cv::COLOR_RGBA2YUV_I420, 4>);
#endif

}  // namespace
