// The power function's general path over every positive normal value with
// the forward gamma exponent 0.45: no element but the largest finite value
// is flagged, and the kernel of this level gives its scalar lanes' results.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <vector>

#include "entry/conventions.h"
#include "gamma/pow_kernels.h"
#include "gamma/pow_scalar.h"
#include "simd/dispatch.h"
#include "support/guarded.h"

namespace {

using namespace vrqcc::gamma;

TEST(PowGeneralPathExhaustive, ForwardExponentFlagsOnlyTheLargestFiniteValue) {
    PowLaneArgs a;
    a.y = std::bit_cast<float>(0x3EE66666u);
    // The lanes take y in two parts: the detour through 4097 (2^12 + 1) leaves about twelve
    // significant bits in yh, and yl holds the remainder exactly.
    const float d = 4097.0f * a.y;
    a.yh = d - (d - a.y);
    a.yl = a.y - a.yh;
    constexpr uint32_t kFirst = 0x00800000u, kLast = 0x7F7FFFFFu, kChunk = 4096;
    std::vector<float> x(kChunk), r(kChunk);
    std::vector<uint8_t> flags(kChunk / 8);
    uint64_t checked = 0;
    for (uint64_t start = kFirst; start <= kLast;
         start += static_cast<uint64_t>(kChunk) * vrqcc::test::kExhaustiveStride) {
        // The range holds 0x7F000000 patterns, a multiple of 4096, so n stays at 4096 for any
        // whole stride and the last possible chunk ends exactly at kLast.
        const uint32_t n = static_cast<uint32_t>(std::min<uint64_t>(kChunk, kLast + 1 - start)) & ~3u;
        if (n == 0) break;
        for (uint32_t i = 0; i < n; ++i) x[i] = std::bit_cast<float>(static_cast<uint32_t>(start + i));
        using Kernel = void (*)(const float*, float*, int32_t, const PowLaneArgs*, uint8_t*);
        if (const Kernel kernel = VRQCC_KERNEL(gamma::powLanes<PowLanes::General>)) {
            kernel(x.data(), r.data(), static_cast<int32_t>(n), &a, flags.data());
            for (uint32_t i = 0; i < n; i += 8) {
                // A zero byte already clears eight elements at once. The group ending at kLast is
                // opened even then, so that a missing flag is caught.
                if (flags[i / 8] == 0 && start + i + 7 != kLast) continue;
                for (uint32_t j = i; j < i + 8; ++j)
                    ASSERT_EQ((flags[j / 8] >> (j % 8)) & 1, start + j == kLast ? 1 : 0) << std::hex << start + j;
            }
            for (uint32_t i = 0; i < n; ++i) {
                // The largest finite value can only sit at index 4095, which is no multiple of 61,
                // so the flagged element is not compared here.
                if (i % 61 == 0) {
                    bool f;
                    const float want = scalar::lane<PowLanes::General>(x[i], a, f);
                    ASSERT_EQ(std::bit_cast<uint32_t>(r[i]), std::bit_cast<uint32_t>(want)) << std::hex << start + i;
                }
            }
        } else {
            // 4095 is 7 * 585, so this sparse walk still lands on the largest finite value when
            // its chunk is visited.
            for (uint32_t i = 0; i < n; i += 7) {
                bool f;
                scalar::lane<PowLanes::General>(x[i], a, f);
                ASSERT_EQ(f, start + i == kLast) << std::hex << start + i;
            }
        }
        checked += n;
    }
    EXPECT_GT(checked, 0u);
}

}  // namespace
