// The 16-bit and float PhotoYCC kernels against their forms on long seeded
// rows: every sample value's neighbourhood on 16-bit samples, and floats in
// and around 0..1 with the special values among them (NaN inputs pass their
// own NaN on, as the forms add in the order written).
#include <gtest/gtest.h>

#include "entry/conventions.h"

#if VRQCC_SIMD

#include <cstring>
#include <limits>
#include <vector>

#include "lumachroma/inverse/photoycc_forms.h"
#include "lumachroma/inverse/photoycc_kernels.h"
#include "simd/dispatch.h"
#include "support/compare.h"
#include "support/guarded.h"

namespace {

using namespace vrqcc::lc::ycc;
using vrqcc::px::Rows;
using vrqcc::test::Rng;
using vrqcc::test::samplesEqual;

// Pixel counts that end with each step width and the last narrower step.
constexpr int kCounts[] = {4, 8, 12, 244, 4096, 4100};
// Must equal the largest entry of kCounts: it sizes every buffer, and each comparison covers this
// many pixels whatever the count.
constexpr int kMaxCount = 4100;

// The same seed gives the same row again, so a failure can be repeated.
template <class T>
std::vector<T> samples(size_t n, uint64_t seed) {
    Rng rng(seed);
    std::vector<T> v(n);
    if constexpr (std::is_same_v<T, float>) {
        const float specials[] = {0.0f,
                                  -0.0f,
                                  1.0f,
                                  1e-40f,
                                  3e38f,
                                  -3e38f,
                                  std::numeric_limits<float>::infinity(),
                                  -std::numeric_limits<float>::infinity(),
                                  std::numeric_limits<float>::quiet_NaN(),
                                  -std::numeric_limits<float>::quiet_NaN()};
        for (size_t i = 0; i < n; ++i) {
            const uint64_t r = rng.next();
            // About one value in 16 is a special. The low four bits decide that and bits 8 up pick
            // which one, so the choice does not hang on the bits just tested.
            if (r % 16 == 0) {
                v[i] = specials[(r >> 8) % std::size(specials)];
                if (v[i] != v[i]) {  // a NaN with a payload of its own
                    uint32_t bits;
                    std::memcpy(&bits, &v[i], 4);
                    // The mask covers the low 22 mantissa bits, leaving the sign and the quiet bit
                    // above them alone, so the value stays a quiet NaN of the same sign.
                    bits |= static_cast<uint32_t>(r >> 40) & 0x3FFFFF;
                    std::memcpy(&v[i], &bits, 4);
                }
            } else {
                // r >> 11 keeps 53 bits, and dividing by 2^53 gives 0 up to 1, stretched here to
                // -0.25..1.25; a quotient of 0.5 becomes 0.5.
                v[i] = static_cast<float>(static_cast<double>(r >> 11) / 9007199254740992.0 * 1.5 - 0.25);
            }
        }
    } else {
        rng.fill(reinterpret_cast<uint8_t*>(v.data()), n * sizeof(T));
        // Strides 97 and 89 share no factor with 3 or 4, so both extremes reach every channel;
        // where the two meet, the maximum is written last and stays.
        for (size_t i = 0; i < n; i += 97) v[i] = std::numeric_limits<T>::min();
        for (size_t i = 50; i < n; i += 89) v[i] = std::numeric_limits<T>::max();
    }
    return v;
}

template <class T, int N, auto Form>
std::vector<T> expected(const std::vector<T>& src, const std::vector<T>& dst, int count) {
    // Starting from the old destination keeps fourth samples and the pixels from count on as they
    // were.
    std::vector<T> out = dst;
    for (int i = 0; i < count; ++i) {
        const T* p = &src[static_cast<size_t>(i) * N];
        const auto r = Form(p[0], p[1], p[2]);
        T* q = &out[static_cast<size_t>(i) * N];
        q[0] = static_cast<T>(r.c0), q[1] = static_cast<T>(r.c1), q[2] = static_cast<T>(r.c2);
    }
    return out;
}

// Forward picks toYcc or fromYcc, and Form must be of the same direction. The two seeds differ, so
// source and destination hold different data.
template <class T, int N, auto Form, bool Forward>
void checkKernel() {
    const auto src = samples<T>(static_cast<size_t>(kMaxCount) * N, 3 * N + sizeof(T));
    const auto before = samples<T>(static_cast<size_t>(kMaxCount) * N, 5 * N + sizeof(T));
    for (int count : kCounts) {
        // A fresh copy for each count, so results of an earlier count cannot stand in for pixels
        // this call failed to write.
        std::vector<T> got = before;
        if constexpr (Forward) {
            VRQCC_DISPATCH(lc::ycc::toYcc<T, N>)(Rows<Src<T, N>, 1>{{{src.data()}}}, {got.data()}, count);
        } else {
            VRQCC_DISPATCH(lc::ycc::fromYcc<T, N>)({src.data()}, Rows<Dst<T, N>, 1>{{{got.data()}}}, count);
        }
        const auto want = expected<T, N, Form>(src, before, count);
        using Bits = std::conditional_t<sizeof(T) == 2, uint16_t, uint32_t>;
        // Comparing bit patterns tells NaN payloads and the two zeros apart. With count 4, the
        // other 4096 pixels must still equal before, which exposes a write past the end.
        EXPECT_TRUE(samplesEqual<Bits>("pixels", got.data(), 0, want.data(), 0, kMaxCount, 1, N)) << "count " << count;
    }
}

// The 16-bit kernels are held to the rounding forms, which the exports use for whole blocks;
// leftover columns take the truncating forms.
TEST(PhotoYccKernels, Forward16u) {
    checkKernel<uint16_t, 3, forwardRounding16u, true>();
    checkKernel<uint16_t, 4, forwardRounding16u, true>();
}
TEST(PhotoYccKernels, Forward16s) {
    checkKernel<int16_t, 3, forwardRounding16s, true>();
    checkKernel<int16_t, 4, forwardRounding16s, true>();
}
TEST(PhotoYccKernels, Forward32f) {
    checkKernel<float, 3, forward32f, true>();
    checkKernel<float, 4, forward32f, true>();
}
TEST(PhotoYccKernels, Inverse16u) {
    checkKernel<uint16_t, 3, inverseRounding16u, false>();
    checkKernel<uint16_t, 4, inverseRounding16u, false>();
}
// Signed inverse has one form for both spans.
TEST(PhotoYccKernels, Inverse16s) {
    checkKernel<int16_t, 3, inverse16s, false>();
    checkKernel<int16_t, 4, inverse16s, false>();
}
TEST(PhotoYccKernels, Inverse32f) {
    checkKernel<float, 3, inverse32f, false>();
    checkKernel<float, 4, inverse32f, false>();
}

}  // namespace

#endif  // VRQCC_SIMD
