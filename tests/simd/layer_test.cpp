// The kernel layer at the level this run forces, every width it has: each
// operation against its SSE intrinsic applied to every 16-byte block, the
// memory operations against byte copies in guarded pages, rcpps bit for bit,
// and the dispatch of a level's entry points.
#include "entry/conventions.h"

#if VRQCC_SIMD

#include <gtest/gtest.h>
#include <smmintrin.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "levels/guarded_pages.h"
#include "levels/levels_main.h"
#include "simd/dispatch.h"
#include "simd/layer_cases.h"

namespace {

using namespace vrqcc;
using namespace vrqcc::test;
using simd::Level;

// The vector widths, in blocks, of the active level.
std::vector<int> widths() {
    switch (simd::activeLevel()) {
    case Level::Avx512: return {1, 2, 4};
    case Level::Avx2: return {1, 2};
    case Level::Sse41: break;
    }
    return {1};
}

std::string hex(const uint8_t* p, int n) {
    static const char digits[] = "0123456789abcdef";
    std::string s;
    for (int i = 0; i < n; ++i) {
        if (i > 0 && i % 4 == 0) s += ' ';
        s += digits[p[i] >> 4];
        s += digits[p[i] & 15];
    }
    return s;
}

// ---------------------------------------------------------------------------
// Operations against their intrinsics
// ---------------------------------------------------------------------------

struct NamedCase {
    LayerCase which;
    const char* name;
};
constexpr NamedCase kCases[] = {
#define VRQCC_LAYER_CASE_NAME(name, layer, sse) {LayerCase::name, #name},
    VRQCC_LAYER_CASES(VRQCC_LAYER_CASE_NAME)
#undef VRQCC_LAYER_CASE_NAME
};

// addps and mulps with a as the first operand, whose NaN they return when
// both are NaN.
inline __m128 addps(__m128 a, __m128 b) {
    __asm__("addps %1, %0" : "+x"(a) : "xm"(b));
    return a;
}
inline __m128 mulps(__m128 a, __m128 b) {
    __asm__("mulps %1, %0" : "+x"(a) : "xm"(b));
    return a;
}

inline void put(uint8_t* out, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(out), v); }
inline void put(uint8_t* out, __m128 v) { _mm_storeu_ps(reinterpret_cast<float*>(out), v); }

// The intrinsic of a case on one block of each operand. Out of line, so that
// it runs under the control register the test loads.
[[gnu::noinline]] void intrinsicOnBlock(LayerCase which, const uint8_t* operands, int block, uint8_t* out) {
    const auto operand = [&](int i) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(operands + i * kOperandBytes + 16 * block));
    };
    const __m128i a = operand(0), b = operand(1), c = operand(2);
    const __m128 fa = _mm_castsi128_ps(a), fb = _mm_castsi128_ps(b), fc = _mm_castsi128_ps(c);
    switch (which) {
#define VRQCC_LAYER_CASE_SSE(name, layer, sse) \
    case LayerCase::name: put(out + 16 * block, sse); return;
        VRQCC_LAYER_CASES(VRQCC_LAYER_CASE_SSE)
#undef VRQCC_LAYER_CASE_SSE
    }
}

