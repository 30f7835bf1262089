// YCbCr 4:2:0 to RGB and BGR: the peers. The exports and their copy limits are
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
using I420Fn = int (*)(const uint8_t*, int, const uint8_t*, int, const uint8_t*, int, uint8_t*, int, int, int);
using NV12Fn = int (*)(const uint8_t*, int, const uint8_t*, int, uint8_t*, int, int, int);

// The peers convert a last partial granule too, so they take the chroma
// planes rounded up.
template <I420Fn Fn>
void fromI420(Frame& f) {
    Fn(f.src(0).p(), f.src(0).step, f.src(1).p(), f.src(1).ceilStep, f.src(2).p(), f.src(2).ceilStep, f.dst(0).p(),
       f.dst(0).step, f.w(), f.h());
}
// Y, Cr, Cb planes: the I420 reader with its chroma planes exchanged.
template <I420Fn Fn>
void fromYV12(Frame& f) {
    Fn(f.src(0).p(), f.src(0).step, f.src(2).p(), f.src(2).ceilStep, f.src(1).p(), f.src(1).ceilStep, f.dst(0).p(),
       f.dst(0).step, f.w(), f.h());
}
template <NV12Fn Fn>
void fromNV12(Frame& f) {
    Fn(f.src(0).p(), f.src(0).step, f.src(1).p(), f.src(1).ceilStep, f.dst(0).p(), f.dst(0).step, f.w(), f.h());
}
// BT.709 without luma expansion, through the matrix form.
void fromF709ToARGB(Frame& f) {
    libyuv::I420ToARGBMatrix(f.src(0).p(), f.src(0).step, f.src(1).p(), f.src(1).ceilStep, f.src(2).p(),
                             f.src(2).ceilStep, f.dst(0).p(), f.dst(0).step, &libyuv::kYuvF709Constants, f.w(), f.h());
}

LIBYUV_BENCH("vrqiYCbCr420ToBGR_8u_P3C3R", "I420ToRGB24", fromI420<libyuv::I420ToRGB24>);
LIBYUV_BENCH("vrqiYCbCr420ToRGB_8u_P3C3R", "I420ToRAW", fromI420<libyuv::I420ToRAW>);
LIBYUV_BENCH("vrqiYCbCr420ToBGR_8u_P3C4R", "I420ToARGB", fromI420<libyuv::I420ToARGB>);
LIBYUV_BENCH("vrqiYCrCb420ToRGB_8u_P3C4R", "I420ToABGR_YV12", fromYV12<libyuv::I420ToABGR>);
LIBYUV_BENCH("vrqiYCbCr420ToBGR_709CSC_8u_P3C3R", "H420ToRGB24", fromI420<libyuv::H420ToRGB24>);
LIBYUV_BENCH("vrqiYCbCr420ToBGR_709HDTV_8u_P3C4R", "I420ToARGBMatrix_F709", fromF709ToARGB);
LIBYUV_BENCH("vrqiYCbCr420ToBGR_8u_P2C3R", "NV12ToRGB24", fromNV12<libyuv::NV12ToRGB24>);
LIBYUV_BENCH("vrqiYCbCr420ToBGR_8u_P2C4R", "NV12ToARGB", fromNV12<libyuv::NV12ToARGB>);
LIBYUV_BENCH("vrqiYCbCr420ToRGB_8u_P2C3R", "NV12ToRAW", fromNV12<libyuv::NV12ToRAW>);
LIBYUV_BENCH("vrqiYCbCr420ToRGB_8u_P2C4R", "NV12ToABGR", fromNV12<libyuv::NV12ToABGR>);
LIBYUV_BENCH("vrqiYCrCb420ToBGR_8u_P2C3R", "NV21ToRGB24", fromNV12<libyuv::NV21ToRGB24>);
LIBYUV_BENCH("vrqiYCrCb420ToBGR_8u_P2C4R", "NV21ToARGB", fromNV12<libyuv::NV21ToARGB>);
LIBYUV_BENCH("vrqiYCrCb420ToRGB_8u_P2C3R", "NV21ToRAW", fromNV12<libyuv::NV21ToRAW>);
LIBYUV_BENCH("vrqiYCrCb420ToRGB_8u_P2C4R", "NV21ToABGR", fromNV12<libyuv::NV21ToABGR>);
#endif

#if VRQCC_BENCH_OPENCV
// OpenCV's 4:2:0 readers take even sizes only; the odd size runs on its
// whole granules (1918x1078), as the exports do, and is counted as
// 1919x1079. Its source is one buffer of luma rows then chroma rows.
template <int Code, int Channels>
void openCvFrom420(Frame& f) {
    const int w = f.w() & ~1, h = f.h() & ~1;
    const cv::Mat src(h * 3 / 2, w, CV_8UC1, f.scratch(static_cast<size_t>(w) * h * 3 / 2));
    cv::Mat dst(h, w, CV_8UC(Channels), f.dst(0).p(), static_cast<size_t>(f.dst(0).step));
    cv::cvtColor(src, dst, Code);
}
OPENCV_BENCH("vrqiYCbCr420ToBGR_8u_P3C3R", "YUV2BGR_I420", openCvFrom420<cv::COLOR_YUV2BGR_I420, 3>);
OPENCV_BENCH("vrqiYCbCr420ToRGB_8u_P3C3R", "YUV2RGB_I420", openCvFrom420<cv::COLOR_YUV2RGB_I420, 3>);
OPENCV_BENCH("vrqiYCbCr420ToBGR_8u_P3C4R", "YUV2BGRA_I420", openCvFrom420<cv::COLOR_YUV2BGRA_I420, 4>);
OPENCV_BENCH("vrqiYCrCb420ToRGB_8u_P3C4R", "YUV2RGBA_YV12", openCvFrom420<cv::COLOR_YUV2RGBA_YV12, 4>);
OPENCV_BENCH("vrqiYCbCr420ToBGR_8u_P2C3R", "YUV2BGR_NV12", openCvFrom420<cv::COLOR_YUV2BGR_NV12, 3>);
OPENCV_BENCH("vrqiYCbCr420ToBGR_8u_P2C4R", "YUV2BGRA_NV12", openCvFrom420<cv::COLOR_YUV2BGRA_NV12, 4>);
OPENCV_BENCH("vrqiYCbCr420ToRGB_8u_P2C3R", "YUV2RGB_NV12", openCvFrom420<cv::COLOR_YUV2RGB_NV12, 3>);
OPENCV_BENCH("vrqiYCbCr420ToRGB_8u_P2C4R", "YUV2RGBA_NV12", openCvFrom420<cv::COLOR_YUV2RGBA_NV12, 4>);
OPENCV_BENCH("vrqiYCrCb420ToBGR_8u_P2C3R", "YUV2BGR_NV21", openCvFrom420<cv::COLOR_YUV2BGR_NV21, 3>);
OPENCV_BENCH("vrqiYCrCb420ToBGR_8u_P2C4R", "YUV2BGRA_NV21", openCvFrom420<cv::COLOR_YUV2BGRA_NV21, 4>);
OPENCV_BENCH("vrqiYCrCb420ToRGB_8u_P2C3R", "YUV2RGB_NV21", openCvFrom420<cv::COLOR_YUV2RGB_NV21, 3>);
OPENCV_BENCH("vrqiYCrCb420ToRGB_8u_P2C4R", "YUV2RGBA_NV21", openCvFrom420<cv::COLOR_YUV2RGBA_NV21, 4>);
#endif

}  // namespace
