/*
 * Describes library exports as rows of data, so that shared test runners can call them without
 * knowing each signature. A row holds the plane rules of both sides, the order of the argument
 * checks, the minimum size and any extra arguments. srcGeoms and dstGeoms turn the plane rules
 * into geometries for a given size through PlaneRule::geom, and checkRefusals derives its cases
 * and expected statuses from the check order. The table is built once, on the first call of
 * exportShapes, and shapeOf finds a row in it by the export's name.
 */
#include "support/shapes.h"

#include <cstring>
#include <stdexcept>

namespace vrqcc::test {

// geom() passes the result on in the PlaneGeom, where rowStep divides by it, so it must never be
// 0.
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
    // Reached only by a value that has no case above; one byte keeps later divisions by the sample
    // size defined.
    return 1;
}

// Scales a w x h ROI to this plane. A columns function, where one is set, replaces the division by
// hDiv, while rows are divided by vDiv either way. A 5x3 ROI becomes 2x1 under chroma420, which
// rounds down, and 3x3 under chroma422, which rounds up and keeps every row.
PlaneGeom PlaneRule::geom(int w, int h) const {
    const auto divide = [this](int n, int d) {
        // The sum is formed in 64 bits because n + d - 1 can pass INT_MAX for a size close to it;
        // the quotient is never above n and fits an int again.
        return round == Round::Ceil ? static_cast<int>((static_cast<int64_t>(n) + d - 1) / d) : n / d;
    };
    // A width below 1 gives an empty plane instead of a negative one, and columns is never called
    // with such a width.
    const int pw = w < 1 ? 0 : columns ? columns(w) : divide(w, hDiv);
    // A plane without columns gets no rows either: a 1x4 ROI under chroma420 has 1 / 2 = 0
    // columns, so it becomes 0x0 and not 0x2.
    const int ph = h < 1 || pw == 0 ? 0 : divide(h, vDiv);
    return {pw, ph, channels, sampleBytes(sample), stepRule};
}

// The values are positional: channels, sample type, horizontal divisor, vertical divisor,
// rounding. With both divisors 1 the rounding has no effect.
PlaneRule full8(int channels) { return {channels, Sample::U8, 1, 1, Round::Floor}; }
// Differs from full8(4) in untouchedFourth alone. AC4 in an export's name does not by itself call
// for this rule: the gamma and PhotoYCC rows use plain four-channel planes, and so do the P3AC4R
// rows. Pick it by what the export does with the fourth channel.
PlaneRule ac4Destination() {
    PlaneRule r = full8(4);
    r.untouchedFourth = true;
    return r;
}
// Rounds down on both axes, so the last column or row of an odd size has no chroma sample of its
// own: 7x5 gives 3x2. With channels = 2 the plane has the same columns, each holding a pair of
// samples.
PlaneRule chroma420(int channels) { return {channels, Sample::U8, 2, 2, Round::Floor}; }
// Leaves the step rule at its default, which is what separates it from fullElements. For U8 it
// gives the same rule as full8.
PlaneRule fullPlane(int channels, Sample sample) { return {channels, sample, 1, 1, Round::Floor}; }
// For exports that round a byte step toward zero to whole samples. With 16-bit samples a step of 7
// is passed as 7, but rowStep places the rows 7 / 2 * 2 = 6 bytes apart.
PlaneRule fullElements(int channels, Sample sample) {
    PlaneRule r = fullPlane(channels, sample);
    r.stepRule = StepRule::WholeElements;
    return r;
}
// Halves the columns only, rounding up, so an odd last pixel keeps its chroma sample: a width of 5
// gives 3 columns. This is the one rule here that rounds up.
PlaneRule chroma422(int channels) { return {channels, Sample::U8, 2, 1, Round::Ceil}; }

// The status expected of a 4:2:0 call that is otherwise good: 5x4 and 4x5 give the warning, 4x4
// gives Success. Rows of other formats hold nullptr in its place.
StatusCode oddSize420(int w, int h) { return w % 2 || h % 2 ? OddSizeWarning : Success; }

// The result follows the order of the row's planes, so entry i belongs to plane i, the number an
// Elements check counts by. In-place exports list no source planes and get an empty vector.
std::vector<PlaneGeom> CallShape::srcGeoms(int w, int h) const {
    std::vector<PlaneGeom> g;
    for (const PlaneRule& r : src) g.push_back(r.geom(w, h));
    return g;
}
// Same for the destination side, including planes that come out empty: a 1x1 ROI still gives three
// entries for a 4:2:0 destination, two of them 0x0, so that plane numbers stay aligned.
std::vector<PlaneGeom> CallShape::dstGeoms(int w, int h) const {
    std::vector<PlaneGeom> g;
    for (const PlaneRule& r : dst) g.push_back(r.geom(w, h));
    return g;
}

