// Fixed-size moves of a few bytes at any alignment, for the heads and tails
// of the copies and fills. Each reads its whole piece before it writes, so a
// range copied onto itself stays unchanged.
#pragma once

#include <cstdint>
#include <cstring>

namespace vrqcc {

template <int N>
inline void moveBytes(uint8_t* d, const uint8_t* s) {
    uint8_t t[N];
    std::memcpy(t, s, N);
    std::memcpy(d, t, N);
}

// The first N bytes of `pattern` stored at d.
template <int N>
inline void storeBytes(uint8_t* d, const void* pattern) {
    std::memcpy(d, pattern, N);
}

inline uintptr_t addressOf(const void* p) { return reinterpret_cast<uintptr_t>(p); }

}  // namespace vrqcc
