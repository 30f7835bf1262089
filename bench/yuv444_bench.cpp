// RGB to YUV 4:4:4 and back: the peers. The exports and their copy limits are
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

#if VRQCC_BENCH_OPENCV
// The same analog YUV model, packed in both directions (OpenCV has no planar
// 4:4:4 YUV; the planar export is set beside its packed conversion).
OPENCV_BENCH("vrqiRGBToYUV_8u_C3R", "RGB2YUV", [](Frame& f) { openCvPacked(f, cv::COLOR_RGB2YUV, CV_8UC3, CV_8UC3); });
OPENCV_BENCH("vrqiYUVToRGB_8u_C3R", "YUV2RGB", [](Frame& f) { openCvPacked(f, cv::COLOR_YUV2RGB, CV_8UC3, CV_8UC3); });
#endif

#if VRQCC_BENCH_LIBYUV
// Planar 4:4:4 BT.601 YCbCr to packed three-byte pixels (a different model,
// the same bytes moved).
LIBYUV_BENCH("vrqiYUVToRGB_8u_P3C3R", "I444ToRGB24", [](Frame& f) {
    libyuv::I444ToRGB24(f.src(0).p(), f.src(0).step, f.src(1).p(), f.src(1).step, f.src(2).p(), f.src(2).step,
                        f.dst(0).p(), f.dst(0).step, f.w(), f.h());
});
#endif

}  // namespace