// Lanes that reach the edges of every operation: random bits; 16-bit and
// 8-bit extremes; float zeros, infinities, NaNs, denormals, halves and the
// limits of int32 conversion; moderate floats with fractions.
uint32_t edgyLane(std::mt19937_64& rng) {
    static const uint16_t k16[] = {0x0000, 0x0001, 0x7FFF, 0x8000, 0x8001, 0xFFFF, 0x00FF, 0x0080, 0xFF80, 0x7F7F};
    static const uint8_t k8[] = {0x00, 0x01, 0x7F, 0x80, 0x81, 0xFF};
    static const uint32_t kFloat[] = {
        0x00000000, 0x80000000, 0x7F800000, 0xFF800000,  // +-0, +-inf
        0x7FC00000, 0xFFC00000, 0x7F800001, 0x7FC12345,  // quiet, negative, signalling NaN, payload
        0x00000001, 0x007FFFFF, 0x80000001, 0x00800000,  // denormals, smallest normal
        0x7F7FFFFF, 0x3F800000, 0xBF800000, 0x3F000000,  // largest, 1, -1, 0.5
        0x3FC00000, 0x40200000, 0xC0200000, 0xBF000000,  // 1.5, 2.5, -2.5, -0.5
        0x4F000000, 0xCF000000, 0x4EFFFFFF, 0x4B000001,  // 2^31, -2^31, below 2^31, 2^23 + 1
    };
    switch (rng() % 6) {
    case 0:
        return static_cast<uint32_t>(k16[rng() % 10]) | static_cast<uint32_t>(k16[rng() % 10]) << 16;
    case 1: {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(k8[rng() % 6]) << (8 * i);
        return v;
    }
    case 2: return kFloat[rng() % (sizeof kFloat / sizeof kFloat[0])];
    case 3: {
        const float f = static_cast<float>(static_cast<int64_t>(rng() % 4000001) - 2000000) / static_cast<float>(1 << (rng() % 4));
        uint32_t v;
        std::memcpy(&v, &f, 4);
        return v;
    }
    default: return static_cast<uint32_t>(rng());
    }
}

void fillOperands(std::mt19937_64& rng, uint8_t* operands) {
    uint32_t lanes[kOperandsBytes / 4];
    for (uint32_t& l : lanes) l = edgyLane(rng);
    // Some equal lanes in a and b, for the compares and the NaN-free paths of min and max.
    for (int i = 0; i < kOperandBytes / 4; ++i)
        if (rng() % 8 == 0) lanes[kOperandBytes / 4 + i] = lanes[i];
    std::memcpy(operands, lanes, sizeof lanes);
}

// Rounding modes, and flush-to-zero with denormals-are-zero.
constexpr uint32_t kControlModes[] = {_MM_ROUND_NEAREST, _MM_ROUND_DOWN, _MM_ROUND_UP, _MM_ROUND_TOWARD_ZERO,
                                      _MM_ROUND_NEAREST | _MM_FLUSH_ZERO_ON | 0x0040 /* DAZ */};

TEST(KernelLayer, EveryOperationActsOnEachBlockAsItsSseInstruction) {
    const uint32_t entry = _mm_getcsr();
    const uint32_t base = entry & ~(_MM_ROUND_MASK | _MM_FLUSH_ZERO_MASK | 0x0040u);
    std::mt19937_64 rng(20211207);
    alignas(64) uint8_t operands[kOperandsBytes];
    int failures = 0;
    for (int trial = 0; trial < 400 && failures < 10; ++trial) {
        fillOperands(rng, operands);
        for (uint32_t mode : kControlModes) {
            for (const NamedCase& c : kCases) {
                for (int blocks : widths()) {
                    uint8_t got[64] = {}, want[64] = {};
                    _mm_setcsr(base | mode);
                    const bool ran = VRQCC_DISPATCH(layertest::runCase)(c.which, blocks, operands, got);
                    for (int k = 0; k < blocks; ++k) intrinsicOnBlock(c.which, operands, k, want);
                    _mm_setcsr(entry);
                    ASSERT_TRUE(ran) << c.name << " on " << blocks << " blocks";
                    for (int i = 0; i < 16 * blocks; ++i) {
                        if (got[i] == want[i]) continue;
                        const int k = i / 16;
                        ADD_FAILURE() << c.name << " on " << blocks << " blocks, control 0x" << std::hex
                                      << (base | mode) << std::dec << ", trial " << trial << ": byte " << i
                                      << " (block " << k << ")\n  got  " << hex(got + 16 * k, 16) << "\n  want "
                                      << hex(want + 16 * k, 16) << "\n  a    " << hex(operands + 16 * k, 16)
                                      << "\n  b    " << hex(operands + kOperandBytes + 16 * k, 16) << "\n  c    "
                                      << hex(operands + 2 * kOperandBytes + 16 * k, 16);
                        ++failures;
                        break;
                    }
                }
            }
        }
    }
}

