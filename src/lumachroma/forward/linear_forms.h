// Linear forward forms as data: the fixed-point arithmetics of RGB to
// luma-chroma whose every output is one weighted sum of the three channels.
//
// One output channel of such a form is
//
//   out = Clamp(((term(kR, R) + term(kG, G) + term(kB, B) + bias) >> shift) + offset)
//
// where R, G, B are one pixel's samples or, for chroma over a pair or a 2x2
// block, the channel sums over its 2 or 4 pixels (`pixels`), and each term is
//
//   Exact  k x                        (a scalar form: one floor, in the shift)
//   Floor  floor(k x / 2^s)           (a vector form: the high half of a 16-bit product)
//   Round  floor((k x + 2^(s-1)) / 2^s)  (a vector form: the rounded high half, pmulhrsw)
//
// A vector form floors or rounds every product by itself before the terms
// are added. Its negative weights follow one of two sign rules, which differ
// by one whenever k x is not a multiple of 2^s:
//   Add       the product of the negative weight: floor(-k x / 2^s);
//   Subtract  minus the product of its magnitude: -floor(k x / 2^s).
// `>>` is an arithmetic shift (floor division, also of negative sums).
//
// Each form is one constexpr object, picked by name; evalLinear is its
// per-pixel arithmetic (the scalar form itself, or the scalar emulation of a
// vector form's lanes), and the vector kernels take the same object as a
// template argument (linear_lanes.h).
#pragma once

#include <cstdint>

#include "entry/clamp_table.h"
#include "lumachroma/images.h"

