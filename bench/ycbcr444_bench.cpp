// RGB to YCbCr 4:4:4 and back: the peers. The exports and their copy limits
// are registered from the call-shape table (bench_common.h).
//
// OpenCV's YCrCb is full range and Cr first, in packed pixels of three
// bytes (four on the RGB side): a like job for the packed three-byte
// exports, the nearest one for the others: AC4R reads RGBA into three-byte
// YCrCb, and back three-byte YCrCb into RGBA with its fourth byte written,
// where the export leaves that byte untouched; the planar exports are set
// beside a packed conversion of as many pixels. libyuv's I444 is three
// planes of BT.601 studio-range YCbCr (kYuvH709Constants: the BT.709
// studio-range set), read into every packed layout but written from
// four-byte B,G,R,A pixels only (ARGBToI444, the nearest peer of AC4P3R's
// R,G,B,A and of P3R). The planar-to-planar exports and C3P3R are also set
// against a plain scalar loop of their own arithmetic.
#include "bench_common.h"
#include "lumachroma/forward/ycbcr444_forms.h"
#include "lumachroma/inverse/inverse_forms.h"

#if VRQCC_BENCH_OPENCV
#include "opencv_peer.h"
#endif
#if VRQCC_BENCH_LIBYUV
#include "libyuv_level.h"
#endif

