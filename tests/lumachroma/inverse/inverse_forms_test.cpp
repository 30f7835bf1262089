// The inverse pixel forms: the colour facts each form must give, and the
// constants of every form against the real coefficients of its set.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "entry/clamp_table.h"
#include "lumachroma/inverse/inverse_forms.h"

namespace {

using namespace vrqcc::lc::inv;
using vrqcc::lc::Triple;

std::string describe(const Form& f, int y, int c1, int c2) {
    return std::string(f.name) + " of " + std::to_string(y) + "," + std::to_string(c1) + "," + std::to_string(c2);
}

constexpr int kAny = -1;

struct Fact {
    const Form* form;
    int y, c1, c2;
    int r, g, b;  // kAny where the fact says nothing of the channel
};

void expectFact(const Fact& f) {
    const Triple t = eval(*f.form, f.y, f.c1, f.c2);
    const std::string what = describe(*f.form, f.y, f.c1, f.c2);
    if (f.r != kAny) {
        EXPECT_EQ(t.c0, f.r) << "R, " << what;
    }
    if (f.g != kAny) {
        EXPECT_EQ(t.c1, f.g) << "G, " << what;
    }
    if (f.b != kAny) {
        EXPECT_EQ(t.c2, f.b) << "B, " << what;
    }
}

// Pairs of forms that encode one set and differ for the same samples, and
// the extremes of each form.
TEST(InverseForms, ColourFacts) {
    const Fact facts[] = {
        // Y 0, U 0, V 0: 125 where the form rounds, 124 where it truncates.
        {&roundingQ16Yuv, 0, 0, 0, 0, 125, 0},
        {&roundingQ12Yuv, 0, 0, 0, 0, 125, 0},
        {&roundingQ13Yuv, 0, 0, 0, 0, 125, 0},
        {&truncatingQ16Yuv, 0, 0, 0, 0, 124, 0},
        {&truncatingQ16Yuv74710, 0, 0, 0, 0, 124, 0},
        {&halvedQ13Yuv, 0, 0, 0, 0, 124, 0},
        {&truncatingQ13Yuv9339, 0, 0, 0, 0, 124, 0},
        // Constants one apart.
        {&halvedQ13Yuv, 0, 23, 23, kAny, 101, kAny},
        {&halvedQ13Yuv9339, 0, 23, 23, kAny, 102, kAny},
        {&truncatingQ16Yuv, 0, 1, 42, kAny, 100, kAny},
        {&truncatingQ16Yuv74710, 0, 1, 42, kAny, 99, kAny},
        {&truncatingScalarQ13Yuv, 0, 0, 53, kAny, 93, kAny},
        {&truncatingQ16Yuv, 0, 0, 53, kAny, 94, kAny},
        {&roundingQ13Yuv, 0, 25, 25, kAny, 101, kAny},
        {&roundingQ16Yuv, 0, 25, 25, kAny, 100, kAny},
        // The top corner.
        {&roundingQ16Yuv, 255, 255, 255, 255, 131, 255},
        {&halvedQ13Yuv, 255, 255, 255, kAny, 130, kAny},
        {&truncatingQ13Yuv9339, 255, 255, 255, kAny, 130, kAny},
        // Vector and scalar spans of one export.
        {&truncatingQ13Yuv9339, 0, 128, 132, 4, kAny, kAny},
        {&roundingQ16Yuv, 0, 128, 132, 5, kAny, kAny},
        {&roundingQ12Yuv, 0, 20, 20, kAny, 106, kAny},
        {&roundingQ16Yuv, 0, 20, 20, kAny, 105, kAny},
        {&halvedQ13Yuv, 0, 9, 9, kAny, 115, kAny},
        {&truncatingQ16Yuv74710, 0, 9, 9, kAny, 116, kAny},
        {&truncatingQ16Yuv, 0, 9, 9, kAny, 116, kAny},

        // BT.601.
        {&roundingQ12, 16, 16, 18, kAny, 134, kAny},
        {&q16Bt601_76282, 16, 16, 18, kAny, 133, kAny},
        {&truncatingQ13_9536, 16, 16, 129, 1, kAny, kAny},
        {&truncatingBiasedQ12_4768, 16, 16, 129, 1, kAny, kAny},
        {&q16Bt601, 16, 16, 129, 2, kAny, kAny},
        {&truncatingQ12_4767, 16, 16, 227, 157, kAny, kAny},
        {&biasedQ16Bt601, 16, 16, 227, 158, kAny, kAny},
        {&roundingQ12, 16, 16, 24, kAny, 129, kAny},
        {&q16Bt601, 16, 16, 24, kAny, 128, kAny},
        {&q13Bt601NegativeG, 16, 16, 19, kAny, 132, kAny},
        {&q16Bt601_76282, 16, 16, 19, kAny, 133, kAny},
        {&roundingQ12, 0, 0, 0, 0, 136, 0},
        {&truncatingQ12_4767, 0, 0, 0, kAny, 135, kAny},
        {&truncatingBiasedQ12_4768, 0, 0, 0, kAny, 135, kAny},
        {&biasedQ12_4769, 0, 0, 0, kAny, 136, kAny},
        {&biasedQ12_4768, 0, 0, 0, kAny, 135, kAny},
        {&roundingQ12, 255, 255, 255, 255, 125, 255},
        {&truncatingQ12, 0, 0, 18, kAny, 121, kAny},
        {&truncatingScalarQ12, 0, 0, 18, kAny, 120, kAny},
        {&biasedQ12_4769, 37, 128, 128, 24, 25, 24},
        {&biasedQ12_4768, 44, 128, 128, 33, 32, 33},
        {&roundingQ12, 86, 128, 128, 82, 82, 82},
        {&q16Bt601_76294, 86, 128, 128, 81, 81, 81},

        // BT.709.
        {&q13Csc709, 16, 16, 20, kAny, 81, kAny},
        {&q13Csc709SubtractedG, 16, 16, 20, kAny, 82, kAny},
        {&q13Csc709, 0, 0, 117, kAny, 14, kAny},
        {&q16Csc709, 0, 0, 117, kAny, 15, kAny},
        {&q13Hdtv709, 0, 0, 93, kAny, 40, kAny},
        {&q16Hdtv709, 0, 0, 93, kAny, 39, kAny},
        {&q13Hdtv709NegativeG, 16, 16, 153, 55, kAny, kAny},
        {&q16Hdtv709, 16, 16, 153, 54, kAny, kAny},
        {&q13Hdtv709NegativeG, 0, 0, 0, 0, 82, 0},
        {&q16Hdtv709, 0, 0, 0, 0, 82, 0},
        {&q13Hdtv709NegativeG, 255, 255, 255, 255, 173, 255},
        {&q16Hdtv709, 255, 255, 255, 255, 173, 255},
    };
    for (const Fact& f : facts) expectFact(f);
}

// Where both chroma samples are 128 the YUV forms give R = G = B = Y.
TEST(InverseForms, YuvGreysPassThrough) {
    for (const Form* f : kAllForms) {
        if (f->set != &kYuvInverse) continue;
        for (int y : {0, 128, 255}) expectFact({f, y, 128, 128, y, y, y});
    }
}

// Studio black and white in every YCbCr form: the BT.601 and 709CSC forms
// expand luma (white is 254 where a form truncates), the 709HDTV forms do
// not.
TEST(InverseForms, StudioBlackAndWhite) {
    struct White {
        const Form* form;
        int r, g, b;
    };
    const White whites[] = {
        {&roundingQ12, 255, 255, 255},
        {&truncatingQ12, 254, 254, 254},
        {&truncatingQ12_4767, 254, 254, 254},
        {&biasedQ12_4769, 255, 255, 255},
        {&biasedQ12_4768, 255, 254, 255},
        {&truncatingBiasedQ12_4768, 254, 255, 254},
        {&q13Bt601, 255, 255, 255},
        {&q13Bt601NegativeG, 255, 255, 255},
        {&truncatingQ13_9536, 254, 254, 254},
        {&q13Csc709, 255, 255, 255},
        {&q13Csc709SubtractedG, 255, 255, 255},
        {&q13Hdtv709, 235, 235, 235},
        {&q13Hdtv709NegativeG, 235, 235, 235},
        {&q16Bt601, 255, 255, 255},
        {&q16Bt601_76282, 255, 255, 255},
        {&q16Bt601_76294, 255, 255, 255},
        {&truncatingQ16Bt601, 254, 254, 254},
        {&biasedQ16Bt601, 254, 254, 254},
        {&q16Csc709, 255, 255, 255},
        {&q16Hdtv709, 235, 235, 235},
        {&truncatingScalarQ12, 254, 254, 254},
    };
    int ycbcrForms = 0;
    for (const Form* f : kAllForms) ycbcrForms += f->set != &kYuvInverse;
    EXPECT_EQ(ycbcrForms, static_cast<int>(std::size(whites))) << "a YCbCr form without its white";
    for (const White& w : whites) {
        const int black = w.form->set == &kYCbCr709HdtvInverse ? 16 : 0;
        expectFact({w.form, 16, 128, 128, black, black, black});
        expectFact({w.form, 235, 128, 128, w.r, w.g, w.b});
    }
}

// Every constant of every form is its set's real coefficient in the form's
// units, to the three decimals the set is given in: a slipped digit shows.
TEST(InverseForms, ConstantsEncodeTheirSet) {
    constexpr double kTolerance = 0.0012;
    for (const Form* f : kAllForms) {
        SCOPED_TRACE(f->name);
        const InverseSet& s = *f->set;
        const bool vector = f->lanes == Lanes::Vector16;
        const double out = std::ldexp(1.0, -f->shift);
        const double termUnit = out * std::ldexp(1.0, vector ? -f->termShift : 0);
        const double lumaUnit = out * std::ldexp(1.0, vector ? -f->luma.shift : 0);
        EXPECT_NEAR(f->luma.k * lumaUnit, s.lumaGain, kTolerance);
        const bool biased = f->chromaOffset == 0;
        if (biased) {
            EXPECT_EQ(f->luma.offset, 0);  // the offsets live in the biases
        } else {
            EXPECT_EQ(f->luma.offset, s.lumaOffset);
            EXPECT_EQ(f->chromaOffset, 128);
        }
        auto coefficient = [&](const Channel& c, int chroma) {
            double sum = 0;
            int terms = 0;
            for (const Term& t : {c.t0, c.t1})
                if (t.chroma == chroma) sum += (t.subtract ? -t.k : t.k) * termUnit, ++terms;
            EXPECT_LE(terms, 1);
            return sum;
        };
        EXPECT_NEAR(coefficient(f->r, kC1), 0.0, 0.0);
        EXPECT_NEAR(coefficient(f->r, kC2), s.rFromC2, kTolerance);
        EXPECT_NEAR(coefficient(f->g, kC1), s.gFromC1, kTolerance);
        EXPECT_NEAR(coefficient(f->g, kC2), s.gFromC2, kTolerance);
        EXPECT_NEAR(coefficient(f->b, kC1), s.bFromC1, kTolerance);
        EXPECT_NEAR(coefficient(f->b, kC2), 0.0, 0.0);
        if (!vector) {
            // Exact products: the sign rule has no meaning, and no term is floored.
            EXPECT_EQ(f->termShift, 0);
            EXPECT_EQ(f->luma.shift, 0);
        }
    }
}

// The sign rule: adding floor(-k x / 2^s) is one below subtracting
// floor(k x / 2^s) when k x is not a multiple of 2^s.
TEST(InverseForms, NegativeTermsFloorDownward) {
    // Cb' = 1, Cr' = 0: 1745/512 floors to 3 and -1745/512 to -4.
    EXPECT_EQ(chromaSums(q13Csc709SubtractedG, 129, 128).g - chromaSums(q13Csc709, 129, 128).g, 1);
    // Cb' = 0 as well: both terms exact.
    EXPECT_EQ(chromaSums(q13Csc709SubtractedG, 128, 128).g, chromaSums(q13Csc709, 128, 128).g);
    // Scalar forms multiply exactly: either sign gives the same sum.
    EXPECT_EQ(chromaSums(q16Bt601, 129, 127).g, -25690 * 1 - 53281 * -1 + 32768);
}

// The reach of the shifted sums of each set over all its forms and all
// inputs. A sum is (luma term + chroma sum) >> shift, monotonic in both, so
// its extremes over every (Y, C1, C2) come from the extremes of the luma
// term over Y and of each channel's chroma sum over (C1, C2).
TEST(InverseForms, ShiftedSumsReachTheirSetsRange) {
    struct Reach {
        const InverseSet* set;
        int lo, hi;
        int gotLo = INT_MAX, gotHi = INT_MIN;
    };
    Reach reach[] = {{&kYuvInverse, -261, 513},
                     {&kYCbCrInverse, -277, 534},
                     {&kYCbCr709CscInverse, -289, 547},
                     {&kYCbCr709HdtvInverse, -232, 486}};
    for (const Form* f : kAllForms) {
        Reach& r = *std::find_if(std::begin(reach), std::end(reach), [&](const Reach& x) { return x.set == f->set; });
        int lumaLo = INT_MAX, lumaHi = INT_MIN;
        for (int y = 0; y < 256; ++y) lumaLo = std::min(lumaLo, lumaValue(*f, y)), lumaHi = std::max(lumaHi, lumaValue(*f, y));
        int lo = INT_MAX, hi = INT_MIN;
        for (int c1 = 0; c1 < 256; ++c1)
            for (int c2 = 0; c2 < 256; ++c2) {
                const ChromaSums s = chromaSums(*f, c1, c2);
                for (int v : {s.r, s.g, s.b}) {
                    lo = std::min(lo, (lumaLo + v) >> f->shift);
                    hi = std::max(hi, (lumaHi + v) >> f->shift);
                }
            }
        EXPECT_GE(lo, r.lo) << f->name;
        EXPECT_LE(hi, r.hi) << f->name;
        r.gotLo = std::min(r.gotLo, lo), r.gotHi = std::max(r.gotHi, hi);
    }
    for (const Reach& r : reach) {
        EXPECT_EQ(r.gotLo, r.lo) << r.set->name;
        EXPECT_EQ(r.gotHi, r.hi) << r.set->name;
    }
    // Below the clamp table's lower end: the forms saturate by comparison.
    EXPECT_LT(reach[2].lo, vrqcc::kClampTableMin);
}

}  // namespace
