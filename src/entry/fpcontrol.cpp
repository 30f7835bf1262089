// Control of the SSE rounding mode.
//
// The register is read and loaded with the compiler's stmxcsr and ldmxcsr
// builtins rather than through the vector intrinsics: this is processor
// state, not a vector kernel, and every build needs it (the scalar
// arithmetic of an x86-64 build runs on the SSE unit and follows the same
// register, so the builds without vector kernels depend on it just as much).
#include "entry/fpcontrol.h"

namespace vrqcc {

uint32_t SetSseRoundingMode(uint32_t roundingBits) {
    const uint32_t previous = __builtin_ia32_stmxcsr();
    if ((previous & kSseRoundingMask) != roundingBits)
        __builtin_ia32_ldmxcsr((previous & ~kSseRoundingMask) | roundingBits);
    return previous;
}

void RestoreSseControl(uint32_t value) { __builtin_ia32_ldmxcsr(value); }

}  // namespace vrqcc
