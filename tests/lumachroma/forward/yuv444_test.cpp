// RGB to YUV 4:4:4: the forms' colour facts, every export against a reference
// built from the forms, and the argument checks.
#include <gtest/gtest.h>

#include <array>

#include "lumachroma/forward/yuv444_forms.h"
#include "support/guarded.h"
#include "support/sweep.h"
#include "vrqcc.h"

namespace {

using namespace vrqcc::test;
namespace yuv = vrqcc::lc::yuv444;
using vrqcc::lc::Triple;

using FormFn = Triple (*)(int, int, int);
constexpr FormFn kForms[5] = {yuv::formA, yuv::formB, yuv::formC, yuv::formD, yuv::formE};

TEST(Yuv444Forms, ColourFacts) {
    struct Fact {
        uint8_t r, g, b;
        std::array<Triple, 5> want;  // forms A, B, C, D, E
    };
    const Fact facts[] = {
        {255, 255, 255, {{{255, 128, 128}, {255, 128, 128}, {254, 128, 128}, {254, 127, 127}, {255, 128, 128}}}},
        {0, 0, 0, {{{0, 128, 128}, {0, 128, 128}, {0, 128, 128}, {0, 128, 128}, {0, 127, 127}}}},
        {255, 0, 0, {{{76, 90, 255}, {76, 90, 255}, {76, 90, 255}, {76, 90, 255}, {76, 90, 255}}}},
        {0, 255, 0, {{{150, 54, 0}, {149, 54, 0}, {149, 54, 0}, {149, 54, 0}, {150, 54, 0}}}},
        {0, 0, 255, {{{29, 239, 102}, {29, 239, 102}, {29, 239, 102}, {29, 239, 102}, {29, 238, 102}}}},
        {128, 128, 128, {{{128, 128, 128}, {128, 128, 128}, {127, 128, 128}, {127, 127, 128}, {128, 128, 128}}}},
    };
    for (const Fact& f : facts)
        for (int i = 0; i < 5; ++i) {
            const Triple t = kForms[i](f.r, f.g, f.b);
            EXPECT_EQ(t.c0, f.want[i].c0) << "Y, form " << char('A' + i) << " of " << +f.r << "," << +f.g << "," << +f.b;
            EXPECT_EQ(t.c1, f.want[i].c1) << "U, form " << char('A' + i) << " of " << +f.r << "," << +f.g << "," << +f.b;
            EXPECT_EQ(t.c2, f.want[i].c2) << "V, form " << char('A' + i) << " of " << +f.r << "," << +f.g << "," << +f.b;
        }
}

// Over every triple: the rounding and truncating scalars hold U in 16..239
// without a clamp, and the forms agree to within one.
TEST(Yuv444Forms, FormsStayWithinOneOfEachOther) {
    for (int b = 0; b < 256; ++b)
        for (int g = 0; g < 256; ++g)
            for (int r = 0; r < 256; ++r) {
                const Triple a = yuv::formA(r, g, b);
                ASSERT_GE(a.c1, 16);
                ASSERT_LE(a.c1, 239);
                for (FormFn f : kForms) {
                    const Triple t = f(r, g, b);
                    ASSERT_LE(std::abs(t.c0 - a.c0), 1) << r << "," << g << "," << b;
                    ASSERT_LE(std::abs(t.c1 - a.c1), 1) << r << "," << g << "," << b;
                    ASSERT_LE(std::abs(t.c2 - a.c2), 1) << r << "," << g << "," << b;
                }
            }
}

// A white row: 16 columns take the vector form (Y 254), 15 the scalar (Y 255).
TEST(Yuv444Export, WhiteRowTakesTheFormOfItsSpan) {
    std::vector<uint8_t> src(3 * 16, 255), dst(3 * 16, 0);
    ASSERT_EQ(vrqiRGBToYUV_8u_C3R(src.data(), 48, dst.data(), 48, {16, 1}), Success);
    for (int x = 0; x < 16; ++x) EXPECT_EQ(dst[3 * x], 254) << x;
    ASSERT_EQ(vrqiRGBToYUV_8u_C3R(src.data(), 45, dst.data(), 45, {15, 1}), Success);
    for (int x = 0; x < 15; ++x) EXPECT_EQ(dst[3 * x], 255) << x;
}

// How one export lays out its images and which form converts which column.
// `call` takes the pointer arguments as given to the export: a plane pointer
// or a plane-pointer array.
struct Yuv444Export {
    const char* name;
    int srcPlanes, srcChannels, dstPlanes, dstChannels;
    int block;  // vector block; 0 for none
    FormFn vectorForm, scalarForm;
    StatusCode (*call)(const void* src, int32_t srcStep, void* dst, int32_t dstStep, RoiSize roi);
};

void PrintTo(const Yuv444Export& e, std::ostream* os) { *os << e.name; }

using Src1 = const uint8_t*;
using SrcN = uint8_t* const*;  // what Images holds; the export takes const uint8_t* const*
using Dst1 = uint8_t*;
using DstN = uint8_t* const*;

const Yuv444Export kExports[] = {
    {"vrqiRGBToYUV_8u_C3R", 1, 3, 1, 3, 16, yuv::formD, yuv::formB,
     [](const void* s, int32_t ss, void* d, int32_t ds, RoiSize r) {
         return vrqiRGBToYUV_8u_C3R(static_cast<Src1>(s), ss, static_cast<Dst1>(d), ds, r);
     }},
    {"vrqiRGBToYUV_8u_AC4R", 1, 4, 1, 4, 0, nullptr, yuv::formA,  // form A throughout
     [](const void* s, int32_t ss, void* d, int32_t ds, RoiSize r) {
         return vrqiRGBToYUV_8u_AC4R(static_cast<Src1>(s), ss, static_cast<Dst1>(d), ds, r);
     }},
    {"vrqiRGBToYUV_8u_C3P3R", 1, 3, 3, 1, 8, yuv::formD, yuv::formB,
     [](const void* s, int32_t ss, void* d, int32_t ds, RoiSize r) {
         return vrqiRGBToYUV_8u_C3P3R(static_cast<Src1>(s), ss, static_cast<DstN>(d), ds, r);
     }},
    {"vrqiRGBToYUV_8u_P3R", 3, 1, 3, 1, 16, yuv::formD, yuv::formC,
     [](const void* s, int32_t ss, void* d, int32_t ds, RoiSize r) {
         return vrqiRGBToYUV_8u_P3R(static_cast<SrcN>(s), ss, static_cast<DstN>(d), ds, r);
     }},
    {"vrqiRGBToYUV_8u_AC4P4R", 1, 4, 4, 1, 8, yuv::formE, yuv::formA,
     [](const void* s, int32_t ss, void* d, int32_t ds, RoiSize r) {
         return vrqiRGBToYUV_8u_AC4P4R(static_cast<Src1>(s), ss, static_cast<DstN>(d), ds, r);
     }},
};

// The pointer argument for an image: plane 0, or the plane-pointer array.
const void* srcArg(Images& im, int planes) { return planes > 1 ? static_cast<const void*>(im.ptrs.data()) : im.ptr(); }
void* dstArg(Images& im, int planes) { return planes > 1 ? static_cast<void*>(im.ptrs.data()) : im.ptr(); }

Conversion conversionOf(const Yuv444Export& e) {
    Conversion c;
    c.name = e.name;
    c.srcGeometry = fullPlanes(e.srcPlanes, e.srcChannels);
    c.dstGeometry = fullPlanes(e.dstPlanes, e.dstChannels);
    c.call = [e](Images& s, Images& d, RoiSize r) {
        return e.call(srcArg(s, e.srcPlanes), s.step(), dstArg(d, e.dstPlanes), d.step(), r);
    };
    c.reference = [e](const Planes& src, Planes& dst, int w, int h) {
        const int v = e.block ? e.block * (w / e.block) : 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const size_t i = static_cast<size_t>(y) * w + x;
                int r, g, b, a = 0;
                if (e.srcPlanes == 3) {
                    r = src[0][i], g = src[1][i], b = src[2][i];
                } else {
                    const uint8_t* p = &src[0][i * e.srcChannels];
                    r = p[0], g = p[1], b = p[2];
                    if (e.srcChannels == 4) a = p[3];
                }
                const Triple t = (x < v ? e.vectorForm : e.scalarForm)(r, g, b);
                if (e.dstPlanes == 1) {
                    uint8_t* q = &dst[0][i * e.dstChannels];
                    q[0] = t.c0, q[1] = t.c1, q[2] = t.c2;  // a fourth byte keeps its contents
                } else {
                    dst[0][i] = t.c0, dst[1][i] = t.c1, dst[2][i] = t.c2;
                    if (e.dstPlanes == 4) dst[3][i] = static_cast<uint8_t>(a);
                }
            }
    };
    return c;
}

