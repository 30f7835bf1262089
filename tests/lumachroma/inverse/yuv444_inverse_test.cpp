// YUV 4:4:4 to RGB: every export against a reference built from the forms in
// guarded images, the facts of each export's spans, alpha, and the argument
// checks in their order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumachroma/inverse/inverse_forms.h"
#include "support/guarded.h"
#include "support/sweep.h"
#include "vrqcc.h"

namespace {

using namespace vrqcc::test;
namespace inv = vrqcc::lc::inv;
using vrqcc::lc::Triple;

using FormFn = Triple (*)(int, int, int);

enum class Fourth { None, Kept, Alpha };  // a destination's fourth byte

constexpr uint8_t kAlpha = 0xA5;

// How one export lays out its images and which form converts which column.
// `call` takes the pointer arguments as given to the export: a plane pointer
// or a plane-pointer array.
struct Export {
    const char* name;
    int srcPlanes, srcChannels, dstPlanes, dstChannels;
    Fourth fourth;
    int block;  // vector block; 0 for none
    FormFn vectorForm, scalarForm;
    StatusCode (*call)(const void* src, int32_t srcStep, void* dst, int32_t dstStep, RoiSize roi);
};

void PrintTo(const Export& e, std::ostream* os) { *os << e.name; }

using Src1 = const uint8_t*;
using SrcN = uint8_t* const*;  // what Images holds; the export takes const uint8_t* const*
using Dst1 = uint8_t*;
using DstN = uint8_t* const*;

const Export kExports[] = {
    {"vrqiYUVToRGB_8u_C3R", 1, 3, 1, 3, Fourth::None, 8, inv::evalForm<inv::truncatingQ13Yuv9339>,
     inv::evalForm<inv::roundingQ16Yuv>,
     [](const void* s, int32_t ss, void* d, int32_t ds, RoiSize r) {
         return vrqiYUVToRGB_8u_C3R(static_cast<Src1>(s), ss, static_cast<Dst1>(d), ds, r);
     }},
    {"vrqiYUVToRGB_8u_AC4R", 1, 4, 1, 4, Fourth::Kept, 0, nullptr, inv::evalForm<inv::roundingQ16Yuv>,
     [](const void* s, int32_t ss, void* d, int32_t ds, RoiSize r) {
         return vrqiYUVToRGB_8u_AC4R(static_cast<Src1>(s), ss, static_cast<Dst1>(d), ds, r);
     }},
    {"vrqiYUVToRGB_8u_C3C4R", 1, 3, 1, 4, Fourth::Alpha, 8, inv::evalForm<inv::roundingQ12Yuv>,
     inv::evalForm<inv::roundingQ16Yuv>,
     [](const void* s, int32_t ss, void* d, int32_t ds, RoiSize r) {
         return vrqiYUVToRGB_8u_C3C4R(static_cast<Src1>(s), ss, static_cast<Dst1>(d), ds, r, kAlpha);
     }},
    {"vrqiYUVToRGB_8u_P3C3R", 3, 1, 1, 3, Fourth::None, 16, inv::evalForm<inv::halvedQ13Yuv>,
     inv::evalForm<inv::truncatingQ16Yuv74710>,
     [](const void* s, int32_t ss, void* d, int32_t ds, RoiSize r) {
         return vrqiYUVToRGB_8u_P3C3R(static_cast<SrcN>(s), ss, static_cast<Dst1>(d), ds, r);
     }},
    {"vrqiYUVToRGB_8u_P3R", 3, 1, 3, 1, Fourth::None, 0, nullptr, inv::evalForm<inv::truncatingQ16Yuv74710>,
     [](const void* s, int32_t ss, void* d, int32_t ds, RoiSize r) {
         return vrqiYUVToRGB_8u_P3R(static_cast<SrcN>(s), ss, static_cast<DstN>(d), ds, r);
     }},
};

const Export& exportNamed(const std::string& name) {
    for (const Export& e : kExports)
        if (name == e.name) return e;
    ADD_FAILURE() << "no export " << name;
    return kExports[0];
}

// The pointer argument for an image: plane 0, or the plane-pointer array.
const void* srcArg(Images& im, int planes) { return planes > 1 ? static_cast<const void*>(im.ptrs.data()) : im.ptr(); }
void* dstArg(Images& im, int planes) { return planes > 1 ? static_cast<void*>(im.ptrs.data()) : im.ptr(); }

// The expected destination: each pixel from its own samples, by the form of
// its column's span.
void reference(const Export& e, const Planes& src, Planes& dst, int w, int h) {
    const int v = e.block ? e.block * (w / e.block) : 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t i = static_cast<size_t>(y) * w + x;
            int yy, u, vv;
            if (e.srcPlanes == 3) {
                yy = src[0][i], u = src[1][i], vv = src[2][i];
            } else {
                const uint8_t* p = &src[0][i * e.srcChannels];
                yy = p[0], u = p[1], vv = p[2];
            }
            const Triple t = (x < v ? e.vectorForm : e.scalarForm)(yy, u, vv);
            if (e.dstPlanes == 1) {
                uint8_t* q = &dst[0][i * e.dstChannels];
                q[0] = t.c0, q[1] = t.c1, q[2] = t.c2;
                if (e.fourth == Fourth::Alpha) q[3] = kAlpha;  // Kept: the fourth byte as it was
            } else {
                dst[0][i] = t.c0, dst[1][i] = t.c1, dst[2][i] = t.c2;
            }
        }
}

