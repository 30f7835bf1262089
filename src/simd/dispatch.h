// Which build of the vector kernels runs: the decision from the processor's
// identification and the operating system's register state, made once per
// process on first use, and the per-call pick of a kernel.
//
// Baseline code: nothing here needs more than SSE4.2. A *_simd.cpp does not
// include this header (its inline functions would be compiled at that
// file's level); it declares its kernels with simd/levels.h.
#pragma once

#include <cstdint>

#include "simd/levels.h"

namespace vrqcc::simd {

// ---------------------------------------------------------------------------
// The decision, a pure function of the identification values
// ---------------------------------------------------------------------------

// A set of levels, bit (level - 1) for each.
using LevelSet = uint32_t;
constexpr LevelSet levelBit(Level l) { return LevelSet{1} << (static_cast<int>(l) - 1); }
inline constexpr LevelSet kAllLevels = levelBit(Level::Sse41) | levelBit(Level::Avx2) | levelBit(Level::Avx512);

// The levels the library chooses from by itself: the baseline, and AVX2 and
// AVX-512 unless the build options VRQCC_DISPATCH_AVX2 and
// VRQCC_DISPATCH_AVX512 leave them out. A level left out is still built and
// can be forced.
LevelSet defaultLevels();

// What the decision reads. Leaf 7's EBX counts only when maxLeaf >= 7, and
// XCR0 only when OSXSAVE (leaf 1 ECX bit 27) is set; the identification
// routine leaves each 0 when it does not read it.
struct Identification {
    uint32_t maxLeaf = 0;   // leaf 0 EAX: the highest standard leaf
    uint32_t leaf1Ecx = 0;  // leaf 1 ECX
    uint32_t leaf7Ebx = 0;  // leaf 7 sub-leaf 0 EBX
    uint64_t xcr0 = 0;      // XGETBV(0): the register state the operating system saves
};

namespace cpuid {
// Leaf 1 ECX.
inline constexpr uint32_t kSse41 = 1u << 19, kSse42 = 1u << 20, kOsxsave = 1u << 27, kAvx = 1u << 28;
// Leaf 7 sub-leaf 0 EBX.
inline constexpr uint32_t kAvx2 = 1u << 5, kAvx512F = 1u << 16, kAvx512Dq = 1u << 17, kAvx512Bw = 1u << 30,
                          kAvx512Vl = 1u << 31;
// XCR0: SSE (XMM) and AVX (upper YMM) state; AVX-512 opmask, upper ZMM0-15 and ZMM16-31 state.
inline constexpr uint64_t kXcr0Xmm = 1u << 1, kXcr0Ymm = 1u << 2, kXcr0Opmask = 1u << 5, kXcr0ZmmHi256 = 1u << 6,
                          kXcr0Hi16Zmm = 1u << 7;
}  // namespace cpuid

// Whether the processor has the instructions of a level and the operating
// system saves the registers they use. The baseline always counts as
// supported: the library requires SSE4.2.
constexpr bool supports(const Identification& id, Level level) {
    using namespace cpuid;
    const uint32_t leaf7 = id.maxLeaf >= 7 ? id.leaf7Ebx : 0;
    const uint64_t xcr0 = (id.leaf1Ecx & kOsxsave) ? id.xcr0 : 0;
    constexpr uint32_t avxEcx = kSse41 | kSse42 | kAvx;
    constexpr uint64_t avxState = kXcr0Xmm | kXcr0Ymm;
    const bool avx2 = (id.leaf1Ecx & avxEcx) == avxEcx && (leaf7 & kAvx2) && (xcr0 & avxState) == avxState;
    constexpr uint32_t avx512Ebx = kAvx512F | kAvx512Dq | kAvx512Bw | kAvx512Vl;
    constexpr uint64_t avx512State = kXcr0Opmask | kXcr0ZmmHi256 | kXcr0Hi16Zmm;
    switch (level) {
        case Level::Sse41:
            return true;
        case Level::Avx2:
            return avx2;
        case Level::Avx512:
            return avx2 && (leaf7 & avx512Ebx) == avx512Ebx && (xcr0 & avx512State) == avx512State;
    }
    return false;
}

// The widest level in `allowed` that the processor and the operating system
// support; the baseline when there is none.
constexpr Level chooseLevel(const Identification& id, LevelSet allowed) {
    constexpr Level widestFirst[] = {Level::Avx512, Level::Avx2};
    for (Level l : widestFirst)
        if ((allowed & levelBit(l)) && supports(id, l)) return l;
    return Level::Sse41;
}

// This processor's identification: CPUID leaves 0, 1 and 7, and XGETBV.
Identification identifyProcessor();

// ---------------------------------------------------------------------------
// The active level
// ---------------------------------------------------------------------------

// The level the kernels run at: chooseLevel(identifyProcessor(),
// defaultLevels()), decided on the first call and kept, unless a level is
// forced. Any thread may call it.
Level activeLevel();

// For tests and the benchmark, never the library itself: run at `level` from
// now on, or refuse (false) when this processor cannot. clearForcedLevel
// returns to the default decision. Not for use while another thread runs
// kernels.
bool forceLevel(Level level);
void clearForcedLevel();

// "sse41", "avx2", "avx512".
const char* levelName(Level level);

// One of three same-typed addresses by the active level.
template <class F>
F pick(F sse41, F avx2, F avx512) {
    switch (activeLevel()) {
        case Level::Avx512:
            return avx512;
        case Level::Avx2:
            return avx2;
        case Level::Sse41:
            break;
    }
    return sse41;
}

}  // namespace vrqcc::simd

// The address of the active level's build of a kernel declared with
// VRQCC_DECLARE_IN_EVERY_LEVEL, named as from inside a level namespace:
//   VRQCC_DISPATCH(yuv444::kernelD)(src, dst, n);
//   VRQCC_DISPATCH(kernel<kFormA, PlanarSrc, PackedDst>)(src, dst, n);
#define VRQCC_DISPATCH(...) \
    (::vrqcc::simd::pick(&::vrqcc::sse41::__VA_ARGS__, &::vrqcc::avx2::__VA_ARGS__, &::vrqcc::avx512::__VA_ARGS__))

// The kernel a driver is handed: the active level's build, or nullptr in a
// build without vector kernels (VRQCC_SIMD off), whose drivers then run the
// scalar emulation of the kernel's lanes.
#if VRQCC_SIMD
#define VRQCC_KERNEL(...) VRQCC_DISPATCH(__VA_ARGS__)
#else
#define VRQCC_KERNEL(...) nullptr
#endif
