// The shared byte clamp table of the 8-bit luma-chroma kernels.
#pragma once

#include <array>
#include <cstdint>

namespace vrqcc {

// 840 bytes: 210 zeros, the values 0..255, then 374 bytes of 255.
inline constexpr int kClampTableBytes = 840;
inline constexpr int kClampTableOrigin = 210;

constexpr std::array<uint8_t, kClampTableBytes> makeClampTable() {
    std::array<uint8_t, kClampTableBytes> t{};
    for (int i = 0; i < kClampTableBytes; ++i) {
        const int v = i - kClampTableOrigin;
        t[i] = static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
    }
    return t;
}

inline constexpr std::array<uint8_t, kClampTableBytes> kClampTableStorage = makeClampTable();

// Read through element 0, so that ClampTable8u[i] for i in -210..629 is i held
// to 0..255. Kernels whose sums can leave that range saturate by comparison
// (sat8) instead; nothing may index the table outside it.
inline constexpr const uint8_t* ClampTable8u = kClampTableStorage.data() + kClampTableOrigin;
inline constexpr int kClampTableMin = -kClampTableOrigin;
inline constexpr int kClampTableMax = kClampTableBytes - kClampTableOrigin - 1;

// Byte saturation through the table; i must lie in kClampTableMin..kClampTableMax.
constexpr uint8_t clampTable8u(int i) { return ClampTable8u[i]; }

// Byte saturation by comparison, for any int.
constexpr uint8_t sat8(int v) { return static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v); }

}  // namespace vrqcc