class Yuv444Sweep : public ::testing::TestWithParam<Yuv444Export> {};

TEST_P(Yuv444Sweep, MatchesTheFormsInGuardedImages) {
    sweepConversion(conversionOf(GetParam()), standardWidths(), {1, 2, 3});
}

// Bad arguments: the status each returns, and neither image touched. The
// planar forms test their plane pointers after the size.
TEST_P(Yuv444Sweep, RefusesBadArgumentsBeforeWriting) {
    const Yuv444Export& e = GetParam();
    constexpr int kArg = -2;  // the pointer argument itself (pointer or array)
    struct Bad {
        const char* what;
        RoiSize roi;
        int nullSrc, nullDst;  // -1 none, kArg the argument, else that plane of the array
        StatusCode want;
    };
    std::vector<Bad> cases = {
        {"null source", {4, 2}, kArg, -1, NullPointer},
        {"null destination", {4, 2}, -1, kArg, NullPointer},
        {"null source, zero width", {0, 2}, kArg, -1, NullPointer},
        {"null destination, zero height", {4, 0}, -1, kArg, NullPointer},
        {"zero width", {0, 2}, -1, -1, BadSize},
        {"zero height", {4, 0}, -1, -1, BadSize},
        {"negative width", {-1, 2}, -1, -1, BadSize},
        {"negative height", {4, -3}, -1, -1, BadSize},
    };
    for (int i = 0; e.srcPlanes > 1 && i < e.srcPlanes; ++i) {
        cases.push_back({"null source plane", {4, 2}, i, -1, NullPointer});
        cases.push_back({"null source plane, zero width", {0, 2}, i, -1, BadSize});
    }
    for (int i = 0; e.dstPlanes > 1 && i < e.dstPlanes; ++i) {
        cases.push_back({"null destination plane", {4, 2}, -1, i, NullPointer});
        cases.push_back({"null destination plane, zero width", {0, 2}, -1, i, BadSize});
    }
    for (const Bad& b : cases) {
        SCOPED_TRACE(std::string(e.name) + ": " + b.what);
        Images src = makeImages(fullPlanes(e.srcPlanes, e.srcChannels)(4, 2), StepKind::Tight, 7);
        Images dst = makeImages(fullPlanes(e.dstPlanes, e.dstChannels)(4, 2), StepKind::Tight, 8);
        std::vector<std::vector<uint8_t>> before;
        for (auto& p : dst.planes) before.push_back(p.roi());
        std::vector<uint8_t*> srcPtrs = src.ptrs, dstPtrs = dst.ptrs;
        if (b.nullSrc >= 0) srcPtrs[b.nullSrc] = nullptr;
        if (b.nullDst >= 0) dstPtrs[b.nullDst] = nullptr;
        const void* s = e.srcPlanes > 1 ? static_cast<const void*>(srcPtrs.data()) : srcPtrs[0];
        void* d = e.dstPlanes > 1 ? static_cast<void*>(dstPtrs.data()) : dstPtrs[0];
        if (b.nullSrc == kArg) s = nullptr;
        if (b.nullDst == kArg) d = nullptr;
        EXPECT_EQ(e.call(s, src.step(), d, dst.step(), b.roi), b.want);
        for (size_t i = 0; i < dst.planes.size(); ++i) {
            EXPECT_TRUE(dst.planes[i].sentinelsIntact());
            EXPECT_TRUE(dst.planes[i].roi() == before[i]) << "plane " << i << " written";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Exports, Yuv444Sweep, ::testing::ValuesIn(kExports),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
