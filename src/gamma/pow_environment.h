// The floating-point environment of the power function's routines.
//
// Every routine that computes brackets its work, after its argument checks:
// on entry it masks all six x87 exceptions when they are not all masked
// (clearing pending ones first, keeping precision and rounding control), and
// loads the SSE control register with every exception masked, rounding to
// nearest even and neither denormals-are-zero nor flush-to-zero when its
// bits 6 to 15 differ from 0x1F80 (keeping the flags and the bits above). On
// exit it clears pending x87 exceptions and loads back a control word it
// changed; an SSE register it changed is loaded back whole, flags included,
// so the flags the work raised are gone; an unchanged one loses its invalid,
// denormal, divide-by-zero, overflow and underflow flags and keeps its
// inexact flag. The routines report element faults by their warnings only.
//
// No arithmetic of the routines uses the x87 unit; its state is saved and
// masked all the same, so that a caller's unmasked x87 exceptions stay as
// they were and never fire inside.
#pragma once

#include <cstdint>

namespace vrqcc::gamma {

struct PowFloatEnvironment {
    uint16_t x87Control = 0;
    uint32_t sseControl = 0;
    bool x87Changed = false;
    bool sseChanged = false;
};

inline constexpr uint16_t kX87ExceptionMasks = 0x003F;
inline constexpr uint32_t kSseControlBits = 0xFFC0;   // DAZ, masks, rounding, FTZ
inline constexpr uint32_t kSseRequired = 0x1F80;      // all masked, nearest, no DAZ, no FTZ
inline constexpr uint32_t kSseKeptBits = 0xFFFF003F;  // flags and the bits above 15
inline constexpr uint32_t kSseFaultFlags = 0x1F;      // invalid, denormal, divide, overflow, underflow

// Out of line, so that no arithmetic of a routine moves across them.
PowFloatEnvironment enterPowEnvironment();
void leavePowEnvironment(const PowFloatEnvironment& saved);

}  // namespace vrqcc::gamma
