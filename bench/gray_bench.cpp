// RGB to gray and gray to RGB: the peers. The exports and their copy limits are
// registered from the call-shape table (bench_common.h).
//
// OpenCV's RGB2GRAY takes 8U, 16U and 32F (the 16s exports run beside its 16U
// conversion, the same work) and refuses 64F; the 64f exports and the gray
// to RGB expansions also run beside a plain copy of their bytes, alternating,
// for a ratio to the copy limit from one run.
#include <algorithm>
#include <cstring>

#include "bench_common.h"

#if VRQCC_BENCH_OPENCV
#include "opencv_peer.h"
#endif
#if VRQCC_BENCH_LIBYUV
#include "libyuv_level.h"
#endif

namespace {

using namespace vrqcc::bench;

// The copy limit as a peer: the larger of the bytes the export reads and
// the bytes it writes moved once, as BM_Copy_ does: the source copied into a
// buffer of that size, again as often as it takes to fill it.
void copyOfFrame(Frame& f) {
    const size_t in = f.srcBytes(), out = std::max(in, f.dstBytes());
    uint8_t* d = f.scratch(out);
    for (size_t at = 0; at < out; at += in) std::memcpy(d + at, f.src(0).p(), std::min(in, out - at));
    benchmark::ClobberMemory();
}
PEER_BENCH("vrqiColorToGray_64f_C3C1R", "Copy", copyOfFrame);
PEER_BENCH("vrqiColorToGray_64f_AC4C1R", "Copy", copyOfFrame);
PEER_BENCH("vrqiGrayToRGB_8u_C1C3R", "Copy", copyOfFrame);
PEER_BENCH("vrqiGrayToRGB_8u_C1C4R", "Copy", copyOfFrame);
PEER_BENCH("vrqiGrayToRGB_16u_C1C3R", "Copy", copyOfFrame);
PEER_BENCH("vrqiGrayToRGB_16u_C1C4R", "Copy", copyOfFrame);
PEER_BENCH("vrqiGrayToRGB_32f_C1C3R", "Copy", copyOfFrame);
PEER_BENCH("vrqiGrayToRGB_32f_C1C4R", "Copy", copyOfFrame);

#if VRQCC_BENCH_LIBYUV
// libyuv's J400 is full-range luma with the weights 0.299, 0.587, 0.114:
// RAW is R,G,B in memory, ABGR R,G,B,A; J400ToARGB writes gray, gray, gray,
// 255.
using PackedFn = int (*)(const uint8_t*, int, uint8_t*, int, int, int);
template <PackedFn Fn>
void libyuvPacked(Frame& f) {
    Fn(f.src(0).p(), f.src(0).step, f.dst(0).p(), f.dst(0).step, f.w(), f.h());
}
LIBYUV_BENCH("vrqiRGBToGray_8u_C3C1R", "RAWToJ400", libyuvPacked<libyuv::RAWToJ400>);
LIBYUV_BENCH("vrqiRGBToGray_8u_AC4C1R", "ABGRToJ400", libyuvPacked<libyuv::ABGRToJ400>);
LIBYUV_BENCH("vrqiGrayToRGB_8u_C1C4R", "J400ToARGB", libyuvPacked<libyuv::J400ToARGB>);
#endif

#if VRQCC_BENCH_OPENCV
template <int Code, int SrcType, int DstType>
void openCv(Frame& f) {
    openCvPacked(f, Code, SrcType, DstType);
}
OPENCV_BENCH("vrqiRGBToGray_8u_C3C1R", "RGB2GRAY_8U", openCv<cv::COLOR_RGB2GRAY, CV_8UC3, CV_8UC1>);
OPENCV_BENCH("vrqiRGBToGray_8u_AC4C1R", "RGBA2GRAY_8U", openCv<cv::COLOR_RGBA2GRAY, CV_8UC4, CV_8UC1>);
OPENCV_BENCH("vrqiRGBToGray_16u_C3C1R", "RGB2GRAY_16U", openCv<cv::COLOR_RGB2GRAY, CV_16UC3, CV_16UC1>);
OPENCV_BENCH("vrqiRGBToGray_16u_AC4C1R", "RGBA2GRAY_16U", openCv<cv::COLOR_RGBA2GRAY, CV_16UC4, CV_16UC1>);
OPENCV_BENCH("vrqiRGBToGray_16s_C3C1R", "RGB2GRAY_16U_as_16s", openCv<cv::COLOR_RGB2GRAY, CV_16UC3, CV_16UC1>);
OPENCV_BENCH("vrqiRGBToGray_16s_AC4C1R", "RGBA2GRAY_16U_as_16s", openCv<cv::COLOR_RGBA2GRAY, CV_16UC4, CV_16UC1>);
OPENCV_BENCH("vrqiRGBToGray_32f_C3C1R", "RGB2GRAY_32F", openCv<cv::COLOR_RGB2GRAY, CV_32FC3, CV_32FC1>);
OPENCV_BENCH("vrqiRGBToGray_32f_AC4C1R", "RGBA2GRAY_32F", openCv<cv::COLOR_RGBA2GRAY, CV_32FC4, CV_32FC1>);
OPENCV_BENCH("vrqiGrayToRGB_8u_C1C3R", "GRAY2RGB_8U", openCv<cv::COLOR_GRAY2RGB, CV_8UC1, CV_8UC3>);
OPENCV_BENCH("vrqiGrayToRGB_8u_C1C4R", "GRAY2RGBA_8U", openCv<cv::COLOR_GRAY2RGBA, CV_8UC1, CV_8UC4>);
OPENCV_BENCH("vrqiGrayToRGB_16u_C1C3R", "GRAY2RGB_16U", openCv<cv::COLOR_GRAY2RGB, CV_16UC1, CV_16UC3>);
OPENCV_BENCH("vrqiGrayToRGB_16u_C1C4R", "GRAY2RGBA_16U", openCv<cv::COLOR_GRAY2RGBA, CV_16UC1, CV_16UC4>);
OPENCV_BENCH("vrqiGrayToRGB_32f_C1C3R", "GRAY2RGB_32F", openCv<cv::COLOR_GRAY2RGB, CV_32FC1, CV_32FC3>);
OPENCV_BENCH("vrqiGrayToRGB_32f_C1C4R", "GRAY2RGBA_32F", openCv<cv::COLOR_GRAY2RGBA, CV_32FC1, CV_32FC4>);
#endif

}  // namespace
