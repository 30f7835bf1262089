#include "support/shapes.h"

#include <stdexcept>

namespace vrqcc::test {

int sampleBytes(Sample s) {
    switch (s) {
        case Sample::U8:
            return 1;
        case Sample::U16:
        case Sample::S16:
            return 2;
        case Sample::U32:
        case Sample::S32:
        case Sample::F32:
            return 4;
        case Sample::F64:
            return 8;
    }
    return 1;
}

PlaneGeom PlaneRule::geom(int w, int h) const {
    const auto divide = [this](int n, int d) { return round == Round::Ceil ? (n + d - 1) / d : n / d; };
    const int pw = w < 1 ? 0 : divide(w, hDiv);
    const int ph = h < 1 || pw == 0 ? 0 : divide(h, vDiv);
    return {pw, ph, channels, sampleBytes(sample)};
}

PlaneRule full8(int channels) { return {channels, Sample::U8, 1, 1, Round::Floor}; }
PlaneRule chroma420(int channels) { return {channels, Sample::U8, 2, 2, Round::Floor}; }
PlaneRule chroma422(int channels) { return {channels, Sample::U8, 2, 1, Round::Ceil}; }

StatusCode oddSize420(int w, int h) { return w % 2 || h % 2 ? OddSizeWarning : Success; }

std::vector<PlaneGeom> CallShape::srcGeoms(int w, int h) const {
    std::vector<PlaneGeom> g;
    for (const PlaneRule& r : src) g.push_back(r.geom(w, h));
    return g;
}
std::vector<PlaneGeom> CallShape::dstGeoms(int w, int h) const {
    std::vector<PlaneGeom> g;
    for (const PlaneRule& r : dst) g.push_back(r.geom(w, h));
    return g;
}

// ---------------------------------------------------------------------------
// The table
// ---------------------------------------------------------------------------
namespace {

// clang-format off
#define ROW(fn) #fn, callExport<fn>
// clang-format on

// Built on first use, constants included, so that static registrations
// elsewhere (the bench's) can read it.
std::vector<CallShape> makeTable() {
    // The alpha value the tables pass to exports that write one.
    constexpr double kAlpha = 0xA5;

    const PlaneRule k1 = full8(1), k3 = full8(3), k4 = full8(4);
    const PlaneRule kC420 = chroma420(1), kPairs420 = chroma420(2);

    // Check orders shared by several exports.
    const std::vector<Check> kPointersThenSize = {srcPtr(), dstPtr(), roiSize()};
    const std::vector<Check> kDstPlanesAfterSize = {srcPtr(), dstArray(), roiSize(), dstPlanes()};
    const std::vector<Check> kSrcPlanesAfterSize = {srcArray(), dstPtr(), roiSize(), srcPlanes()};
    const std::vector<Check> kBothPlanesAfterSize = {srcArray(), dstArray(), roiSize(), srcPlanes(), dstPlanes()};
    // RGB to 4:2:0: the planes with the pointers, or after the size; two planes.
    const std::vector<Check> kFwd420Planes = {srcPtr(), dstArray(), dstSteps(), dstPlanes(), roiSize()};
    const std::vector<Check> kFwd420PlanesAfterSize = {srcPtr(), dstArray(), dstSteps(), roiSize(), dstPlanes()};
    const std::vector<Check> kFwd420TwoPlane = {dstPtr(0), dstPtr(1), srcPtr(), roiSize()};
    // 4:2:0 to RGB: the planes after the size; two planes before or after it.
    const std::vector<Check> kInv420Planes = {srcArray(), srcSteps(), dstPtr(), roiSize(), srcPlanes()};
    const std::vector<Check> kInv420TwoPlane = {srcPtr(0), srcPtr(1), dstPtr(), roiSize()};
    const std::vector<Check> kInv420TwoPlaneSizeFirst = {roiSize(), srcPtr(0), srcPtr(1), dstPtr()};
    // YUV 4:2:2 and 4:2:0: the R forms refuse a null steps array after the planes; the forms
    // without R derive their steps from the width.
    const PlaneRule kYuvC2 = full8(2);
    const std::vector<PlaneRule> kRgbPlanes = {k1, k1, k1}, kYuv422Planes = {k1, chroma422(), chroma422()},
                                 kYuv420Planes = {k1, kC420, kC420};
    const std::vector<Check> kYuvFromPacked = {srcPtr(), dstArray(), roiSize(), dstPlanes(), dstSteps()};
    const std::vector<Check> kYuvFromPlanes = {srcArray(), dstArray(), roiSize(), srcPlanes(), dstPlanes(), dstSteps()};
    const std::vector<Check> kYuvToPacked = {srcArray(), dstPtr(), roiSize(), srcPlanes(), srcSteps()};
    const std::vector<Check> kYuvToPlanes = {srcArray(), dstArray(), roiSize(), srcPlanes(), dstPlanes(), srcSteps()};
    constexpr bool kDerived = true;

    return {
        // RGB to YUV 4:4:4
        {ROW(vrqiRGBToYUV_8u_C3R), {k3}, {k3}, kPointersThenSize},
        {ROW(vrqiRGBToYUV_8u_AC4R), {k4}, {k4}, kPointersThenSize},
        {ROW(vrqiRGBToYUV_8u_C3P3R), {k3}, {k1, k1, k1}, kDstPlanesAfterSize},
        {ROW(vrqiRGBToYUV_8u_P3R), {k1, k1, k1}, {k1, k1, k1}, kBothPlanesAfterSize},
        {ROW(vrqiRGBToYUV_8u_AC4P4R), {k4}, {k1, k1, k1, k1}, kDstPlanesAfterSize},
        // YUV 4:4:4 to RGB; P3R tests its destination planes first
        {ROW(vrqiYUVToRGB_8u_C3R), {k3}, {k3}, kPointersThenSize},
        {ROW(vrqiYUVToRGB_8u_AC4R), {k4}, {k4}, kPointersThenSize},
        {ROW(vrqiYUVToRGB_8u_C3C4R), {k3}, {k4}, kPointersThenSize, 1, 1, nullptr, {kAlpha}},
        {ROW(vrqiYUVToRGB_8u_P3C3R), {k1, k1, k1}, {k3}, kSrcPlanesAfterSize},
        {ROW(vrqiYUVToRGB_8u_P3R),
         {k1, k1, k1},
         {k1, k1, k1},
         {srcArray(), dstArray(), roiSize(), dstPlanes(), srcPlanes()}},
        // RGB to YCbCr 4:2:0
        {ROW(vrqiBGRToYCbCr420_8u_C3P3R), {k3}, {k1, kC420, kC420}, kFwd420Planes, 2, 2, oddSize420},
        {ROW(vrqiBGRToYCrCb420_8u_C3P3R), {k3}, {k1, kC420, kC420}, kFwd420Planes, 2, 2, oddSize420},
        {ROW(vrqiBGRToYCbCr420_8u_AC4P3R), {k4}, {k1, kC420, kC420}, kFwd420Planes, 2, 2, oddSize420},
        {ROW(vrqiBGRToYCrCb420_8u_AC4P3R), {k4}, {k1, kC420, kC420}, kFwd420Planes, 2, 2, oddSize420},
        {ROW(vrqiRGBToYCrCb420_8u_AC4P3R), {k4}, {k1, kC420, kC420}, kFwd420Planes, 2, 2, oddSize420},
        {ROW(vrqiRGBToYCbCr420_8u_C3P3R), {k3}, {k1, kC420, kC420}, kFwd420PlanesAfterSize, 1, 1, oddSize420},
        {ROW(vrqiBGRToYCbCr420_8u_C3P2R), {k3}, {k1, kPairs420}, kFwd420TwoPlane, 1, 1, oddSize420},
        {ROW(vrqiBGRToYCbCr420_8u_AC4P2R), {k4}, {k1, kPairs420}, kFwd420TwoPlane, 1, 1, oddSize420},
        {ROW(vrqiRGBToYCbCr420_8u_C3P2R), {k3}, {k1, kPairs420}, kFwd420TwoPlane, 1, 1, oddSize420},
        {ROW(vrqiRGBToYCbCr420_8u_C4P2R), {k4}, {k1, kPairs420}, kFwd420TwoPlane, 1, 1, oddSize420},
        // YCbCr 4:2:0 to RGB
        {ROW(vrqiYCbCr420ToBGR_8u_P3C3R), {k1, kC420, kC420}, {k3}, kInv420Planes, 1, 1, oddSize420},
        {ROW(vrqiYCbCr420ToRGB_8u_P3C3R), {k1, kC420, kC420}, {k3}, kInv420Planes, 1, 1, oddSize420},
        {ROW(vrqiYCbCr420ToBGR_8u_P3C4R), {k1, kC420, kC420}, {k4}, kInv420Planes, 1, 1, oddSize420, {kAlpha}},
        {ROW(vrqiYCrCb420ToRGB_8u_P3C4R), {k1, kC420, kC420}, {k4}, kInv420Planes, 1, 1, oddSize420, {kAlpha}},
        {ROW(vrqiYCbCr420ToBGR_709CSC_8u_P3C3R), {k1, kC420, kC420}, {k3}, kInv420Planes, 1, 1, oddSize420},
        {ROW(vrqiYCbCr420ToBGR_709HDTV_8u_P3C4R), {k1, kC420, kC420}, {k4}, kInv420Planes, 1, 1, oddSize420, {kAlpha}},
        {ROW(vrqiYCbCr420ToBGR_8u_P2C3R), {k1, kPairs420}, {k3}, kInv420TwoPlane, 1, 1, oddSize420},
        {ROW(vrqiYCbCr420ToBGR_8u_P2C4R), {k1, kPairs420}, {k4}, kInv420TwoPlane, 1, 1, oddSize420, {kAlpha}},
        {ROW(vrqiYCbCr420ToRGB_8u_P2C3R), {k1, kPairs420}, {k3}, kInv420TwoPlane, 1, 1, oddSize420},
        {ROW(vrqiYCbCr420ToRGB_8u_P2C4R), {k1, kPairs420}, {k4}, kInv420TwoPlane, 1, 1, oddSize420, {kAlpha}},
        {ROW(vrqiYCrCb420ToBGR_8u_P2C3R), {k1, kPairs420}, {k3}, kInv420TwoPlane, 1, 1, oddSize420},
        {ROW(vrqiYCrCb420ToBGR_8u_P2C4R), {k1, kPairs420}, {k4}, kInv420TwoPlaneSizeFirst, 1, 1, oddSize420, {kAlpha}},
        {ROW(vrqiYCrCb420ToRGB_8u_P2C3R), {k1, kPairs420}, {k3}, kInv420TwoPlane, 1, 1, oddSize420},
        {ROW(vrqiYCrCb420ToRGB_8u_P2C4R), {k1, kPairs420}, {k4}, kInv420TwoPlaneSizeFirst, 1, 1, oddSize420, {kAlpha}},
        // RGB to YUV 4:2:2 and 4:2:0
        {ROW(vrqiRGBToYUV422_8u_C3C2R), {k3}, {kYuvC2}, kPointersThenSize},
        {ROW(vrqiRGBToYUV422_8u_C3P3R), {k3}, kYuv422Planes, kYuvFromPacked},
        {ROW(vrqiRGBToYUV422_8u_P3R), kRgbPlanes, kYuv422Planes, kYuvFromPlanes},
        {ROW(vrqiRGBToYUV422_8u_C3P3), {k3}, kYuv422Planes, kDstPlanesAfterSize, 1, 1, nullptr, {}, kDerived},
        {ROW(vrqiRGBToYUV422_8u_P3), kRgbPlanes, kYuv422Planes, kBothPlanesAfterSize, 1, 1, nullptr, {}, kDerived},
        {ROW(vrqiRGBToYUV420_8u_C3P3R), {k3}, kYuv420Planes, kYuvFromPacked, 1, 1, oddSize420},
        {ROW(vrqiRGBToYUV420_8u_P3R), kRgbPlanes, kYuv420Planes, kYuvFromPlanes, 1, 1, oddSize420},
        {ROW(vrqiRGBToYUV420_8u_C3P3), {k3}, kYuv420Planes, kDstPlanesAfterSize, 1, 1, oddSize420, {}, kDerived},
        {ROW(vrqiRGBToYUV420_8u_P3), kRgbPlanes, kYuv420Planes, kBothPlanesAfterSize, 1, 1, oddSize420, {}, kDerived},
        {ROW(vrqiBGRToYUV420_8u_AC4P3R), {k4}, kYuv420Planes, kYuvFromPacked, 1, 1, oddSize420},
        // YUV 4:2:2 and 4:2:0 to RGB
        {ROW(vrqiYUV422ToRGB_8u_C2C3R), {kYuvC2}, {k3}, kPointersThenSize},
        {ROW(vrqiYUV422ToRGB_8u_P3R), kYuv422Planes, kRgbPlanes, kYuvToPlanes},
        {ROW(vrqiYUV422ToRGB_8u_P3), kYuv422Planes, kRgbPlanes, kBothPlanesAfterSize, 1, 1, nullptr, {}, kDerived},
        {ROW(vrqiYUV422ToRGB_8u_P3C3R), kYuv422Planes, {k3}, kYuvToPacked},
        {ROW(vrqiYUV422ToRGB_8u_P3C3), kYuv422Planes, {k3}, kSrcPlanesAfterSize, 1, 1, nullptr, {}, kDerived},
        {ROW(vrqiYUV422ToRGB_8u_P3AC4R), kYuv422Planes, {k4}, kYuvToPacked},
        {ROW(vrqiYUV420ToRGB_8u_P3R), kYuv420Planes, kRgbPlanes, kYuvToPlanes, 1, 1, oddSize420},
        {ROW(vrqiYUV420ToRGB_8u_P3), kYuv420Planes, kRgbPlanes, kBothPlanesAfterSize, 1, 1, oddSize420, {}, kDerived},
        {ROW(vrqiYUV420ToRGB_8u_P3C3R), kYuv420Planes, {k3}, kYuvToPacked, 1, 1, oddSize420},
        {ROW(vrqiYUV420ToRGB_8u_P3C3), kYuv420Planes, {k3}, kSrcPlanesAfterSize, 1, 1, oddSize420, {}, kDerived},
        {ROW(vrqiYUV420ToRGB_8u_P3AC4R), kYuv420Planes, {k4}, kYuvToPacked, 1, 1, oddSize420},
        {ROW(vrqiYUV420ToBGR_8u_P3C3R), kYuv420Planes, {k3}, kYuvToPacked, 2, 2, oddSize420},
    };
}

#undef ROW

}  // namespace

const std::vector<CallShape>& exportShapes() {
    static const std::vector<CallShape> table = makeTable();
    return table;
}

const CallShape& shapeOf(const std::string& name) {
    for (const CallShape& s : exportShapes())
        if (name == s.name) return s;
    throw std::invalid_argument("no call shape for " + name);
}

}  // namespace vrqcc::test
