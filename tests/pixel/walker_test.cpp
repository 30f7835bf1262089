// The granule walker at every sampling, on toy forms, in guarded images: which
// granules it converts, by which span, through which view, and that it
// writes nothing outside the whole (or, with a partial hook, the partial)
// granules. References are built with the test layer's own layout readers.
#include "pixel/walker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/guarded.h"
#include "support/layouts.h"
#include "support/sweep.h"

namespace {

using namespace vrqcc;
using namespace vrqcc::test;
using px::Granule;
using px::Px;

// ---------------------------------------------------------------------------
// Toy forms: an identity on each sample. A granule keeps every pixel's c0 as
// its luma and takes its first pixel's c1, c2 as its chroma; decoding gives
// every pixel its luma and the granule's chroma. The vector span flips bit 0
// of the chroma, so every granule shows which span converted it.
// ---------------------------------------------------------------------------
template <int Flip>
struct FirstPixelChroma {
    template <class S>
    static Granule<S> encode(const Px<> (&p)[S::kPixels]) {
        Granule<S> g;
        for (int j = 0; j < S::kPixels; ++j) g.y[j] = static_cast<uint8_t>(p[j].c0);
        g.c1 = static_cast<uint8_t>(p[0].c1 ^ Flip);
        g.c2 = static_cast<uint8_t>(p[0].c2 ^ Flip);
        return g;
    }
    static Px<> decodePixel(int y, int c1, int c2) { return {y, c1 ^ Flip, c2 ^ Flip, 0}; }
};
using VectorToy = FirstPixelChroma<1>;
using ScalarToy = FirstPixelChroma<0>;

// A partial last granule (fewer than kH pixels): its pixels' luma and its
// first pixel's chroma, through the view's partial access.
struct PartialToy {
    template <class S, class F, class SubRow>
    static void encode(const F& f, const SubRow& s, int k, int n) {
        Granule<S> g{};
        for (int j = 0; j < S::kV; ++j)
            for (int i = 0; i < n; ++i) g.y[j * S::kH + i] = static_cast<uint8_t>(f[j].load(S::kH * k + i).c0);
        const Px<> first = f[0].load(S::kH * k);
        g.c1 = static_cast<uint8_t>(first.c1);
        g.c2 = static_cast<uint8_t>(first.c2);
        s.storePart(k, g, n);
    }
    template <class S, class SubRow, class F>
    static void decode(const SubRow& s, const F& f, int k, int n) {
        const Granule<S> g = s.loadPart(k, n);
        for (int j = 0; j < S::kV; ++j)
            for (int i = 0; i < n; ++i) f[j].store(S::kH * k + i, {g.y[j * S::kH + i], g.c1, g.c2, 0});
    }
};

// Stand-in kernels: the vector toy over the span they are handed, so that the
// same bytes come out with SIMD on and off.
template <class S, class Full, class Sub>
void encodeKernel(const px::Rows<Full, S::kV>& f, const typename Sub::Row& s, int n) {
    px::encodeGranules<VectorToy, S>(f, s, 0, n / S::kH);
}
template <class S, class Sub, class Full>
void decodeKernel(const typename Sub::Row& s, const px::Rows<Full, S::kV>& f, int n) {
    px::decodeGranules<VectorToy, S>(s, f, 0, n / S::kH);
}

// ---------------------------------------------------------------------------
// The subsampled sides under test
// ---------------------------------------------------------------------------
using Full = px::Packed<uint8_t, 3>;  // c0, c1, c2 a pixel
using FullSrc = px::Packed<const uint8_t, 3>;

enum class Kind { Planes, TwoPlane, TwoPlaneC2First, Packed422, PackedCbYCr, PackedYCrCb };

struct Case {
    const char* name;
    int h, v;  // sampling
    Kind kind;
    bool partial;  // a last partial granule is converted (else left as it is)
};

SubLayout layoutOf(const Case& c) {
    switch (c.kind) {
        case Kind::Planes:
            return {c.h, c.v, SubLayout::Kind::Planes};
        case Kind::TwoPlane:
            return {c.h, c.v, SubLayout::Kind::TwoPlane};
        case Kind::TwoPlaneC2First:
            return {c.h, c.v, SubLayout::Kind::TwoPlane, true};
        case Kind::Packed422:
            return {2, 1, SubLayout::Kind::Packed422, false, {0, 1, 2, 3}};
        case Kind::PackedCbYCr:
            return {2, 1, SubLayout::Kind::Packed422, false, {1, 0, 3, 2}};
        case Kind::PackedYCrCb:
            return {2, 1, SubLayout::Kind::Packed422, false, {0, 3, 2, 1}};
    }
    return {};
}

// The subsampled planes: luma, then chroma (two planes, or pairs); packed
// 4:2:2 is one plane of two samples a pixel. A partial granule has its own
// chroma sample.
std::vector<PlaneGeom> subGeoms(const Case& c, int w, int h) {
    if (c.kind >= Kind::Packed422) return {PlaneGeom{w, h, 2, 1}};
    const int cw = c.partial ? (w + c.h - 1) / c.h : w / c.h;
    const PlaneGeom chroma{cw, cw > 0 ? h / c.v : 0, c.kind == Kind::Planes ? 1 : 2, 1};
    std::vector<PlaneGeom> g = {PlaneGeom{w, h, 1, 1}, chroma};
    if (c.kind == Kind::Planes) g.push_back(chroma);
    return g;
}

constexpr int kBlock = 8;  // the toy span rule: 8 floor(w/8) columns

// Calls Fn(sampling, subsampled view) for the case's view over `im`.
template <class Byte, class Fn>
void withView(const Case& c, Images& im, Fn fn) {
    auto at = [&](int i) { return reinterpret_cast<Byte*>(im.ptr(i)); };
    const auto dispatch = [&](auto sampling) {
        using S = decltype(sampling);
        switch (c.kind) {
            case Kind::Planes:
                fn(sampling, px::SampledPlanes<S, Byte>{at(0), im.step(0), at(1), im.step(1), at(2), im.step(2)});
                break;
            case Kind::TwoPlane:
                fn(sampling, px::SampledTwoPlane<S, Byte>{at(0), im.step(0), at(1), im.step(1)});
                break;
            case Kind::TwoPlaneC2First:
                fn(sampling, px::SampledTwoPlane<S, Byte, true>{at(0), im.step(0), at(1), im.step(1)});
                break;
            default:
                break;
        }
    };
    if (c.kind == Kind::Packed422)
        fn(px::S422{}, px::Packed422<Byte, px::YCbCr422Order>{at(0), im.step(0)});
    else if (c.kind == Kind::PackedCbYCr)
        fn(px::S422{}, px::Packed422<Byte, px::CbYCr422Order>{at(0), im.step(0)});
    else if (c.kind == Kind::PackedYCrCb)
        fn(px::S422{}, px::Packed422<Byte, px::YCrCb422Order>{at(0), im.step(0)});
    else if (c.h == 2 && c.v == 1)
        dispatch(px::S422{});
    else if (c.h == 2 && c.v == 2)
        dispatch(px::S420{});
    else if (c.h == 4 && c.v == 1)
        dispatch(px::S411{});
}

StatusCode encode(const Case& c, Images& src, Images& dst, RoiSize roi) {
    const FullSrc full{src.ptr(0), src.step(0)};
    withView<uint8_t>(c, dst, [&](auto sampling, auto sub) {
        using S = decltype(sampling);
        using Sub = decltype(sub);
        const auto kernel = kSimd ? &encodeKernel<S, FullSrc, Sub> : nullptr;
        if (c.partial) {
            px::encodeImage<S, px::Blocks<kBlock>, VectorToy, ScalarToy, PartialToy>(full, sub, roi, kernel);
        } else {
            px::encodeImage<S, px::Blocks<kBlock>, VectorToy, ScalarToy>(full, sub, roi, kernel);
        }
    });
    return Success;
}

StatusCode decode(const Case& c, Images& src, Images& dst, RoiSize roi) {
    const Full full{dst.ptr(0), dst.step(0)};
    withView<const uint8_t>(c, src, [&](auto sampling, auto sub) {
        using S = decltype(sampling);
        using Sub = decltype(sub);
        const auto kernel = kSimd ? &decodeKernel<S, Sub, Full> : nullptr;
        if (c.partial) {
            px::decodeImage<S, px::Blocks<kBlock>, VectorToy, ScalarToy, PartialToy>(sub, full, roi, kernel);
        } else {
            px::decodeImage<S, px::Blocks<kBlock>, VectorToy, ScalarToy>(sub, full, roi, kernel);
        }
    });
    return Success;
}

// References: the same identity, granule by granule, through the test
// layer's readers and writers.
void encodeReference(const Case& c, const PlaneBytes& src, PlaneBytes& dst, int w, int h) {
    const std::vector<PlaneGeom> fg = {PlaneGeom{w, h, 3, 1}}, sg = subGeoms(c, w, h);
    const SubLayout l = layoutOf(c);
    const int v = kBlock * (w / kBlock);
    const int granules = w / c.h, rest = w % c.h;
    for (int i = 0; i < h / c.v; ++i)
        for (int k = 0; k < granules + (c.partial && rest ? 1 : 0); ++k) {
            const int n = k < granules ? c.h : rest;
            GranuleSamples g;
            g.y.assign(static_cast<size_t>(c.h * c.v), 0);
            for (int j = 0; j < c.v; ++j)
                for (int x = 0; x < n; ++x)
                    g.y[static_cast<size_t>(j * c.h + x)] = readPixel(src, fg, kC3, c.h * k + x, c.v * i + j)[0];
            const auto first = readPixel(src, fg, kC3, c.h * k, c.v * i);
            const int flip = k < granules && c.h * k < v ? 1 : 0;
            g.c1 = first[1] ^ flip, g.c2 = first[2] ^ flip;
            writeGranule(dst, sg, l, i, k, g, n);
        }
}

void decodeReference(const Case& c, const PlaneBytes& src, PlaneBytes& dst, int w, int h) {
    const std::vector<PlaneGeom> fg = {PlaneGeom{w, h, 3, 1}}, sg = subGeoms(c, w, h);
    const SubLayout l = layoutOf(c);
    const int v = kBlock * (w / kBlock);
    const int granules = w / c.h, rest = w % c.h;
    for (int i = 0; i < h / c.v; ++i)
        for (int k = 0; k < granules + (c.partial && rest ? 1 : 0); ++k) {
            const int n = k < granules ? c.h : rest;
            const GranuleSamples g = readGranule(src, sg, l, i, k, n);
            const int flip = k < granules && c.h * k < v ? 1 : 0;
            for (int j = 0; j < c.v; ++j)
                for (int x = 0; x < n; ++x)
                    writePixel(dst, fg, kC3, c.h * k + x, c.v * i + j,
                               {g.y[static_cast<size_t>(j * c.h + x)], g.c1 ^ flip, g.c2 ^ flip});
        }
}

const Case kCases[] = {
    {"planar 4:2:0", 2, 2, Kind::Planes, false},
    {"two-plane 4:2:0", 2, 2, Kind::TwoPlane, false},
    {"two-plane 4:2:0, C2 first", 2, 2, Kind::TwoPlaneC2First, false},
    {"planar 4:2:2", 2, 1, Kind::Planes, true},
    {"planar 4:2:2, whole granules only", 2, 1, Kind::Planes, false},
    {"packed 4:2:2 Y0 C1 Y1 C2", 2, 1, Kind::Packed422, true},
    {"packed 4:2:2 C1 Y0 C2 Y1", 2, 1, Kind::PackedCbYCr, true},
    {"packed 4:2:2 Y0 C2 Y1 C1", 2, 1, Kind::PackedYCrCb, true},
    {"planar 4:1:1", 4, 1, Kind::Planes, true},
    {"two-plane 4:1:1", 4, 1, Kind::TwoPlane, true},
    {"planar 4:1:1, whole granules only", 4, 1, Kind::Planes, false},
};

class Walker : public ::testing::TestWithParam<Case> {};

TEST_P(Walker, EncodesEachGranuleBySpanAndView) {
    const Case c = GetParam();
    Conversion conv;
    conv.name = std::string("encode ") + c.name;
    conv.srcGeometry = [](int w, int h) { return std::vector<PlaneGeom>{PlaneGeom{w, h, 3, 1}}; };
    conv.dstGeometry = [c](int w, int h) { return subGeoms(c, w, h); };
    conv.call = [c](Images& s, Images& d, RoiSize r) { return encode(c, s, d, r); };
    conv.reference = [c](const PlaneBytes& s, PlaneBytes& d, int w, int h) { encodeReference(c, s, d, w, h); };
    const std::vector<int> widths = standardWidths();
    sweepConversion(conv, widths, {1, 2, 3, 4, 5});
}

TEST_P(Walker, DecodesEachGranuleBySpanAndView) {
    const Case c = GetParam();
    Conversion conv;
    conv.name = std::string("decode ") + c.name;
    conv.srcGeometry = [c](int w, int h) { return subGeoms(c, w, h); };
    conv.dstGeometry = [](int w, int h) { return std::vector<PlaneGeom>{PlaneGeom{w, h, 3, 1}}; };
    conv.call = [c](Images& s, Images& d, RoiSize r) { return decode(c, s, d, r); };
    conv.reference = [c](const PlaneBytes& s, PlaneBytes& d, int w, int h) { decodeReference(c, s, d, w, h); };
    const std::vector<int> widths = standardWidths();
    sweepConversion(conv, widths, {1, 2, 3, 4, 5});
}

INSTANTIATE_TEST_SUITE_P(Samplings, Walker, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string n = info.param.name;
    for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

// The span rule: the largest multiple of the block that fits the width.
TEST(SpanRule, BlocksAndNoVector) {
    EXPECT_EQ(px::Blocks<16>::columns<px::S444>(15), 0);
    EXPECT_EQ(px::Blocks<16>::columns<px::S444>(33), 32);
    EXPECT_EQ(px::Blocks<8>::columns<px::S411>(31), 24);
    EXPECT_EQ(px::Blocks<4>::columns<px::S420>(7), 4);
    EXPECT_EQ(px::NoVector::columns<px::S422>(1000), 0);
}

}  // namespace