namespace {

using namespace vrqcc::bench;
using vrqcc::lc::Triple;

// ---------------------------------------------------------------------------
// Plain scalar loops: each pixel by the form of its column, one at a time.
// ---------------------------------------------------------------------------
using FormFn = Triple (*)(int, int, int);

template <int Block, FormFn VectorForm, FormFn ScalarForm>
void scalarPlanesToPlanes(Frame& f) {
    const int v = Block * (f.w() / Block);
    for (int y = 0; y < f.h(); ++y) {
        const uint8_t* s[3];
        uint8_t* d[3];
        for (int c = 0; c < 3; ++c) {
            s[c] = f.src(c).p() + static_cast<ptrdiff_t>(y) * f.src(c).step;
            d[c] = f.dst(c).p() + static_cast<ptrdiff_t>(y) * f.dst(c).step;
        }
        for (int x = 0; x < f.w(); ++x) {
            const Triple t = (x < v ? VectorForm : ScalarForm)(s[0][x], s[1][x], s[2][x]);
            d[0][x] = t.c0, d[1][x] = t.c1, d[2][x] = t.c2;
        }
    }
}

template <int Block, FormFn VectorForm, FormFn ScalarForm>
void scalarPackedToPlanes(Frame& f) {
    const int v = Block * (f.w() / Block);
    for (int y = 0; y < f.h(); ++y) {
        const uint8_t* s = f.src(0).p() + static_cast<ptrdiff_t>(y) * f.src(0).step;
        uint8_t* d[3];
        for (int c = 0; c < 3; ++c) d[c] = f.dst(c).p() + static_cast<ptrdiff_t>(y) * f.dst(c).step;
        for (int x = 0; x < f.w(); ++x) {
            const Triple t = (x < v ? VectorForm : ScalarForm)(s[3 * x], s[3 * x + 1], s[3 * x + 2]);
            d[0][x] = t.c0, d[1][x] = t.c1, d[2][x] = t.c2;
        }
    }
}

namespace f444 = vrqcc::lc::fwd::ycbcr444;
namespace inv = vrqcc::lc::inv;
constexpr FormFn kHighHalves = vrqcc::lc::fwd::linearFn<f444::highHalves>;
constexpr FormFn kQ16 = vrqcc::lc::fwd::linearFn<f444::q16>;

PEER_BENCH("vrqiRGBToYCbCr_8u_C3P3R", "ScalarLoop", scalarPackedToPlanes<8, kHighHalves, kQ16>);
PEER_BENCH("vrqiRGBToYCbCr_8u_P3R", "ScalarLoop", scalarPlanesToPlanes<8, kHighHalves, kQ16>);
PEER_BENCH("vrqiYCbCrToRGB_8u_P3R", "ScalarLoop",
           scalarPlanesToPlanes<4, inv::evalForm<inv::truncatingQ13_9536>, inv::evalForm<inv::q16Bt601>>);

// ---------------------------------------------------------------------------
// OpenCV
// ---------------------------------------------------------------------------
#if VRQCC_BENCH_OPENCV
// Packed pixels of `srcChannels` bytes from plane 0 to packed pixels of
// `dstChannels` bytes: into the destination, or into a scratch image where
// the export writes planes.
void openCvPacked3(Frame& f, int code, int srcChannels, int dstChannels, bool planarDst) {
    const cv::Mat src(f.h(), f.w(), CV_8UC(srcChannels), f.src(0).p(), static_cast<size_t>(f.src(0).step));
    uint8_t* d = planarDst ? f.scratch(static_cast<size_t>(f.w()) * f.h() * dstChannels) : f.dst(0).p();
    const size_t dstStep = planarDst ? static_cast<size_t>(f.w()) * dstChannels : static_cast<size_t>(f.dst(0).step);
    cv::Mat dst(f.h(), f.w(), CV_8UC(dstChannels), d, dstStep);
    cv::cvtColor(src, dst, code, dstChannels);
}
// From three planes (or four-byte pixels OpenCV does not read): a packed
// image of three-byte pixels of the same size in their place, so that the
// bytes moved and the arithmetic are alike.
void openCvFromPlanes(Frame& f, int code, int dstChannels, bool planarDst) {
    const size_t n = static_cast<size_t>(f.w()) * f.h();
    uint8_t* buf = f.scratch(n * 3 + (planarDst ? n * dstChannels : 0));
    const cv::Mat packed(f.h(), f.w(), CV_8UC3, buf, static_cast<size_t>(f.w()) * 3);
    uint8_t* d = planarDst ? buf + n * 3 : f.dst(0).p();
    const size_t dstStep = planarDst ? static_cast<size_t>(f.w()) * dstChannels : static_cast<size_t>(f.dst(0).step);
    cv::Mat dst(f.h(), f.w(), CV_8UC(dstChannels), d, dstStep);
    cv::cvtColor(packed, dst, code, dstChannels);
}

OPENCV_BENCH("vrqiRGBToYCbCr_8u_C3R", "RGB2YCrCb",
             [](Frame& f) { openCvPacked3(f, cv::COLOR_RGB2YCrCb, 3, 3, false); });
OPENCV_BENCH("vrqiRGBToYCbCr_8u_AC4R", "RGBA2YCrCb",
             [](Frame& f) { openCvPacked3(f, cv::COLOR_RGB2YCrCb, 4, 3, true); });
OPENCV_BENCH("vrqiRGBToYCbCr_8u_C3P3R", "RGB2YCrCb",
             [](Frame& f) { openCvPacked3(f, cv::COLOR_RGB2YCrCb, 3, 3, true); });
OPENCV_BENCH("vrqiRGBToYCbCr_8u_AC4P3R", "RGBA2YCrCb",
             [](Frame& f) { openCvPacked3(f, cv::COLOR_RGB2YCrCb, 4, 3, true); });
OPENCV_BENCH("vrqiRGBToYCbCr_8u_P3R", "RGB2YCrCb", [](Frame& f) { openCvFromPlanes(f, cv::COLOR_RGB2YCrCb, 3, true); });
OPENCV_BENCH("vrqiYCbCrToRGB_8u_C3R", "YCrCb2RGB",
             [](Frame& f) { openCvPacked3(f, cv::COLOR_YCrCb2RGB, 3, 3, false); });
OPENCV_BENCH("vrqiYCbCrToRGB_8u_AC4R", "YCrCb2RGBA",
             [](Frame& f) { openCvFromPlanes(f, cv::COLOR_YCrCb2RGB, 4, false); });
OPENCV_BENCH("vrqiYCbCrToRGB_8u_P3R", "YCrCb2RGB", [](Frame& f) { openCvFromPlanes(f, cv::COLOR_YCrCb2RGB, 3, true); });
#endif

// ---------------------------------------------------------------------------
// libyuv
// ---------------------------------------------------------------------------
#if VRQCC_BENCH_LIBYUV
using FromI444Fn = int (*)(const uint8_t*, int, const uint8_t*, int, const uint8_t*, int, uint8_t*, int, int, int);
using FromI444MatrixFn = int (*)(const uint8_t*, int, const uint8_t*, int, const uint8_t*, int, uint8_t*, int,
                                 const libyuv::YuvConstants*, int, int);

// Three planes to the packed destination, or to a scratch image of
// `channels` bytes a pixel where the export writes planes.
template <FromI444Fn Fn, int Channels = 0>
void fromI444(Frame& f) {
    uint8_t* d = Channels ? f.scratch(static_cast<size_t>(f.w()) * f.h() * Channels) : f.dst(0).p();
    const int step = Channels ? f.w() * Channels : f.dst(0).step;
    Fn(f.src(0).p(), f.src(0).step, f.src(1).p(), f.src(1).step, f.src(2).p(), f.src(2).step, d, step, f.w(), f.h());
}
template <FromI444MatrixFn Fn>
void fromH444(Frame& f) {
    Fn(f.src(0).p(), f.src(0).step, f.src(1).p(), f.src(1).step, f.src(2).p(), f.src(2).step, f.dst(0).p(),
       f.dst(0).step, &libyuv::kYuvH709Constants, f.w(), f.h());
}
// Four-byte pixels to three planes: the frame's own four-byte source, or a
// scratch one where the export reads planes.
template <bool ScratchSource>
void toI444(Frame& f) {
    const uint8_t* s = ScratchSource ? f.scratch(static_cast<size_t>(f.w()) * f.h() * 4) : f.src(0).p();
    const int step = ScratchSource ? f.w() * 4 : f.src(0).step;
    libyuv::ARGBToI444(s, step, f.dst(0).p(), f.dst(0).step, f.dst(1).p(), f.dst(1).step, f.dst(2).p(), f.dst(2).step,
                       f.w(), f.h());
}

LIBYUV_BENCH("vrqiRGBToYCbCr_8u_AC4P3R", "ARGBToI444", toI444<false>);
LIBYUV_BENCH("vrqiRGBToYCbCr_8u_P3R", "ARGBToI444", toI444<true>);
LIBYUV_BENCH("vrqiYCbCrToRGB_8u_P3C3R", "I444ToRAW", fromI444<libyuv::I444ToRAW>);
LIBYUV_BENCH("vrqiYCbCrToBGR_8u_P3C3R", "I444ToRGB24", fromI444<libyuv::I444ToRGB24>);
LIBYUV_BENCH("vrqiYCbCrToRGB_8u_P3C4R", "I444ToABGR", fromI444<libyuv::I444ToABGR>);
LIBYUV_BENCH("vrqiYCbCrToBGR_8u_P3C4R", "I444ToARGB", fromI444<libyuv::I444ToARGB>);
LIBYUV_BENCH("vrqiYCbCrToBGR_709CSC_8u_P3C3R", "I444ToRGB24Matrix_H709", fromH444<libyuv::I444ToRGB24Matrix>);
LIBYUV_BENCH("vrqiYCbCrToBGR_709CSC_8u_P3C4R", "I444ToARGBMatrix_H709", fromH444<libyuv::I444ToARGBMatrix>);
LIBYUV_BENCH("vrqiYCbCrToRGB_8u_P3R", "I444ToARGB", (fromI444<libyuv::I444ToARGB, 4>));
#endif

}  // namespace
