// The processor level a test program runs at, as the test harness chose it.
//
// Every test program but those of tests/entry/ is registered once per level
// (TEST_PREFIX "<level>/<dir>/") with VRQCC_TEST_LEVEL naming the level;
// levels_main.cpp forces it before any test runs, or exits with
// kSkipReturnCode when this processor lacks it.
#pragma once

#include <optional>

#include "simd/dispatch.h"

namespace vrqcc::test {

// The exit code of a program whose level this processor lacks (CTest's
// SKIP_RETURN_CODE).
inline constexpr int kSkipReturnCode = 77;

// The level VRQCC_TEST_LEVEL forces; none when it is unset or "default".
std::optional<simd::Level> forcedTestLevel();

// Puts back the level of the run (forced, or the default decision) when it
// goes out of scope, for tests that force levels themselves.
class RestoreTestLevel {
public:
    RestoreTestLevel() = default;
    ~RestoreTestLevel();
    RestoreTestLevel(const RestoreTestLevel&) = delete;
    RestoreTestLevel& operator=(const RestoreTestLevel&) = delete;
};

}  // namespace vrqcc::test
