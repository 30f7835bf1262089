// The 32f add and subtract constant: checks, the zero-constant copy and the
// loop structure; the eight-element steps in arith32f_sse41.cpp (the scalar
// loop when VRQCC_SIMD is off, same results).
#include "entry/arith32f.h"

#include <bit>
#include <cstring>

#include "entry/arith32f_kernels.h"
#include "entry/byte_moves.h"
#include "entry/conventions.h"
#include "entry/copy.h"

namespace vrqcc {
namespace {

// Below this count the elements are done one by one.
constexpr int64_t kVectorMin = 11;

template <bool Subtract>
inline void elements(const uint8_t* s, float value, uint8_t* d, int64_t n) {
    for (int64_t i = 0; i < n; ++i) {
        float a;
        std::memcpy(&a, s + 4 * i, 4);
        const float r = Subtract ? a - value : a + value;
        std::memcpy(d + 4 * i, &r, 4);
    }
}

// Counts below 11, or a dst off a 4-byte boundary: element by element.
// Otherwise the first 0 to 3 elements singly up to dst's next 16-byte
// boundary, then eight elements a step, then the last 0 to 7 singly. Every
// element gets the same single-precision operation on every path.
template <bool Subtract>
void run(const float* src, uint32_t valueBits, float* dst, int32_t count) {
    const float value = std::bit_cast<float>(valueBits);
    const auto* s = reinterpret_cast<const uint8_t*>(src);
    auto* d = reinterpret_cast<uint8_t*>(dst);
    int64_t n = count;
    if (n < kVectorMin || (addressOf(d) & 3) != 0) {
        elements<Subtract>(s, value, d, n);
        return;
    }
    const int64_t head = static_cast<int64_t>((16 - (addressOf(d) & 15)) & 15) / 4;
    elements<Subtract>(s, value, d, head);
    s += 4 * head, d += 4 * head, n -= head;
    const int64_t body = n & ~int64_t{7};
    if constexpr (kSimd) {
        if (Subtract)
            vec::subtractConst32f(s, value, d, body);
        else
            vec::addConst32f(s, value, d, body);
    } else {
        elements<Subtract>(s, value, d, body);
    }
    elements<Subtract>(s + 4 * body, value, d + 4 * body, n - body);
}

}  // namespace

void AddConstKernel32f(const float* src, uint32_t valueBits, float* dst, int32_t n) {
    run<false>(src, valueBits, dst, n);
}

void SubtractConstKernel32f(const float* src, uint32_t valueBits, float* dst, int32_t n) {
    run<true>(src, valueBits, dst, n);
}

StatusCode AddConst32f(const float* src, float value, float* dst, int32_t n) {
    if (!src || !dst) return NullPointer;
    if (n < 1) return BadSize;
    if (value == 0.0f) return CopyLarge32f(src, dst, n);
    AddConstKernel32f(src, std::bit_cast<uint32_t>(value), dst, n);
    return Success;
}

// The zero-constant copy goes through Copy32f, whose byte count is 64-bit:
// any positive n is copied whole.
StatusCode SubtractConst32f(const float* src, float value, float* dst, int32_t n) {
    if (!src || !dst) return NullPointer;
    if (n < 1) return BadSize;
    if (value == 0.0f) return Copy32f(src, dst, n);
    SubtractConstKernel32f(src, std::bit_cast<uint32_t>(value), dst, n);
    return Success;
}

}  // namespace vrqcc