// ---------------------------------------------------------------------------
// The table
// ---------------------------------------------------------------------------
namespace {

// Floats of the unit range, in place of random bytes: what the 32f gamma
// correction and the tone mapping work on.
void unitSamples(uint8_t* bytes, size_t n, uint64_t seed) {
    // The sequence depends on the seed alone, so the same seed and length give the same samples in
    // each run. The added 1 keeps a seed of 0 from starting the state at 0.
    uint64_t s = seed * 0x9E3779B97F4A7C15ull + 1;
    // Writes whole floats only: for n = 10 it fills bytes 0 to 7 and leaves the last two as they
    // were.
    for (size_t i = 0; i + 4 <= n; i += 4) {
        s = s * 6364136223846793005ull + 1442695040888963407ull;
        // Takes the top 24 bits, which vary better than the low bits of such a generator. A float
        // holds any 24-bit integer exactly, so no value rounds up to 1: the largest is (2^24 - 1)
        // / 2^24, and the samples lie in [0, 1).
        const float v = static_cast<float>(s >> 40) / static_cast<float>(1 << 24);
        // Copied bytewise because the row may not be aligned for a float.
        std::memcpy(bytes + i, &v, 4);
    }
}

// clang-format off
#define ROW(fn) #fn, callExport<fn>
// clang-format on

// A v210 source row: four words a whole group of six pixels, and the words
// that hold the pixels of a partial group (1, 2, 3, 3, 4 for 1..5 pixels),
// the step in words.
PlaneRule v210Words() {
    // StepRule::Samples makes the step argument a count of words: for a given step of 10 bytes,
    // rowStep rounds up to 12 and passes 3.
    PlaneRule r{1, Sample::U32, 1, 1, Round::Floor, StepRule::Samples};
    // Replaces the division by hDiv, since the words of a row do not grow evenly with its width.
    r.columns = [](int w) {
        // Indexed by the pixels left over after whole groups. Width 8 is one group and 2 pixels, 4
        // + 2 = 6 words; width 12 is two groups, 8 + 0 = 8 words. geom() calls this for widths of
        // at least 1 only, so w % 6 is never a negative index.
        constexpr int partial[6] = {0, 1, 2, 3, 3, 4};
        return 4 * (w / 6) + partial[w % 6];
    };
    return r;
}
// The caller's weights of the ColorToGray rows: summing above 1, so that
// bright pixels reach the limit of the integer types.
const GrayWeights kGrayWeights = {0.25f, 0.5f, 0.3125f};
// The weights add up to 1.0625, so a pixel of 255 in all three channels reaches 270.9375, past the
// 8-bit limit. All are exact binary fractions, hence equal in float and double. The table rows
// take the address of these objects, so they must live as long as the table does. The 64f exports
// need this one, the others kGrayWeights.
const GrayWeights64f kGrayWeights64f = {0.25, 0.5, 0.3125};

// Built on first use, constants included, so that static registrations
// elsewhere (the bench's) can read it.
std::vector<CallShape> makeTable() {
    // The alpha value the tables pass to exports that write one.
    constexpr double kAlpha = 0xA5;

    // Short names keep a row on one line: the digit is the number of 8-bit channels. kAC4 appears
    // on the destination side only; the matching source is plain k4.
    const PlaneRule k1 = full8(1), k3 = full8(3), k4 = full8(4), kAC4 = ac4Destination();
    // The two ways to store 4:2:0 chroma. For a 6x4 ROI, kC420 is 3 columns by 2 rows of single
    // samples and is listed twice in a row, once per chroma plane; kPairs420 is 3 by 2 with two
    // samples per column and is listed once.
    const PlaneRule kC420 = chroma420(1), kPairs420 = chroma420(2);

    // Check orders shared by several exports.
    const std::vector<Check> kPointersThenSize = {srcPtr(), dstPtr(), roiSize()};
    // The place of roiSize() decides the expected status. Here a null array with width 0 gives
    // NullPointer, but a null plane inside the array with width 0 gives BadSize, because the
    // planes come after the size.
    const std::vector<Check> kDstPlanesAfterSize = {srcPtr(), dstArray(), roiSize(), dstPlanes()};
    // The mirror image for planar sources and a packed destination: the source array is checked
    // before the size and its planes after it.
    const std::vector<Check> kSrcPlanesAfterSize = {srcArray(), dstPtr(), roiSize(), srcPlanes()};
    // Swapping two neighbouring null checks changes no status the refusal runner expects, since
    // both give NullPointer; moving one across roiSize() does. Rows whose export tests its
    // destination planes first spell out their own list.
    const std::vector<Check> kBothPlanesAfterSize = {srcArray(), dstArray(), roiSize(), srcPlanes(), dstPlanes()};
    // RGB to 4:2:0: the planes with the pointers, or after the size; two planes.
    const std::vector<Check> kFwd420Planes = {srcPtr(), dstArray(), dstSteps(), dstPlanes(), roiSize()};
    // Differs from kFwd420Planes only in having the planes after the size, so a null plane with
    // width 0 gives BadSize here and NullPointer there. Both name the step array, which tells
    // sharesOneStep that each destination plane has its own step.
    const std::vector<Check> kFwd420PlanesAfterSize = {srcPtr(), dstArray(), dstSteps(), roiSize(), dstPlanes()};
    // Two separate plane pointers, not an array, so there are no Array or Elements checks and
    // sharesOneStep is false. The indices follow the row's plane order: 0 is luma, 1 the chroma
    // pairs.
    const std::vector<Check> kFwd420TwoPlane = {dstPtr(0), dstPtr(1), srcPtr(), roiSize()};
    // 4:2:0 to RGB: the planes after the size; two planes before or after it.
    const std::vector<Check> kInv420Planes = {srcArray(), srcSteps(), dstPtr(), roiSize(), srcPlanes()};
    // All three pointers come before the size, so any null wins over a bad size.
    const std::vector<Check> kInv420TwoPlane = {srcPtr(0), srcPtr(1), dstPtr(), roiSize()};
    // With the size first, a bad size gives BadSize whatever pointers are null. Only the two YCrCb
    // P2C4R rows use it; their P2C3R counterparts take kInv420TwoPlane, so the lists are not
    // interchangeable within a family.
    const std::vector<Check> kInv420TwoPlaneSizeFirst = {roiSize(), srcPtr(0), srcPtr(1), dstPtr()};
    // Gamma correction: pointers (arrays, then planes), size, then steps.
    const PlaneRule g8C3 = fullPlane(3, Sample::U8), g8C4 = fullPlane(4, Sample::U8), g8P = fullPlane(1, Sample::U8);
    // The 16-bit gamma planes come from fullPlane, while the 16-bit PhotoYCC rows use
    // fullElements. The difference is the step rule, and it changes which row distance rowStep
    // expects for a step that is not a whole number of samples.
    const PlaneRule g16C3 = fullPlane(3, Sample::U16), g16C4 = fullPlane(4, Sample::U16),
                    g16P = fullPlane(1, Sample::U16);
    // The Step checks make the runner try row steps below 1. As they follow the size, a step of 0
    // together with width 0 gives BadSize; the step's own refusal shows only when pointers and
    // size are good.
    const std::vector<Check> kGammaPacked = {srcPtr(), dstPtr(), roiSize(), srcStep(), dstStep()};
    // An in-place export has one image, described as the destination. Its rows leave the source
    // planes empty, and a source check here would have no plane to refer to.
    const std::vector<Check> kGammaInPlace = {dstPtr(), roiSize(), dstStep()};
    // Both arrays and all their planes come before the size, unlike kBothPlanesAfterSize: a null
    // plane with width 0 gives NullPointer. Each side has one Step check and no step array, so its
    // three planes share that step.
    const std::vector<Check> kGammaPlanar = {srcArray(), dstArray(), srcPlanes(), dstPlanes(),
                                             roiSize(),  srcStep(),  dstStep()};
    // The planar order without its source checks, kept in the same sequence: array, planes, size,
    // step.
    const std::vector<Check> kGammaPlanarInPlace = {dstArray(), dstPlanes(), roiSize(), dstStep()};
    // The float planes take the same channel counts as the integer ones; what sets their rows
    // apart is the value range and the unitSamples fill.
    const PlaneRule f32C3 = fullPlane(3, Sample::F32), f32C4 = fullPlane(4, Sample::F32),
                    f32P = fullPlane(1, Sample::F32);
    // With the range first, an empty range gives EmptyValueRange even when a pointer is null, the
    // size is bad or a step is 0. The rest follows kGammaPacked.
    const std::vector<Check> kGamma32fPacked = {valueRange(), srcPtr(), dstPtr(), roiSize(), srcStep(), dstStep()};
    // A row that uses a list with valueRange() must also supply the two range values as extra
    // arguments, because the runner reads the low end from there with at(), which throws when it
    // is absent.
    const std::vector<Check> kGamma32fInPlace = {valueRange(), dstPtr(), roiSize(), dstStep()};
    // The range, then the checks of kGammaPlanar in their order.
    const std::vector<Check> kGamma32fPlanar = {valueRange(), srcArray(), dstArray(), srcPlanes(),
                                                dstPlanes(),  roiSize(),  srcStep(),  dstStep()};
    // The range, then the checks of kGammaPlanarInPlace in their order.
    const std::vector<Check> kGamma32fPlanarInPlace = {valueRange(), dstArray(), dstPlanes(), roiSize(), dstStep()};
    // Low end, then high end. The refusal runner keeps the low end of 0 and replaces the high end
    // to make the range empty.
    const std::vector<double> kUnitRange = {0.0, 1.0};
    // YUV 4:2:2 and 4:2:0: the R forms refuse a null steps array after the planes; the forms
    // without R derive their steps from the width.
    const PlaneRule kYuvC2 = full8(2);
    // Luma first, then the two chroma planes. For a 5x3 ROI the luma plane is 5x3 in both formats,
    // while the chroma planes are 3x3 in 4:2:2 and 2x1 in 4:2:0, since one rounds up and the other
    // down.
    const std::vector<PlaneRule> kRgbPlanes = {k1, k1, k1}, kYuv422Planes = {k1, chroma422(), chroma422()},
                                 kYuv420Planes = {k1, kC420, kC420};
    // The step array comes last, so a null one is reported only once the size is good; with width
    // 0 the result is BadSize. In kFwd420Planes the step array comes before the size and the same
    // call gives NullPointer.
    const std::vector<Check> kYuvFromPacked = {srcPtr(), dstArray(), roiSize(), dstPlanes(), dstSteps()};
    // Only the destination names a step array. sharesOneStep is therefore true for the three
    // source planes and false for the destination planes.
    const std::vector<Check> kYuvFromPlanes = {srcArray(), dstArray(), roiSize(), srcPlanes(), dstPlanes(), dstSteps()};
    // Here the step array belongs to the source; the packed destination has a plain pointer.
    const std::vector<Check> kYuvToPacked = {srcArray(), dstPtr(), roiSize(), srcPlanes(), srcSteps()};
    // The reverse of kYuvFromPlanes: the source planes have a step each and the destination planes
    // share one.
    const std::vector<Check> kYuvToPlanes = {srcArray(), dstArray(), roiSize(), srcPlanes(), dstPlanes(), srcSteps()};
    // Marks the rows of exports without R. They use the same check lists as exports that take one
    // shared step, so the list alone cannot tell the two apart and this flag has to.
    constexpr bool kDerived = true;

    // Rows are positional: name and caller, source planes, destination planes, check order,
    // minimum width and height, odd-size status, extra arguments, derived steps, weights, sample
    // fill and what follows. ROW makes the first two from one identifier, so a name cannot drift
    // from the function it calls. A value late in the list needs all earlier ones written out,
    // hence the runs of 1, 1, nullptr; values left off at the end take the defaults of CallShape.
    return {
        // RGB to YUV 4:4:4
        {ROW(vrqiRGBToYUV_8u_C3R), {k3}, {k3}, kPointersThenSize},
        {ROW(vrqiRGBToYUV_8u_AC4R), {k4}, {kAC4}, kPointersThenSize},
        {ROW(vrqiRGBToYUV_8u_C3P3R), {k3}, {k1, k1, k1}, kDstPlanesAfterSize},
        {ROW(vrqiRGBToYUV_8u_P3R), {k1, k1, k1}, {k1, k1, k1}, kBothPlanesAfterSize},
        {ROW(vrqiRGBToYUV_8u_AC4P4R), {k4}, {k1, k1, k1, k1}, kDstPlanesAfterSize},
        // YUV 4:4:4 to RGB; P3R tests its destination planes first
        {ROW(vrqiYUVToRGB_8u_C3R), {k3}, {k3}, kPointersThenSize},
        {ROW(vrqiYUVToRGB_8u_AC4R), {k4}, {kAC4}, kPointersThenSize},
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
        // Gamma correction of 8u and 16u images: steps checked after the size
        {ROW(vrqiGammaFwd_8u_C3R), {g8C3}, {g8C3}, kGammaPacked},
        {ROW(vrqiGammaFwd_8u_C3IR), {}, {g8C3}, kGammaInPlace},
        {ROW(vrqiGammaFwd_8u_AC4R), {g8C4}, {g8C4}, kGammaPacked},
        {ROW(vrqiGammaFwd_8u_AC4IR), {}, {g8C4}, kGammaInPlace},
        {ROW(vrqiGammaFwd_8u_P3R), {g8P, g8P, g8P}, {g8P, g8P, g8P}, kGammaPlanar},
        {ROW(vrqiGammaFwd_8u_IP3R), {}, {g8P, g8P, g8P}, kGammaPlanarInPlace},
        {ROW(vrqiGammaInv_8u_C3R), {g8C3}, {g8C3}, kGammaPacked},
        {ROW(vrqiGammaInv_8u_C3IR), {}, {g8C3}, kGammaInPlace},
        {ROW(vrqiGammaInv_8u_AC4R), {g8C4}, {g8C4}, kGammaPacked},
        {ROW(vrqiGammaInv_8u_AC4IR), {}, {g8C4}, kGammaInPlace},
        {ROW(vrqiGammaInv_8u_P3R), {g8P, g8P, g8P}, {g8P, g8P, g8P}, kGammaPlanar},
        {ROW(vrqiGammaInv_8u_IP3R), {}, {g8P, g8P, g8P}, kGammaPlanarInPlace},
        {ROW(vrqiGammaFwd_16u_C3R), {g16C3}, {g16C3}, kGammaPacked},
        {ROW(vrqiGammaFwd_16u_C3IR), {}, {g16C3}, kGammaInPlace},
        {ROW(vrqiGammaFwd_16u_AC4R), {g16C4}, {g16C4}, kGammaPacked},
        {ROW(vrqiGammaFwd_16u_AC4IR), {}, {g16C4}, kGammaInPlace},
        {ROW(vrqiGammaFwd_16u_P3R), {g16P, g16P, g16P}, {g16P, g16P, g16P}, kGammaPlanar},
        {ROW(vrqiGammaFwd_16u_IP3R), {}, {g16P, g16P, g16P}, kGammaPlanarInPlace},
        {ROW(vrqiGammaInv_16u_C3R), {g16C3}, {g16C3}, kGammaPacked},
        {ROW(vrqiGammaInv_16u_C3IR), {}, {g16C3}, kGammaInPlace},
        {ROW(vrqiGammaInv_16u_AC4R), {g16C4}, {g16C4}, kGammaPacked},
        {ROW(vrqiGammaInv_16u_AC4IR), {}, {g16C4}, kGammaInPlace},
        {ROW(vrqiGammaInv_16u_P3R), {g16P, g16P, g16P}, {g16P, g16P, g16P}, kGammaPlanar},
        {ROW(vrqiGammaInv_16u_IP3R), {}, {g16P, g16P, g16P}, kGammaPlanarInPlace},
        // Gamma correction of 32f images: the value range first; range [0, 1], samples about it
        {ROW(vrqiGammaFwd_32f_C3R), {f32C3}, {f32C3}, kGamma32fPacked, 1, 1, nullptr, kUnitRange, false, nullptr, unitSamples},
        {ROW(vrqiGammaFwd_32f_C3IR), {}, {f32C3}, kGamma32fInPlace, 1, 1, nullptr, kUnitRange, false, nullptr, unitSamples},
        {ROW(vrqiGammaFwd_32f_AC4R), {f32C4}, {f32C4}, kGamma32fPacked, 1, 1, nullptr, kUnitRange, false, nullptr, unitSamples},
        {ROW(vrqiGammaFwd_32f_AC4IR), {}, {f32C4}, kGamma32fInPlace, 1, 1, nullptr, kUnitRange, false, nullptr, unitSamples},
        {ROW(vrqiGammaFwd_32f_P3R),
         {f32P, f32P, f32P},
         {f32P, f32P, f32P},
         kGamma32fPlanar,
         1,
         1,
         nullptr,
         kUnitRange,
         false,
         nullptr,
         unitSamples},
        {ROW(vrqiGammaFwd_32f_IP3R),
         {},
         {f32P, f32P, f32P},
         kGamma32fPlanarInPlace,
         1,
         1,
         nullptr,
         kUnitRange,
         false,
         nullptr,
         unitSamples},
        {ROW(vrqiGammaInv_32f_C3R), {f32C3}, {f32C3}, kGamma32fPacked, 1, 1, nullptr, kUnitRange, false, nullptr, unitSamples},
        {ROW(vrqiGammaInv_32f_C3IR), {}, {f32C3}, kGamma32fInPlace, 1, 1, nullptr, kUnitRange, false, nullptr, unitSamples},
        {ROW(vrqiGammaInv_32f_AC4R), {f32C4}, {f32C4}, kGamma32fPacked, 1, 1, nullptr, kUnitRange, false, nullptr, unitSamples},
        {ROW(vrqiGammaInv_32f_AC4IR), {}, {f32C4}, kGamma32fInPlace, 1, 1, nullptr, kUnitRange, false, nullptr, unitSamples},
        {ROW(vrqiGammaInv_32f_P3R),
         {f32P, f32P, f32P},
         {f32P, f32P, f32P},
         kGamma32fPlanar,
         1,
         1,
         nullptr,
         kUnitRange,
         false,
         nullptr,
         unitSamples},
        {ROW(vrqiGammaInv_32f_IP3R),
         {},
         {f32P, f32P, f32P},
         kGamma32fPlanarInPlace,
         1,
         1,
         nullptr,
         kUnitRange,
         false,
         nullptr,
         unitSamples},
        // Tone mapping: samples of the unit range
        {ROW(vrqiToneMapLinear_32f8u_C1R),
         {f32P},
         {g8P},
         kPointersThenSize,
         1,
         1,
         nullptr,
         {},
         false,
         nullptr,
         unitSamples,
         true,
         NegativeStatistic},
        {ROW(vrqiToneMapMean_32f8u_C1R),
         {f32P},
         {g8P},
         kPointersThenSize,
         1,
         1,
         nullptr,
         {},
         false,
         nullptr,
         unitSamples,
         true,
         NegativeStatistic},
        // RGB to YCbCr 4:4:4 and back; planes with the pointers (A), after the size (C), destination planes first (D)
        {ROW(vrqiRGBToYCbCr_8u_C3R), {k3}, {k3}, kPointersThenSize},
        {ROW(vrqiRGBToYCbCr_8u_AC4R), {k4}, {ac4Destination()}, kPointersThenSize},
        {ROW(vrqiRGBToYCbCr_8u_C3P3R), {k3}, {k1, k1, k1}, {srcPtr(), dstArray(), dstPlanes(), roiSize()}},
        {ROW(vrqiRGBToYCbCr_8u_AC4P3R), {k4}, {k1, k1, k1}, {srcPtr(), dstArray(), dstPlanes(), roiSize()}},
        {ROW(vrqiRGBToYCbCr_8u_P3R), {k1, k1, k1}, {k1, k1, k1}, kBothPlanesAfterSize},
        {ROW(vrqiYCbCrToRGB_8u_C3R), {k3}, {k3}, kPointersThenSize},
        {ROW(vrqiYCbCrToRGB_8u_AC4R), {k4}, {ac4Destination()}, kPointersThenSize},
        {ROW(vrqiYCbCrToRGB_8u_P3C3R), {k1, k1, k1}, {k3}, {srcArray(), dstPtr(), srcPlanes(), roiSize()}},
        {ROW(vrqiYCbCrToRGB_8u_P3C4R), {k1, k1, k1}, {k4}, kSrcPlanesAfterSize, 1, 1, nullptr, {kAlpha}},
        {ROW(vrqiYCbCrToRGB_8u_P3R),
         {k1, k1, k1},
         {k1, k1, k1},
         {srcArray(), dstArray(), roiSize(), dstPlanes(), srcPlanes()}},
        {ROW(vrqiYCbCrToBGR_8u_P3C3R), {k1, k1, k1}, {k3}, {srcArray(), dstPtr(), srcPlanes(), roiSize()}},
        {ROW(vrqiYCbCrToBGR_8u_P3C4R),
         {k1, k1, k1},
         {k4},
         {srcArray(), dstPtr(), srcPlanes(), roiSize()},
         1,
         1,
         nullptr,
         {kAlpha}},
        {ROW(vrqiYCbCrToBGR_709CSC_8u_P3C3R), {k1, k1, k1}, {k3}, {srcArray(), dstPtr(), srcPlanes(), roiSize()}},
        {ROW(vrqiYCbCrToBGR_709CSC_8u_P3C4R),
         {k1, k1, k1},
         {k4},
         {srcArray(), dstPtr(), srcPlanes(), roiSize()},
         1,
         1,
         nullptr,
         {kAlpha}},
        // PhotoYCC both ways, and the v210 readers (steps in words and elements, checked after the size)
        {ROW(vrqiRGBToYCC_8u_C3R), {k3}, {k3}, kPointersThenSize},
        {ROW(vrqiRGBToYCC_8u_AC4R), {k4}, {k4}, kPointersThenSize},
        {ROW(vrqiRGBToYCC_16u_C3R), {fullElements(3, Sample::U16)}, {fullElements(3, Sample::U16)}, kPointersThenSize},
        {ROW(vrqiRGBToYCC_16u_AC4R), {fullElements(4, Sample::U16)}, {fullElements(4, Sample::U16)}, kPointersThenSize},
        {ROW(vrqiRGBToYCC_16s_C3R), {fullElements(3, Sample::S16)}, {fullElements(3, Sample::S16)}, kPointersThenSize},
        {ROW(vrqiRGBToYCC_16s_AC4R), {fullElements(4, Sample::S16)}, {fullElements(4, Sample::S16)}, kPointersThenSize},
        {ROW(vrqiRGBToYCC_32f_C3R), {fullElements(3, Sample::F32)}, {fullElements(3, Sample::F32)}, kPointersThenSize},
        {ROW(vrqiRGBToYCC_32f_AC4R), {fullElements(4, Sample::F32)}, {fullElements(4, Sample::F32)}, kPointersThenSize},
        {ROW(vrqiYCCToRGB_8u_C3R), {k3}, {k3}, kPointersThenSize},
        {ROW(vrqiYCCToRGB_8u_AC4R), {k4}, {k4}, kPointersThenSize},
        {ROW(vrqiYCCToRGB_16u_C3R), {fullElements(3, Sample::U16)}, {fullElements(3, Sample::U16)}, kPointersThenSize},
        {ROW(vrqiYCCToRGB_16u_AC4R), {fullElements(4, Sample::U16)}, {fullElements(4, Sample::U16)}, kPointersThenSize},
        {ROW(vrqiYCCToRGB_16s_C3R), {fullElements(3, Sample::S16)}, {fullElements(3, Sample::S16)}, kPointersThenSize},
        {ROW(vrqiYCCToRGB_16s_AC4R), {fullElements(4, Sample::S16)}, {fullElements(4, Sample::S16)}, kPointersThenSize},
        {ROW(vrqiYCCToRGB_32f_C3R), {fullElements(3, Sample::F32)}, {fullElements(3, Sample::F32)}, kPointersThenSize},
        {ROW(vrqiYCCToRGB_32f_AC4R), {fullElements(4, Sample::F32)}, {fullElements(4, Sample::F32)}, kPointersThenSize},
        {ROW(vrqiYUV422v210ToGray_709HDTV_32u16u_C3C1),
         {v210Words()}, {{1, Sample::U16, 1, 1, Round::Floor, StepRule::Samples}},
         {srcPtr(), dstPtr(), roiSize(), srcStep(0, BadSize), dstStep(0, BadSize)}},
        {ROW(vrqiYUV422v210ToBGR_709HDTV_32u16u_C3),
         {v210Words()}, {{3, Sample::U16, 1, 1, Round::Floor, StepRule::Samples}},
         {srcPtr(), dstPtr(), roiSize(), srcStep(0, BadSize), dstStep(0, BadSize)}},
        {ROW(vrqiYUV422v210ToRGB_709HDTV_32u16u_C3),
         {v210Words()}, {{3, Sample::U16, 1, 1, Round::Floor, StepRule::Samples}},
         {srcPtr(), dstPtr(), roiSize(), srcStep(0, BadSize), dstStep(0, BadSize)}},
        // RGB to gray (ColorToGray with the caller's weights) and gray to RGB
        {ROW(vrqiRGBToGray_8u_C3C1R), {k3}, {k1}, kPointersThenSize},
        {ROW(vrqiRGBToGray_8u_AC4C1R), {k4}, {k1}, kPointersThenSize},
        {ROW(vrqiRGBToGray_16u_C3C1R), {fullElements(3, Sample::U16)}, {fullElements(1, Sample::U16)}, kPointersThenSize},
        {ROW(vrqiRGBToGray_16u_AC4C1R), {fullElements(4, Sample::U16)}, {fullElements(1, Sample::U16)}, kPointersThenSize},
        {ROW(vrqiRGBToGray_16s_C3C1R), {fullElements(3, Sample::S16)}, {fullElements(1, Sample::S16)}, kPointersThenSize},
        {ROW(vrqiRGBToGray_16s_AC4C1R), {fullElements(4, Sample::S16)}, {fullElements(1, Sample::S16)}, kPointersThenSize},
        {ROW(vrqiRGBToGray_32f_C3C1R), {fullElements(3, Sample::F32)}, {fullElements(1, Sample::F32)}, kPointersThenSize},
        {ROW(vrqiRGBToGray_32f_AC4C1R), {fullElements(4, Sample::F32)}, {fullElements(1, Sample::F32)}, kPointersThenSize},
        {ROW(vrqiColorToGray_8u_C3C1R), {k3}, {k1}, kPointersThenSize, 1, 1, nullptr, {}, false, &kGrayWeights},
        {ROW(vrqiColorToGray_8u_AC4C1R), {k4}, {k1}, kPointersThenSize, 1, 1, nullptr, {}, false, &kGrayWeights},
        {ROW(vrqiColorToGray_16u_C3C1R), {fullElements(3, Sample::U16)}, {fullElements(1, Sample::U16)}, kPointersThenSize, 1, 1, nullptr, {},
         false, &kGrayWeights},
        {ROW(vrqiColorToGray_16u_AC4C1R), {fullElements(4, Sample::U16)}, {fullElements(1, Sample::U16)}, kPointersThenSize, 1, 1, nullptr, {},
         false, &kGrayWeights},
        {ROW(vrqiColorToGray_16s_C3C1R), {fullElements(3, Sample::S16)}, {fullElements(1, Sample::S16)}, kPointersThenSize, 1, 1, nullptr, {},
         false, &kGrayWeights},
        {ROW(vrqiColorToGray_16s_AC4C1R), {fullElements(4, Sample::S16)}, {fullElements(1, Sample::S16)}, kPointersThenSize, 1, 1, nullptr, {},
         false, &kGrayWeights},
        {ROW(vrqiColorToGray_32f_C3C1R), {fullElements(3, Sample::F32)}, {fullElements(1, Sample::F32)}, kPointersThenSize, 1, 1, nullptr, {},
         false, &kGrayWeights},
        {ROW(vrqiColorToGray_32f_AC4C1R), {fullElements(4, Sample::F32)}, {fullElements(1, Sample::F32)}, kPointersThenSize, 1, 1, nullptr, {},
         false, &kGrayWeights},
        {ROW(vrqiColorToGray_64f_C3C1R), {{3, Sample::F64}}, {{1, Sample::F64}}, kPointersThenSize, 1, 1, nullptr, {},
         false, &kGrayWeights64f},
        {ROW(vrqiColorToGray_64f_AC4C1R), {{4, Sample::F64}}, {{1, Sample::F64}}, kPointersThenSize, 1, 1, nullptr, {},
         false, &kGrayWeights64f},
        {ROW(vrqiGrayToRGB_8u_C1C3R), {k1}, {k3}, kPointersThenSize},
        {ROW(vrqiGrayToRGB_8u_C1C4R), {k1}, {k4}, kPointersThenSize, 1, 1, nullptr, {kAlpha}},
        {ROW(vrqiGrayToRGB_16u_C1C3R), {{1, Sample::U16}}, {{3, Sample::U16}}, kPointersThenSize},
        {ROW(vrqiGrayToRGB_16u_C1C4R), {{1, Sample::U16}}, {{4, Sample::U16}}, kPointersThenSize, 1, 1, nullptr,
         {0xBEEF}},
        {ROW(vrqiGrayToRGB_32f_C1C3R), {{1, Sample::F32}}, {{3, Sample::F32}}, kPointersThenSize},
        {ROW(vrqiGrayToRGB_32f_C1C4R), {{1, Sample::F32}}, {{4, Sample::F32}}, kPointersThenSize, 1, 1, nullptr,
         {-0.75}},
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
    // A local static is built once even when several threads call at the same time, and it lives
    // until the program ends, so references to its rows may be kept.
    static const std::vector<CallShape> table = makeTable();
    return table;
}

// Matches the full name, case included, and returns the first hit, so a duplicate row would never
// be found. The scan is linear over the table.
const CallShape& shapeOf(const std::string& name) {
    for (const CallShape& s : exportShapes())
        if (name == s.name) return s;
    // An unknown name throws, so a misspelt export stops the test at once; a reference return has
    // no way to say that nothing was found.
    throw std::invalid_argument("no call shape for " + name);
}

}  // namespace vrqcc::test
