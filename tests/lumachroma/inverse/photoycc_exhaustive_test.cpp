// The 8-bit PhotoYCC kernels against their vector forms over every sample
// triple, both directions, three- and four-byte pixels.
#include <gtest/gtest.h>

#include "entry/conventions.h"

#if VRQCC_SIMD

#include <vector>

#include "lumachroma/inverse/photoycc_forms.h"
#include "lumachroma/inverse/photoycc_kernels.h"
#include "simd/dispatch.h"
#include "support/compare.h"
#include "support/guarded.h"

namespace {

using namespace vrqcc::lc::ycc;
using vrqcc::lc::Triple;
using vrqcc::px::Rows;
using vrqcc::test::allRgbTriples;
using vrqcc::test::Rng;
using vrqcc::test::samplesEqual;

using Form = Triple (*)(int, int, int);
using Kernel3 = void (*)(const uint8_t*, uint8_t*, int);

// The triples as pixels of `channels` bytes (a fourth byte from rng), and
// the pixels the form gives with the fourth byte of `dst` as it was.
std::vector<uint8_t> asPixels(const std::vector<uint8_t>& triples, int channels, Rng& rng) {
    const size_t n = triples.size() / 3;
    std::vector<uint8_t> out(n * static_cast<size_t>(channels));
    for (size_t i = 0; i < n; ++i) {
        for (int c = 0; c < 3; ++c) out[i * channels + c] = triples[3 * i + c];
        if (channels == 4) out[i * channels + 3] = rng.byte();
    }
    return out;
}
std::vector<uint8_t> expected(const std::vector<uint8_t>& src, const std::vector<uint8_t>& dst, int channels, Form f,
                              int count) {
    std::vector<uint8_t> out = dst;
    for (int i = 0; i < count; ++i) {
        const uint8_t* p = &src[static_cast<size_t>(i) * channels];
        const Triple t = f(p[0], p[1], p[2]);
        uint8_t* q = &out[static_cast<size_t>(i) * channels];
        q[0] = t.c0, q[1] = t.c1, q[2] = t.c2;
    }
    return out;
}

template <int N>
void toYccKernel(const uint8_t* s, uint8_t* d, int n) {
    VRQCC_DISPATCH(lc::ycc::toYcc<uint8_t, N>)(Rows<Src<uint8_t, N>, 1>{{{s}}}, {d}, n);
}
template <int N>
void fromYccKernel(const uint8_t* s, uint8_t* d, int n) {
    VRQCC_DISPATCH(lc::ycc::fromYcc<uint8_t, N>)({s}, Rows<Dst<uint8_t, N>, 1>{{{d}}}, n);
}

// The kernel on the first `count` pixels (every step width, and the last
// narrower step: count - block), the rest of the destination untouched;
// AC4 fourth bytes as they were.
void checkKernel(Kernel3 kernel, Form form, int channels, int block) {
    Rng rng(channels * 101 + block);
    const auto src = asPixels(allRgbTriples(), channels, rng);
    const int n = static_cast<int>(src.size() / channels);
    std::vector<uint8_t> before(src.size());
    rng.fill(before.data(), before.size());
    for (int count : {n, n - block}) {
        std::vector<uint8_t> got = before;
        kernel(src.data(), got.data(), count);
        const auto want = expected(src, before, channels, form, count);
        EXPECT_TRUE(samplesEqual<uint8_t>("pixels", got.data(), 0, want.data(), 0, n, 1, channels))
            << "count " << count;
    }
}

TEST(PhotoYccKernels, ForwardThreeBytes) { checkKernel(toYccKernel<3>, forwardVector8, 3, 8); }
TEST(PhotoYccKernels, ForwardFourBytes) { checkKernel(toYccKernel<4>, forwardVector8, 4, 4); }
TEST(PhotoYccKernels, InverseThreeBytes) { checkKernel(fromYccKernel<3>, inverseVector8, 3, 8); }
TEST(PhotoYccKernels, InverseFourBytes) { checkKernel(fromYccKernel<4>, inverseVector8, 4, 4); }

}  // namespace

#endif  // VRQCC_SIMD
