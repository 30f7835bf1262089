// Prints which processor levels this machine has, which the library would
// choose by itself, and at which levels the level-forced tests run or are
// skipped; CTest runs it (label "levels") so that CI logs show it.
#include <cstdio>

#include "entry/conventions.h"
#include "simd/dispatch.h"

int main() {
    using namespace vrqcc::simd;
    const Identification id = identifyProcessor();
    const Level levels[] = {Level::Sse41, Level::Avx2, Level::Avx512};
    std::printf("processor levels:");
    for (Level l : levels) std::printf(" %s %s", levelName(l), supports(id, l) ? "yes" : "no");
    std::printf("\n");
    if (!vrqcc::kSimd) {
        std::printf("vector kernels not built (VRQCC_SIMD=OFF): every test program runs once, on the scalar "
                    "emulations\n");
        return 0;
    }
    std::printf("chosen by default: %s (allowed by the build:", levelName(chooseLevel(id, defaultLevels())));
    for (Level l : levels)
        if (defaultLevels() & levelBit(l)) std::printf(" %s", levelName(l));
    std::printf(")\n");
    std::printf("level-forced tests run at:");
    for (Level l : levels)
        if (supports(id, l)) std::printf(" %s", levelName(l));
    std::printf("; skipped at:");
    int skipped = 0;
    for (Level l : levels)
        if (!supports(id, l)) std::printf(" %s", levelName(l)), ++skipped;
    std::printf("%s\n", skipped ? "" : " none");
    return 0;
}
