// The main of the test programs that run kernels: runs every test at the
// processor level VRQCC_TEST_LEVEL names (sse41, avx2, avx512; unset or
// "default": the library's own choice), and skips the whole program, with
// one line naming the level, when this processor lacks that level.
#include "levels/levels_main.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace vrqcc::test {
namespace {

std::optional<simd::Level> gForced;

}  // namespace

std::optional<simd::Level> forcedTestLevel() { return gForced; }

RestoreTestLevel::~RestoreTestLevel() {
    if (gForced) {
        simd::forceLevel(*gForced);
    } else {
        simd::clearForcedLevel();
    }
}

}  // namespace vrqcc::test

int main(int argc, char** argv) {
    using vrqcc::simd::Level;
    testing::InitGoogleTest(&argc, argv);
    const char* name = std::getenv("VRQCC_TEST_LEVEL");
    if (name && *name && std::strcmp(name, "default") != 0) {
        std::optional<Level> level;
        for (Level l : {Level::Sse41, Level::Avx2, Level::Avx512})
            if (std::strcmp(name, vrqcc::simd::levelName(l)) == 0) level = l;
        if (!level) {
            std::fprintf(stderr, "VRQCC_TEST_LEVEL=%s names no level (sse41, avx2, avx512, default)\n", name);
            return 2;
        }
        if (!vrqcc::simd::forceLevel(*level)) {
            std::printf("skipped: this processor lacks the %s level\n", name);
            return vrqcc::test::kSkipReturnCode;
        }
        vrqcc::test::gForced = level;
    }
    return RUN_ALL_TESTS();
}