Conversion conversionOf(const Export& e) {
    Conversion c;
    c.name = e.name;
    c.srcGeometry = fullPlanes(e.srcPlanes, e.srcChannels);
    c.dstGeometry = fullPlanes(e.dstPlanes, e.dstChannels);
    c.call = [e](Images& s, Images& d, RoiSize r) {
        return e.call(srcArg(s, e.srcPlanes), s.step(), dstArg(d, e.dstPlanes), d.step(), r);
    };
    c.reference = [e](const Planes& src, Planes& dst, int w, int h) { reference(e, src, dst, w, h); };
    return c;
}

class Yuv444InverseSweep : public ::testing::TestWithParam<Export> {};

TEST_P(Yuv444InverseSweep, MatchesTheFormsInGuardedImages) {
    sweepConversion(conversionOf(GetParam()), standardWidths(), {1, 2, 3});
}

// Bad arguments: the status each returns, and the destination untouched.
// Null arguments come before the size; plane pointers after it, the
// destination planes first in vrqiYUVToRGB_8u_P3R.
TEST_P(Yuv444InverseSweep, RefusesBadArgumentsBeforeWriting) {
    const Export& e = GetParam();
    constexpr int kArg = -2;  // the pointer argument itself (pointer or array)
    struct Bad {
        const char* what;
        RoiSize roi;
        std::vector<int> nullSrc, nullDst;  // kArg the argument, else those planes of the array
        StatusCode want;
    };
    std::vector<Bad> cases = {
        {"null source", {4, 2}, {kArg}, {}, NullPointer},
        {"null destination", {4, 2}, {}, {kArg}, NullPointer},
        {"null source, zero width", {0, 2}, {kArg}, {}, NullPointer},
        {"null destination, zero height", {4, 0}, {}, {kArg}, NullPointer},
        {"zero width", {0, 2}, {}, {}, BadSize},
        {"zero height", {4, 0}, {}, {}, BadSize},
        {"negative width", {-1, 2}, {}, {}, BadSize},
        {"negative height", {4, -3}, {}, {}, BadSize},
    };
    for (int i = 0; e.srcPlanes > 1 && i < e.srcPlanes; ++i) {
        cases.push_back({"null source plane", {4, 2}, {i}, {}, NullPointer});
        cases.push_back({"null source plane, zero width", {0, 2}, {i}, {}, BadSize});
    }
    for (int i = 0; e.dstPlanes > 1 && i < e.dstPlanes; ++i) {
        cases.push_back({"null destination plane", {4, 2}, {}, {i}, NullPointer});
        cases.push_back({"null destination plane, zero width", {0, 2}, {}, {i}, BadSize});
        cases.push_back({"null destination and source planes", {4, 2}, {2 - i}, {i}, NullPointer});
    }
    for (const Bad& b : cases) {
        SCOPED_TRACE(std::string(e.name) + ": " + b.what);
        Images src = makeImages(fullPlanes(e.srcPlanes, e.srcChannels)(4, 2), StepKind::Tight, 7);
        Images dst = makeImages(fullPlanes(e.dstPlanes, e.dstChannels)(4, 2), StepKind::Tight, 8);
        std::vector<std::vector<uint8_t>> before;
        for (auto& p : dst.planes) before.push_back(p.roi());
        std::vector<uint8_t*> srcPtrs = src.ptrs, dstPtrs = dst.ptrs;
        bool nullSrcArg = false, nullDstArg = false;
        for (int i : b.nullSrc) {
            if (i == kArg) nullSrcArg = true;
            else srcPtrs[static_cast<size_t>(i)] = nullptr;
        }
        for (int i : b.nullDst) {
            if (i == kArg) nullDstArg = true;
            else dstPtrs[static_cast<size_t>(i)] = nullptr;
        }
        const void* s = nullSrcArg ? nullptr : e.srcPlanes > 1 ? static_cast<const void*>(srcPtrs.data()) : srcPtrs[0];
        void* d = nullDstArg ? nullptr : e.dstPlanes > 1 ? static_cast<void*>(dstPtrs.data()) : dstPtrs[0];
        EXPECT_EQ(e.call(s, src.step(), d, dst.step(), b.roi), b.want);
        for (size_t i = 0; i < dst.planes.size(); ++i) {
            EXPECT_TRUE(dst.planes[i].sentinelsIntact());
            EXPECT_TRUE(dst.planes[i].roi() == before[i]) << "plane " << i << " written";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Exports, Yuv444InverseSweep, ::testing::ValuesIn(kExports),
                         [](const auto& info) { return std::string(info.param.name); });

// One row of w pixels, all with the samples y, u, v, through an export; the
// R, G, B of each column.
std::vector<Triple> convertUniformRow(const Export& e, int w, int y, int u, int v) {
    std::vector<std::vector<uint8_t>> src(e.srcPlanes), dst(e.dstPlanes);
    for (int p = 0; p < e.srcPlanes; ++p) {
        src[p].assign(static_cast<size_t>(w) * e.srcChannels, 0x5A);
        for (int x = 0; x < w; ++x) {
            uint8_t* q = &src[p][static_cast<size_t>(x) * e.srcChannels];
            if (e.srcPlanes == 3) {
                q[0] = static_cast<uint8_t>(p == 0 ? y : p == 1 ? u : v);
            } else {
                q[0] = static_cast<uint8_t>(y), q[1] = static_cast<uint8_t>(u), q[2] = static_cast<uint8_t>(v);
            }
        }
    }
    for (auto& p : dst) p.assign(static_cast<size_t>(w) * e.dstChannels, 0);
    std::vector<uint8_t*> sp, dp;
    for (auto& p : src) sp.push_back(p.data());
    for (auto& p : dst) dp.push_back(p.data());
    const void* s = e.srcPlanes > 1 ? static_cast<const void*>(sp.data()) : sp[0];
    void* d = e.dstPlanes > 1 ? static_cast<void*>(dp.data()) : dp[0];
    const int32_t srcStep = w * e.srcChannels, dstStep = w * e.dstChannels;
    EXPECT_EQ(e.call(s, srcStep, d, dstStep, {w, 1}), Success);
    std::vector<Triple> out;
    for (int x = 0; x < w; ++x) {
        if (e.dstPlanes == 3) {
            out.push_back({dst[0][x], dst[1][x], dst[2][x]});
        } else {
            const uint8_t* q = &dst[0][static_cast<size_t>(x) * e.dstChannels];
            out.push_back({q[0], q[1], q[2]});
        }
    }
    return out;
}

// The bytes each span gives for the same samples: columns below `boundary`
// take the vector form, the rest the scalar form.
TEST(Yuv444InverseExport, SpansGiveTheirFormsBytes) {
    struct Fact {
        const char* name;
        int width, boundary;
        int y, u, v;
        int channel;  // 0 R, 1 G, 2 B
        int vectorSpan, scalarSpan;
    };
    const Fact facts[] = {
        {"vrqiYUVToRGB_8u_C3R", 9, 8, 0, 0, 0, 1, 124, 125},
        {"vrqiYUVToRGB_8u_C3R", 9, 8, 0, 128, 132, 0, 4, 5},
        {"vrqiYUVToRGB_8u_C3R", 7, 0, 0, 0, 0, 1, -1, 125},  // narrower than a block: all scalar
        {"vrqiYUVToRGB_8u_C3R", 17, 16, 255, 255, 255, 1, 130, 131},
        {"vrqiYUVToRGB_8u_AC4R", 9, 0, 0, 0, 0, 1, -1, 125},
        {"vrqiYUVToRGB_8u_AC4R", 3, 0, 255, 255, 255, 1, -1, 131},
        {"vrqiYUVToRGB_8u_C3C4R", 9, 8, 0, 0, 0, 1, 125, 125},
        {"vrqiYUVToRGB_8u_C3C4R", 9, 8, 0, 20, 20, 1, 106, 105},
        {"vrqiYUVToRGB_8u_P3C3R", 17, 16, 0, 0, 0, 1, 124, 124},
        {"vrqiYUVToRGB_8u_P3C3R", 17, 16, 0, 9, 9, 1, 115, 116},
        {"vrqiYUVToRGB_8u_P3C3R", 15, 0, 0, 9, 9, 1, -1, 116},
        {"vrqiYUVToRGB_8u_P3C3R", 17, 16, 255, 255, 255, 1, 130, 131},
        {"vrqiYUVToRGB_8u_P3R", 9, 0, 0, 0, 0, 1, -1, 124},
        {"vrqiYUVToRGB_8u_P3R", 1, 0, 0, 9, 9, 1, -1, 116},
    };
    for (const Fact& f : facts) {
        SCOPED_TRACE(std::string(f.name) + " width " + std::to_string(f.width) + " of " + std::to_string(f.y) + "," +
                     std::to_string(f.u) + "," + std::to_string(f.v));
        const auto row = convertUniformRow(exportNamed(f.name), f.width, f.y, f.u, f.v);
        for (int x = 0; x < f.width; ++x) {
            const Triple t = row[static_cast<size_t>(x)];
            const int got = f.channel == 0 ? t.c0 : f.channel == 1 ? t.c1 : t.c2;
            EXPECT_EQ(got, x < f.boundary ? f.vectorSpan : f.scalarSpan) << "column " << x;
        }
    }
}

// Y 0, 128 and 255 with U and V 128 give grey in both spans of every export.
TEST(Yuv444InverseExport, GreysPassThrough) {
    for (const Export& e : kExports)
        for (int y : {0, 128, 255}) {
            SCOPED_TRACE(std::string(e.name) + " Y " + std::to_string(y));
            for (const Triple& t : convertUniformRow(e, 17, y, 128, 128)) {
                EXPECT_EQ(t.c0, y);
                EXPECT_EQ(t.c1, y);
                EXPECT_EQ(t.c2, y);
            }
        }
}

// The fourth byte: C3C4R writes the alpha argument into every pixel, also
// where the colour saturates; AC4R never touches it.
TEST(Yuv444InverseExport, FourthByte) {
    const int w = 19;
    std::vector<uint8_t> yuv(3 * w), yuva(4 * w);
    for (int x = 0; x < w; ++x) {
        const uint8_t px[3] = {static_cast<uint8_t>(x & 1 ? 255 : 0), static_cast<uint8_t>(x & 1 ? 255 : 0),
                               static_cast<uint8_t>(x & 2 ? 255 : 0)};  // R and B saturate
        for (int c = 0; c < 3; ++c) yuv[3 * x + c] = yuva[4 * x + c] = px[c];
        yuva[4 * x + 3] = 0x11;
    }
    for (int alpha : {0, 1, 254, 255}) {
        std::vector<uint8_t> dst(4 * w, 0x77);
        ASSERT_EQ(vrqiYUVToRGB_8u_C3C4R(yuv.data(), 3 * w, dst.data(), 4 * w, {w, 1}, static_cast<uint8_t>(alpha)),
                  Success);
        for (int x = 0; x < w; ++x) EXPECT_EQ(dst[4 * x + 3], alpha) << "column " << x;
    }
    std::vector<uint8_t> dst(4 * w);
    for (int x = 0; x < 4 * w; ++x) dst[x] = static_cast<uint8_t>(x * 37);
    const std::vector<uint8_t> before = dst;
    ASSERT_EQ(vrqiYUVToRGB_8u_AC4R(yuva.data(), 4 * w, dst.data(), 4 * w, {w, 1}), Success);
    for (int x = 0; x < w; ++x) EXPECT_EQ(dst[4 * x + 3], before[4 * x + 3]) << "column " << x;
}

}  // namespace
