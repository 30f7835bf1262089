// Over every (Y, C1, C2) triple: each vector form's SSE4.1 lanes against its
// scalar emulation.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "entry/conventions.h"
#include "lumachroma/inverse/inverse_forms.h"
#include "lumachroma/inverse/inverse_kernels.h"
#include "simd/dispatch.h"
#include "support/compare.h"
#include "support/guarded.h"

namespace {

using namespace vrqcc::lc::inv;
using vrqcc::lc::Triple;
using vrqcc::test::allRgbTriples;
using vrqcc::test::samplesEqual;

#if VRQCC_SIMD

using PlanarKernel = void (*)(const vrqcc::lc::YccP3Src::Row&, const vrqcc::lc::RgbP3Dst::Row&, int);

// Ties a form to the kernel instantiated from it. The pointer serves as the form's identity in the
// coverage test and gives emulate the constants to compute with, so both members of a row must
// name the same form.
struct VectorCase {
    const Form* form;
    PlanarKernel kernel;
};

// Built at each call: the kernels are those of the level the test runs at.
std::vector<VectorCase> vectorForms() {
    // A new vector form needs a row here; EveryVectorFormHasAKernel fails until it has one. The
    // order of rows has no effect on either test.
    return {
        {&roundingQ12Yuv, VRQCC_DISPATCH(lc::inv::planarKernel<roundingQ12Yuv>)},
        {&roundingQ13Yuv, VRQCC_DISPATCH(lc::inv::planarKernel<roundingQ13Yuv>)},
        {&truncatingQ13Yuv9339, VRQCC_DISPATCH(lc::inv::planarKernel<truncatingQ13Yuv9339>)},
        {&halvedQ13Yuv, VRQCC_DISPATCH(lc::inv::planarKernel<halvedQ13Yuv>)},
        {&halvedQ13Yuv9339, VRQCC_DISPATCH(lc::inv::planarKernel<halvedQ13Yuv9339>)},
        {&roundingQ12, VRQCC_DISPATCH(lc::inv::planarKernel<roundingQ12>)},
        {&truncatingQ12, VRQCC_DISPATCH(lc::inv::planarKernel<truncatingQ12>)},
        {&truncatingQ12_4767, VRQCC_DISPATCH(lc::inv::planarKernel<truncatingQ12_4767>)},
        {&biasedQ12_4769, VRQCC_DISPATCH(lc::inv::planarKernel<biasedQ12_4769>)},
        {&biasedQ12_4768, VRQCC_DISPATCH(lc::inv::planarKernel<biasedQ12_4768>)},
        {&truncatingBiasedQ12_4768, VRQCC_DISPATCH(lc::inv::planarKernel<truncatingBiasedQ12_4768>)},
        {&q13Bt601, VRQCC_DISPATCH(lc::inv::planarKernel<q13Bt601>)},
        {&q13Bt601NegativeG, VRQCC_DISPATCH(lc::inv::planarKernel<q13Bt601NegativeG>)},
        {&truncatingQ13_9536, VRQCC_DISPATCH(lc::inv::planarKernel<truncatingQ13_9536>)},
        {&q13Csc709, VRQCC_DISPATCH(lc::inv::planarKernel<q13Csc709>)},
        {&q13Csc709SubtractedG, VRQCC_DISPATCH(lc::inv::planarKernel<q13Csc709SubtractedG>)},
        {&q13Hdtv709, VRQCC_DISPATCH(lc::inv::planarKernel<q13Hdtv709>)},
        {&q13Hdtv709NegativeG, VRQCC_DISPATCH(lc::inv::planarKernel<q13Hdtv709NegativeG>)},
    };
}

TEST(InverseFormsExhaustive, EveryVectorFormHasAKernel) {
    // Sets of addresses make the comparison work both ways: it fails for a vector form without a
    // row and for a row whose form is not a vector one. A duplicated row would go unnoticed.
    std::set<const Form*> vector, covered;
    for (const Form* f : kAllForms)
        if (f->lanes == Lanes::Vector16) vector.insert(f);
    for (const VectorCase& c : vectorForms()) covered.insert(c.form);
    EXPECT_EQ(vector, covered);
}

// The bytes of form f for every pixel of three planes, from its luma terms
// (256) and chroma sums (65536), which eval combines.
void emulate(const Form& f, const std::vector<uint8_t> in[3], std::vector<uint8_t> out[3]) {
    // Luma depends on Y alone and the chroma sums on (C1, C2) alone, so each is tabulated once per
    // form and a pixel costs two lookups and an addition instead of the full arithmetic.
    int luma[256];
    for (int y = 0; y < 256; ++y) luma[y] = lumaValue(f, y);
    std::vector<ChromaSums> sums(65536);
    // The index holds C1 in its low byte and C2 in its high byte, and the lookup below must pack
    // them the same way: C1 16 and C2 129 give 16 + 129 * 256 = 33040.
    for (int c = 0; c < 65536; ++c) sums[c] = chromaSums(f, c & 255, c >> 8);
    for (size_t i = 0; i < in[0].size(); ++i) {
        // Saturation has to come before the results are stored as bytes: shifted sums can fall
        // below 0 or exceed 255, and an unsaturated 547 would be stored as 35.
        const Triple t = saturate(shiftedSums(f, luma[in[0][i]], sums[in[1][i] | in[2][i] << 8]));
        out[0][i] = t.c0, out[1][i] = t.c1, out[2][i] = t.c2;
    }
}

// Every triple as three planes (Y fastest). The kernel runs over the first
// n - 8 pixels (16-pixel steps and a last step of 8), then over the last 16.
TEST(InverseFormsExhaustive, VectorLanesMatchTheirEmulation) {
    const auto packed = allRgbTriples();
    const int n = static_cast<int>(packed.size() / 3);
    std::vector<uint8_t> in[3], want[3], got[3];
    for (int c = 0; c < 3; ++c) {
        in[c].resize(static_cast<size_t>(n));
        want[c].resize(static_cast<size_t>(n));
        got[c].resize(static_cast<size_t>(n));
    }
    // The three bytes of each packed triple are reused as Y, C1 and C2; what matters is that all
    // combinations occur, not that they were made as RGB.
    for (int i = 0; i < n; ++i)
        for (int c = 0; c < 3; ++c) in[c][i] = packed[3 * static_cast<size_t>(i) + c];
    for (const VectorCase& vc : vectorForms()) {
        SCOPED_TRACE(vc.form->name);
        emulate(*vc.form, in, want);
        // Clearing the output for each form keeps the previous form's bytes from standing in for
        // pixels this kernel skips, and the check of the last eight columns relies on those zeros.
        for (auto& p : got) std::fill(p.begin(), p.end(), 0);
        vc.kernel({{in[0].data(), in[1].data(), in[2].data()}}, {{got[0].data(), got[1].data(), got[2].data()}}, n - 8);
        // This must run before the second kernel call, which fills these columns.
        for (int c = 0; c < 3; ++c)
            EXPECT_TRUE(std::all_of(got[c].end() - 8, got[c].end(), [](uint8_t v) { return v == 0; }))
                << "channel " << c << " written past column " << n - 8;
        // The second run starts at n - 16 and so fills the last eight columns, which the first run
        // had to leave at zero; after it every column holds output and whole planes can be
        // compared.
        const int t = n - 16;
        vc.kernel({{in[0].data() + t, in[1].data() + t, in[2].data() + t}},
                  {{got[0].data() + t, got[1].data() + t, got[2].data() + t}}, 16);
        for (int c = 0; c < 3; ++c)
            EXPECT_TRUE(
                samplesEqual<uint8_t>("channel " + std::to_string(c), got[c].data(), n, want[c].data(), n, n, 1, 1));
    }
}

#endif  // VRQCC_SIMD

}  // namespace
