// The processor's identification and the active level.
#include "simd/dispatch.h"

#include <cpuid.h>

#include <atomic>

#if !defined(VRQCC_DISPATCH_AVX2) || !defined(VRQCC_DISPATCH_AVX512)
#error "the build passes the options VRQCC_DISPATCH_AVX2 and VRQCC_DISPATCH_AVX512 to this file"
#endif

namespace vrqcc::simd {
namespace {

// The active level as an int; 0 until the first call decides it. A race
// between two first calls is benign: both store the same decision.
constinit std::atomic<int> gLevel{0};

// XGETBV with ECX = 0, as inline assembly: the baseline objects are built
// without the XSAVE extension that its intrinsic requires. Only executed
// when OSXSAVE is set, which makes the instruction available.
uint64_t readXcr0() {
    uint32_t lo = 0, hi = 0;
    __asm__ volatile("xgetbv" : "=a"(lo), "=d"(hi) : "c"(0));
    return static_cast<uint64_t>(hi) << 32 | lo;
}

}  // namespace

LevelSet defaultLevels() {
    return levelBit(Level::Sse41) | (VRQCC_DISPATCH_AVX2 ? levelBit(Level::Avx2) : 0) |
           (VRQCC_DISPATCH_AVX512 ? levelBit(Level::Avx512) : 0);
}

Identification identifyProcessor() {
    Identification id;
    uint32_t eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (!__get_cpuid(0, &eax, &ebx, &ecx, &edx)) return id;
    id.maxLeaf = eax;
    if (id.maxLeaf >= 1 && __get_cpuid(1, &eax, &ebx, &ecx, &edx)) id.leaf1Ecx = ecx;
    if (id.maxLeaf >= 7 && __get_cpuid_count(7, 0, &eax, &ebx, &ecx, &edx)) id.leaf7Ebx = ebx;
    if (id.leaf1Ecx & cpuid::kOsxsave) id.xcr0 = readXcr0();
    return id;
}

Level activeLevel() {
    int level = gLevel.load(std::memory_order_relaxed);
    if (level == 0) {
        level = static_cast<int>(chooseLevel(identifyProcessor(), defaultLevels()));
        gLevel.store(level, std::memory_order_relaxed);
    }
    return static_cast<Level>(level);
}

bool forceLevel(Level level) {
    if (!supports(identifyProcessor(), level)) return false;
    gLevel.store(static_cast<int>(level), std::memory_order_relaxed);
    return true;
}

void clearForcedLevel() { gLevel.store(0, std::memory_order_relaxed); }

const char* levelName(Level level) {
    switch (level) {
    case Level::Sse41: return "sse41";
    case Level::Avx2: return "avx2";
    case Level::Avx512: return "avx512";
    }
    return "unknown";
}

}  // namespace vrqcc::simd