// rcpps at every width equals the 128-bit instruction, bit for bit: the
// estimate differs between processors, and AVX-512's own vrcp14ps is a
// different (more precise) one.
TEST(KernelLayer, ReciprocalEstimateIsRcppsAtEveryWidth) {
    constexpr int kCount = 1 << 20;
    std::vector<uint32_t> bits(kCount);
    std::mt19937_64 rng(1207);
    int n = 0;
    // Every exponent and sign with the extreme and middle mantissas, then
    // the special values, then random patterns.
    for (uint32_t sign : {0u, 0x80000000u})
        for (uint32_t e = 0; e < 256; ++e)
            for (uint32_t m : {0u, 1u, 0x400000u, 0x7FFFFFu, 0x2AAAAAu, 0x555555u, 0x123456u, 0x7FFFFEu})
                bits[n++] = sign | e << 23 | m;
    while (n < kCount) bits[n++] = static_cast<uint32_t>(rng());
    std::vector<float> in(kCount), want(kCount), got(kCount);
    std::memcpy(in.data(), bits.data(), 4 * static_cast<size_t>(kCount));
    for (int i = 0; i < kCount; i += 4) _mm_storeu_ps(&want[i], _mm_rcp_ps(_mm_loadu_ps(&in[i])));
    for (int blocks : widths()) {
        std::fill(got.begin(), got.end(), 0.0f);
        ASSERT_TRUE(VRQCC_DISPATCH(layertest::reciprocal)(blocks, in.data(), got.data(), kCount));
        for (int i = 0; i < kCount; ++i) {
            if (std::memcmp(&got[i], &want[i], 4) == 0) continue;
            uint32_t g, w;
            std::memcpy(&g, &got[i], 4);
            std::memcpy(&w, &want[i], 4);
            FAIL() << blocks << " blocks: rcp of 0x" << std::hex << bits[i] << " is 0x" << g << ", rcpps gives 0x"
                   << w;
        }
    }
}