namespace vrqcc::lc::fwd {

enum class Product { Exact, Floor, Round };
enum class Negative { Add, Subtract };

struct LinearChannel {
    int kr, kg, kb;
    Product product = Product::Exact;
    int termShift = 0;  // s of every term; 0 for Exact
    Negative negative = Negative::Add;
    int bias = 0;
    int shift = 0;
    int offset = 0;
    int lo = 0, hi = 255;  // the clamp of the result
    int pixels = 1;        // samples summed into each of R, G, B
};

struct LinearForm {
    const char* name;
    LinearChannel y, c1, c2;
};

// One term of channel c.
constexpr int linearTerm(const LinearChannel& c, int k, int x) {
    const bool magnitude = k < 0 && c.negative == Negative::Subtract;
    const int64_t kk = magnitude ? -k : k;
    int64_t v = 0;
    switch (c.product) {
        case Product::Exact:
            v = kk * x;
            break;
        case Product::Floor:
            v = (kk * x) >> c.termShift;
            break;
        case Product::Round:
            v = (kk * x + (int64_t{1} << (c.termShift - 1))) >> c.termShift;
            break;
    }
    return static_cast<int>(magnitude ? -v : v);
}

// The channel's sum of terms and bias, before the shift.
constexpr int linearSum(const LinearChannel& c, int r, int g, int b) {
    return linearTerm(c, c.kr, r) + linearTerm(c, c.kg, g) + linearTerm(c, c.kb, b) + c.bias;
}

// The channel's value of R, G, B (samples, or sums over c.pixels pixels).
constexpr int linearValue(const LinearChannel& c, int r, int g, int b) {
    const int v = (linearSum(c, r, g, b) >> c.shift) + c.offset;
    return v < c.lo ? c.lo : v > c.hi ? c.hi : v;
}

// The form of one pixel: Y, C1, C2.
constexpr Triple evalLinear(const LinearForm& f, int r, int g, int b) {
    return {static_cast<uint8_t>(linearValue(f.y, r, g, b)), static_cast<uint8_t>(linearValue(f.c1, r, g, b)),
            static_cast<uint8_t>(linearValue(f.c2, r, g, b))};
}

// The per-pixel function of a form, for drivers and references.
template <const LinearForm& F>
constexpr Triple linearFn(int r, int g, int b) {
    return evalLinear(F, r, g, b);
}

// The form for the granule walker: at 4:4:4 each pixel's three values (the
// fourth channel carried on to a destination that takes it); at coarser
// samplings each pixel's luma and the chroma of the channel sums over the
// granule, whose pixel count the chroma channels name.
template <const LinearForm& F>
struct Linear {
    static px::Px<> encodePixel(const px::Px<>& p) {
        const Triple t = evalLinear(F, p.c0, p.c1, p.c2);
        return {t.c0, t.c1, t.c2, p.c3};
    }
    template <class S>
    static px::Granule<S> encode(const px::Px<> (&p)[S::kPixels]) {
        static_assert(F.c1.pixels == S::kPixels && F.c2.pixels == S::kPixels, "chroma sums over the granule");
        px::Granule<S> g;
        int sr = 0, sg = 0, sb = 0;
        for (int j = 0; j < S::kPixels; ++j) {
            g.y[j] = static_cast<uint8_t>(linearValue(F.y, p[j].c0, p[j].c1, p[j].c2));
            sr += p[j].c0, sg += p[j].c1, sb += p[j].c2;
        }
        g.c1 = static_cast<uint8_t>(linearValue(F.c1, sr, sg, sb));
        g.c2 = static_cast<uint8_t>(linearValue(F.c2, sr, sg, sb));
        return g;
    }
};

// ---------------------------------------------------------------------------
// How a vector form's terms are computed in 16-bit lanes
// ---------------------------------------------------------------------------
// A lane holds a sample (or a sum) x times 2^a, the loader's scale. A term's
// product is the high half of X K, X = x 2^p from the lane by a shift, K the
// weight (or its magnitude) times 2^q, with p + q = 16 - s for Floor
// (floor(X K / 2^16) = floor(k x / 2^s)) and 15 - s for Round (pmulhrsw:
// floor((X K + 2^14) / 2^15)). Floor products of non-negative operands may
// use the unsigned high half, whose operands reach 65535; the signed high
// half (a negative weight under the Add rule, and every Round product) takes
// operands up to 32767. The plan puts as much of the scale on the weight as
// fits, so that most terms need no shift of the lane.
enum class LaneMul { Unsigned, Signed, Rounded };

struct TermPlan {
    LaneMul mul;
    int laneShift;  // X = lane << laneShift (negative: >> -laneShift)
    int weight;     // K, as a 16-bit lane value
    bool subtract;  // the term is subtracted
    bool valid;
};

constexpr TermPlan planTerm(const LinearChannel& c, int k, int laneScale) {
    const bool subtract = k < 0 && c.negative == Negative::Subtract;
    const int64_t kk = subtract ? -k : k;
    const int64_t xMax = 255 * c.pixels;
    const LaneMul mul = c.product == Product::Round ? LaneMul::Rounded : kk < 0 ? LaneMul::Signed : LaneMul::Unsigned;
    const int64_t limit = mul == LaneMul::Unsigned ? 65535 : 32767;
    const int total = (c.product == Product::Round ? 15 : 16) - c.termShift;
    // The largest q whose weight fits, then the lane's shift p = total - q.
    for (int q = total; q >= 0; --q) {
        const int p = total - q;
        const int64_t K = kk * (int64_t{1} << q);
        const bool kFits = mul == LaneMul::Unsigned ? K <= 65535 : K >= -32768 && K <= 32767;
        if (!kFits || p < 0 || xMax * (int64_t{1} << p) > limit) continue;
        return {mul, p - laneScale, static_cast<int>(K), subtract, true};
    }
    return {mul, 0, 0, subtract, false};
}

// The range of a channel's sum before the shift, over every input, so that
// the lanes' wrapping arithmetic gives it exactly and its shift can be
// chosen: logical for a sum in 0..65535, arithmetic for one in -32768..32767.
struct SumRange {
    int64_t lo, hi;
};
constexpr SumRange linearSumRange(const LinearChannel& c) {
    SumRange r{c.bias, c.bias};
    const int xMax = 255 * c.pixels;
    for (int k : {c.kr, c.kg, c.kb}) {
        const int a = linearTerm(c, k, 0), b = linearTerm(c, k, xMax);
        r.lo += a < b ? a : b;
        r.hi += a < b ? b : a;
    }
    return r;
}

}  // namespace vrqcc::lc::fwd
