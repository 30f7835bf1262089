// Control of the SSE rounding mode.
//
// The SSE control/status register (32 bits) holds the exception flags (bits
// 0..5), denormals-are-zero (bit 6), the exception masks (bits 7..12), the
// rounding control (bits 13 and 14) and flush-to-zero (bit 15). Its default
// is 0x1F80: every exception masked, round to nearest, no flags.
//
// The register belongs to the calling thread. A caller that changes the mode
// around arithmetic must keep the arithmetic between the two calls (the
// compiler assumes a fixed rounding mode when it moves code).
#pragma once

#include <cstdint>

namespace vrqcc {

// The rounding-control field and its four values, in place.
inline constexpr uint32_t kSseRoundingMask = 0x6000u;
inline constexpr uint32_t kSseRoundNearest = 0x0000u;  // ties to even
inline constexpr uint32_t kSseRoundDown = 0x2000u;
inline constexpr uint32_t kSseRoundUp = 0x4000u;
inline constexpr uint32_t kSseRoundTowardZero = 0x6000u;
inline constexpr uint32_t kSseControlDefault = 0x1F80u;

// Reads the register; when its rounding field differs from roundingBits
// (one of the four values above), loads it with that field replaced and
// every other bit kept. Returns the register as it was, in every case.
uint32_t SetSseRoundingMode(uint32_t roundingBits);

// Loads the whole register (control fields and status flags) from value.
void RestoreSseControl(uint32_t value);

}  // namespace vrqcc