TEST(KernelLayer, ConstructionFillsEveryBlock) {
    using Block = std::array<int8_t, 16>;
    Block blocks16[4];
    for (int k = 0; k < 4; ++k)
        for (int j = 0; j < 16; ++j) blocks16[k][j] = static_cast<int8_t>(0x80 + 16 * k + j);
    const int32_t values[] = {0, 1, -1, 0x7F, 0x80, 0x7FFF, 0x8000, 0x12345678, INT32_MIN};
    const float floats[] = {0.0f, -0.0f, 1.5f, -3.25e-40f, __builtin_inff(), __builtin_nanf("")};
    for (int blocks : widths()) {
        for (int32_t v : values) {
            for (float f : floats) {
                uint8_t got[static_cast<int>(Constructed::Count) * kOperandBytes] = {};
                ASSERT_TRUE(VRQCC_DISPATCH(layertest::constructCase)(blocks, v, f, blocks16, got));
                const auto slot = [&](Constructed c) { return got + static_cast<int>(c) * kOperandBytes; };
                const uint32_t u = static_cast<uint32_t>(v);
                uint32_t fbits;
                std::memcpy(&fbits, &f, 4);
                for (int i = 0; i < 16 * blocks; ++i) {
                    const int k = i / 16, j = i % 16, shift = 8 * (i % 4);
                    SCOPED_TRACE(::testing::Message() << blocks << " blocks, value " << v << ", float " << f << ", byte " << i);
                    ASSERT_EQ(slot(Constructed::Zero)[i], 0);
                    ASSERT_EQ(slot(Constructed::Set8)[i], u & 0xFF);
                    ASSERT_EQ(slot(Constructed::Set16)[i], (u >> (8 * (i % 2))) & 0xFF);
                    ASSERT_EQ(slot(Constructed::Set32)[i], (u >> shift) & 0xFF);
                    ASSERT_EQ(slot(Constructed::Setf)[i], (fbits >> shift) & 0xFF);
                    ASSERT_EQ(slot(Constructed::Broadcast)[i], static_cast<uint8_t>(blocks16[0][j]));
                    ASSERT_EQ(slot(Constructed::PerBlock)[i], static_cast<uint8_t>(blocks16[k][j]));
                }
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Memory operations
// ---------------------------------------------------------------------------

const char* memoryOpName(MemoryOp op) {
    switch (op) {
    case MemoryOp::Blocks: return "Blocks";
    case MemoryOp::Blocks64: return "Blocks64";
    case MemoryOp::BlocksHigh64: return "BlocksHigh64";
    case MemoryOp::Blocks32: return "Blocks32";
    case MemoryOp::Blocks16: return "Blocks16";
    case MemoryOp::Masked: return "Masked";
    }
    return "?";
}

// The bytes at p + k * stride + j that an operation reads or writes, as a
// set of j; and the vector byte that memory byte j of block k holds.
uint16_t namedBytes(MemoryOp op, uint16_t mask) {
    switch (op) {
    case MemoryOp::Blocks: return 0xFFFF;
    case MemoryOp::Blocks64:
    case MemoryOp::BlocksHigh64: return 0x00FF;
    case MemoryOp::Blocks32: return 0x000F;
    case MemoryOp::Blocks16: return 0x0003;
    case MemoryOp::Masked: return mask;
    }
    return 0;
}
int vectorByte(MemoryOp op, int k, int j) { return 16 * k + j + (op == MemoryOp::BlocksHigh64 ? 8 : 0); }

// Where the named bytes go: all blocks in one page, the lowest named byte
// against the page's start or the highest against its end; or each block in
// a page of its own, its named bytes against the start or the end.
enum class Placement { OnePageStart, OnePageEnd, PagePerBlockStart, PagePerBlockEnd };

struct MemoryCase {
    MemoryOp op;
    int blocks;
    ptrdiff_t stride;  // ignored for a page per block: two pages, up or down
    bool down;         // page per block: block 0 in the highest page
    uint16_t mask;
    Placement placement;
};

std::string describe(const MemoryCase& m, bool isLoad) {
    static const char* placements[] = {"one page, at its start", "one page, at its end", "a page a block, at its start",
                                       "a page a block, at its end"};
    return std::string(isLoad ? "load" : "store") + memoryOpName(m.op) + " on " + std::to_string(m.blocks) +
           " blocks, stride " + std::to_string(m.stride) + (m.down ? " down" : "") + ", mask " +
           hex(reinterpret_cast<const uint8_t*>(&m.mask), 2) + ", " + placements[static_cast<int>(m.placement)];
}

// Runs one load or store in guarded pages whose other bytes hold seeded
// random bytes, and checks the bytes the operation moved, that memory
// outside the named bytes is unchanged, and (by the guards) that nothing
// past the first and last named byte of a page was touched.
void checkMemoryCase(const MemoryCase& m, bool isLoad, std::mt19937_64& rng) {
    const uint16_t named = namedBytes(m.op, m.mask);
    const int first = named ? __builtin_ctz(named) : 0, last = named ? 31 - __builtin_clz(named) : 0;
    const bool perBlock = m.placement == Placement::PagePerBlockStart || m.placement == Placement::PagePerBlockEnd;
    const bool atEnd = m.placement == Placement::OnePageEnd || m.placement == Placement::PagePerBlockEnd;
    const size_t page = GuardedPages::pageSize();
    GuardedPages pages(perBlock ? m.blocks : 1);

    uint8_t* p;
    ptrdiff_t stride;
    if (perBlock) {
        stride = (m.down ? -2 : 2) * static_cast<ptrdiff_t>(page);
        const int page0 = m.down ? m.blocks - 1 : 0;
        p = atEnd ? pages.page(page0) + page - 1 - last : pages.page(page0) - first;
    } else {
        stride = m.stride;
        ptrdiff_t lo = first, hi = last;  // offsets of the lowest and highest named byte from p
        for (int k = 1; k < m.blocks; ++k) {
            lo = std::min(lo, k * stride + first);
            hi = std::max(hi, k * stride + last);
        }
        p = atEnd ? pages.page(0) + page - 1 - hi : pages.page(0) - lo;
    }

    std::vector<uint8_t> before(page * pages.count());
    for (uint8_t& b : before) b = static_cast<uint8_t>(rng());
    for (int i = 0; i < pages.count(); ++i) std::memcpy(pages.page(i), before.data() + i * page, page);
    std::vector<uint8_t> expected = before;
    const auto where = [&](int k, int j) -> uint8_t& {  // the model's byte for p + k * stride + j
        const uint8_t* at = p + k * stride + j;
        for (int i = 0; i < pages.count(); ++i)
            if (at >= pages.page(i) && at < pages.page(i) + page) return expected[i * page + (at - pages.page(i))];
        ADD_FAILURE() << "named byte outside the pages";
        return expected[0];
    };

    alignas(64) uint8_t vector[64];
    for (uint8_t& b : vector) b = static_cast<uint8_t>(rng());
    uint8_t want[64] = {};
    bool ran;
    if (isLoad) {
        for (int k = 0; k < m.blocks; ++k)
            for (int j = 0; j < 16; ++j)
                if (named >> j & 1) want[vectorByte(m.op, k, j)] = where(k, j);
        uint8_t got[64] = {};
        ran = VRQCC_DISPATCH(layertest::loadCase)(m.op, m.blocks, p, stride, got);
        ASSERT_TRUE(ran) << describe(m, isLoad);
        for (int i = 0; i < 16 * m.blocks; ++i)
            ASSERT_EQ(got[i], want[i]) << describe(m, isLoad) << ": vector byte " << i;
    } else {
        for (int k = 0; k < m.blocks; ++k)
            for (int j = 0; j < 16; ++j)
                if (named >> j & 1) where(k, j) = vector[vectorByte(m.op, k, j)];
        ran = VRQCC_DISPATCH(layertest::storeCase)(m.op, m.blocks, p, stride, vector, m.mask);
        ASSERT_TRUE(ran) << describe(m, isLoad);
    }
    for (int i = 0; i < pages.count(); ++i)
        for (size_t j = 0; j < page; ++j)
            ASSERT_EQ(pages.page(i)[j], expected[i * page + j])
                << describe(m, isLoad) << ": page " << i << " byte " << j;
}

constexpr Placement kPlacements[] = {Placement::OnePageStart, Placement::OnePageEnd, Placement::PagePerBlockStart,
                                     Placement::PagePerBlockEnd};

// Strides that overlap blocks (loads only), keep them apart, or run downward.
constexpr ptrdiff_t kLoadStrides[] = {16, 0, 1, 8, 17, 24, 32, 48, 100, -16, -17, -40};
constexpr ptrdiff_t kStoreStrides[] = {16, 17, 24, 32, 48, 100, -16, -17, -40};

TEST(KernelLayer, BlockLoadsReadExactlyTheirBytes) {
    std::mt19937_64 rng(42);
    for (MemoryOp op : {MemoryOp::Blocks, MemoryOp::Blocks64, MemoryOp::Blocks32})
        for (int blocks : widths())
            for (Placement pl : kPlacements)
                for (ptrdiff_t stride : kLoadStrides)
                    for (bool down : {false, true}) {
                        checkMemoryCase({op, blocks, stride, down, 0, pl}, true, rng);
                        if (HasFatalFailure()) return;
                    }
}

TEST(KernelLayer, BlockStoresWriteExactlyTheirBytes) {
    std::mt19937_64 rng(43);
    for (MemoryOp op : {MemoryOp::Blocks, MemoryOp::Blocks64, MemoryOp::BlocksHigh64, MemoryOp::Blocks32,
                        MemoryOp::Blocks16})
        for (int blocks : widths())
            for (Placement pl : kPlacements)
                for (ptrdiff_t stride : kStoreStrides)
                    for (bool down : {false, true}) {
                        checkMemoryCase({op, blocks, stride, down, 0, pl}, false, rng);
                        if (HasFatalFailure()) return;
                    }
}

// The four-vector store: block k of the four vectors in turn as the 64 bytes
// at p + 64 k, with the step's first byte at a page's start or its last at a
// page's end, and nothing else in the page written.
TEST(KernelLayer, FourVectorStoresWriteWholeStepsInOrder) {
    std::mt19937_64 rng(45);
    const size_t page = GuardedPages::pageSize();
    for (int blocks : widths())
        for (bool atEnd : {false, true}) {
            SCOPED_TRACE(std::to_string(blocks) + " blocks, " + (atEnd ? "against the page's end" : "at its start"));
            GuardedPages pages(1);
            const size_t bytes = 64 * static_cast<size_t>(blocks);
            uint8_t* p = atEnd ? pages.endOfPage(0, bytes) : pages.page(0);
            std::vector<uint8_t> before(page), in(256);
            for (uint8_t& b : before) b = static_cast<uint8_t>(rng());
            for (uint8_t& b : in) b = static_cast<uint8_t>(rng());
            std::memcpy(pages.page(0), before.data(), page);
            std::vector<uint8_t> expected = before;
            const size_t at = static_cast<size_t>(p - pages.page(0));
            for (int k = 0; k < blocks; ++k)
                for (int i = 0; i < 4; ++i)
                    std::memcpy(&expected[at + 64 * k + 16 * i], &in[64 * i + 16 * k], 16);
            ASSERT_TRUE(VRQCC_DISPATCH(layertest::store4Case)(blocks, p, in.data()));
            for (size_t j = 0; j < page; ++j) ASSERT_EQ(pages.page(0)[j], expected[j]) << "byte " << j;
        }
}

// The masked store, AVX-512 only: with the mask's last byte clear against a
// guard page, it writes three of every four bytes without touching the fourth.
TEST(KernelLayer, MaskedStoresWriteOnlyTheBytesTheirMaskNames) {
    if (simd::activeLevel() != Level::Avx512) {
        uint8_t vector[64] = {}, dst[64] = {};
        EXPECT_FALSE(VRQCC_DISPATCH(layertest::storeCase)(MemoryOp::Masked, 1, dst, 16, vector, 0xFFFF))
            << "only the AVX-512 level has masked stores";
        return;
    }
    std::mt19937_64 rng(44);
    for (uint16_t mask : {0x7777, 0x7FFF, 0xFFFE, 0xFFFF, 0x0001, 0x8000, 0x0000, 0x5A5A, 0x0FF0})
        for (int blocks : widths())
            for (Placement pl : kPlacements)
                for (ptrdiff_t stride : kStoreStrides)
                    for (bool down : {false, true}) {
                        checkMemoryCase({MemoryOp::Masked, blocks, stride, down, mask, pl}, false, rng);
                        if (HasFatalFailure()) return;
                    }
}

// ---------------------------------------------------------------------------
// Dispatch of a level's entry points
// ---------------------------------------------------------------------------

TEST(LevelDispatch, PicksTheActiveLevelsBuild) {
    const int active = static_cast<int>(simd::activeLevel());
    EXPECT_EQ(VRQCC_DISPATCH(layertest::level)(), active);
    EXPECT_EQ(VRQCC_DISPATCH(layertest::tagged<1, 2>)(), 120 + active);
    if (const auto forced = forcedTestLevel()) {
        EXPECT_EQ(active, static_cast<int>(*forced));
    }

    const RestoreTestLevel restore;
    const simd::Identification id = simd::identifyProcessor();
    for (Level l : {Level::Sse41, Level::Avx2, Level::Avx512}) {
        if (!simd::supports(id, l)) continue;
        ASSERT_TRUE(simd::forceLevel(l));
        EXPECT_EQ(VRQCC_DISPATCH(layertest::level)(), static_cast<int>(l)) << simd::levelName(l);
        EXPECT_EQ(VRQCC_DISPATCH(layertest::tagged<1, 2>)(), 120 + static_cast<int>(l)) << simd::levelName(l);
    }
}

}  // namespace
#endif
