// Gamma correction and tone mapping: the peers. The exports and their copy
// limits are registered from the call-shape table (bench_common.h).
//
//   8u gamma:   OpenCV's cv::LUT with the same table (C3R); libyuv's
//               RGBColorTable, in place on four-byte pixels keeping the
//               fourth byte (AC4IR).
//   32f gamma:  OpenCV's cv::pow with the linear segment: the power, its
//               scale and offset, and the linear part where the sample is
//               below the threshold (C3R, range [0, 1]).
//   tone maps:  a plain scalar loop of the same arithmetic: the statistic,
//               then every product truncated and held to 0..255.
#include <xmmintrin.h>

#include <cstring>
#include <vector>

#include "bench_common.h"
#include "entry/gamma_tables.h"

#if VRQCC_BENCH_OPENCV
#include "opencv_peer.h"
#endif
#if VRQCC_BENCH_LIBYUV
#include "libyuv_level.h"
#endif

namespace {

using namespace vrqcc::bench;

float at(const uint8_t* row, int x) {
    float v;
    std::memcpy(&v, row + 4 * x, 4);
    return v;
}
uint8_t convert(float s, float scale) {
    const int32_t t = _mm_cvtt_ss2si(_mm_set_ss(s * scale));
    return static_cast<uint8_t>(t < 0 ? 0 : t > 255 ? 255 : t);
}
template <bool Mean>
void scalarToneMap(Frame& f) {
    const uint8_t* src = f.src(0).p();
    uint8_t* dst = f.dst(0).p();
    const int32_t ss = f.src(0).step, ds = f.dst(0).step;
    float max = -3.4028235e38f;
    double sum = 0;
    for (int y = 0; y < f.h(); ++y)
        for (int x = 0; x < f.w(); ++x) {
            const float v = at(src + static_cast<ptrdiff_t>(y) * ss, x);
            if (Mean)
                sum += v;
            else
                max = v > max ? v : max;
        }
    const float scale =
        Mean ? static_cast<float>(255.0 / (2 * sum / (static_cast<double>(f.w()) * f.h()))) : 255.0f / max;
    for (int y = 0; y < f.h(); ++y)
        for (int x = 0; x < f.w(); ++x)
            dst[static_cast<ptrdiff_t>(y) * ds + x] = convert(at(src + static_cast<ptrdiff_t>(y) * ss, x), scale);
}
PEER_BENCH("vrqiToneMapLinear_32f8u_C1R", "scalar_loop", scalarToneMap<false>);
PEER_BENCH("vrqiToneMapMean_32f8u_C1R", "scalar_loop", scalarToneMap<true>);

#if VRQCC_BENCH_OPENCV
void openCvLut(Frame& f) {
    static const cv::Mat lut(1, 256, CV_8U, const_cast<uint8_t*>(vrqcc::GammaFwdTable8u.data()));
    const cv::Mat src(f.h(), f.w(), CV_8UC3, f.src(0).p(), static_cast<size_t>(f.src(0).step));
    cv::Mat dst(f.h(), f.w(), CV_8UC3, f.dst(0).p(), static_cast<size_t>(f.dst(0).step));
    cv::LUT(src, lut, dst);
}
OPENCV_BENCH("vrqiGammaFwd_8u_C3R", "LUT", openCvLut);

// The forward curve on [0, 1]: y^0.45 1.099 - 0.099, and 4.5 y below 0.018.
void openCvPowCurve(Frame& f) {
    thread_local cv::Mat power, linear, mask;
    const cv::Mat src(f.h(), f.w(), CV_32FC3, f.src(0).p(), static_cast<size_t>(f.src(0).step));
    cv::Mat dst(f.h(), f.w(), CV_32FC3, f.dst(0).p(), static_cast<size_t>(f.dst(0).step));
    cv::pow(src, 0.45, power);
    power.convertTo(dst, CV_32F, 1.099, -0.099);
    cv::compare(src, 0.018, mask, cv::CMP_LT);
    src.convertTo(linear, CV_32F, 4.5);
    linear.copyTo(dst, mask);
}
OPENCV_BENCH("vrqiGammaFwd_32f_C3R", "pow_curve", openCvPowCurve);
#endif

#if VRQCC_BENCH_LIBYUV
void libyuvColorTable(Frame& f) {
    static const std::vector<uint8_t> table = [] {
        std::vector<uint8_t> t(1024);
        for (int i = 0; i < 1024; ++i) t[static_cast<size_t>(i)] = vrqcc::GammaFwdTable8u[static_cast<size_t>(i / 4)];
        return t;
    }();
    libyuv::RGBColorTable(f.dst(0).p(), f.dst(0).step, table.data(), 0, 0, f.w(), f.h());
}
LIBYUV_BENCH("vrqiGammaFwd_8u_AC4IR", "RGBColorTable", libyuvColorTable);
#endif

}  // namespace
