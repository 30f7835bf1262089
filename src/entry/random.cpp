// Uniform random generator: initialisation and fills.
//
// One step of the generator (all words unsigned 32-bit, modulo 2^32):
//
//   x = x * 69069 + 1013904243                 congruential word
//   t = b - c + borrow                         borrow is 0 or all ones (-1)
//   if t has bit 31 set: borrow = -1, t -= 18  subtract-with-borrow, modulus 2^32 - 18
//   else:                borrow = 0
//   c = b, b = a, a = t
//   s = a + x, read as signed 32-bit
//   v = s * scale + mean                       double precision
//
// Since s runs over -2^31 .. 2^31 - 1, v runs from low to just below high.
#include "entry/random.h"

#include <cmath>

namespace vrqcc {
namespace {

constexpr uint32_t kLcgMul = 69069u;
constexpr uint32_t kLcgAdd = 1013904243u;
// Two congruential steps at once: x * 69069^2 + (69069 + 1) * 1013904243.
constexpr uint32_t kLcgMul2 = kLcgMul * kLcgMul;
constexpr uint32_t kLcgAdd2 = kLcgMul * kLcgAdd + kLcgAdd;
static_assert(kLcgMul2 == 475559465u && kLcgAdd2 == 924302730u);
static_assert(kLcgMul2 * 12345u + kLcgAdd2 == (12345u * kLcgMul + kLcgAdd) * kLcgMul + kLcgAdd);

constexpr uint32_t kInitialX = 0x436CBAE9u;
constexpr uint32_t kAllOnes = 0xFFFFFFFFu;
constexpr uint32_t kSwbModulusGap = 18u;  // 2^32 - modulus

void initWords(UniformRandomState& s, uint32_t seed) {
    s.x = kInitialX;
    s.a = seed;
    s.b = seed * kLcgMul + kLcgAdd;
    s.c = s.b * kLcgMul + kLcgAdd;
    s.borrow = kAllOnes;
}

// The subtract-with-borrow part of one step; returns the new newest word.
inline uint32_t swbStep(uint32_t& a, uint32_t& b, uint32_t& c, uint32_t& borrow) {
    uint32_t t = b - c + borrow;
    if (t & 0x80000000u) {
        borrow = kAllOnes;
        t -= kSwbModulusGap;
    } else {
        borrow = 0;
    }
    c = b;
    b = a;
    a = t;
    return t;
}

inline double mapWord(uint32_t w, double scale, double mean) {
    return static_cast<double>(static_cast<int32_t>(w)) * scale + mean;
}

// Runs n steps, handing value i to put(i, v), and stores the words back.
// Two values an iteration: the congruential words of both come straight
// from x, the second through the two-step constants.
template <class Put>
void generate(UniformRandomState& s, int32_t n, Put put) {
    uint32_t x = s.x, a = s.a, b = s.b, c = s.c, borrow = s.borrow;
    const double scale = s.scale, mean = s.mean;
    int32_t i = 0;
    for (; n - i >= 2; i += 2) {
        const uint32_t x1 = x * kLcgMul + kLcgAdd;
        const uint32_t x2 = x * kLcgMul2 + kLcgAdd2;
        const uint32_t t1 = swbStep(a, b, c, borrow);
        const uint32_t t2 = swbStep(a, b, c, borrow);
        put(i, mapWord(t1 + x1, scale, mean));
        put(i + 1, mapWord(t2 + x2, scale, mean));
        x = x2;
    }
    if (i < n) {
        x = x * kLcgMul + kLcgAdd;
        const uint32_t t = swbStep(a, b, c, borrow);
        put(i, mapWord(t + x, scale, mean));
    }
    s.x = x;
    s.a = a;
    s.b = b;
    s.c = c;
    s.borrow = borrow;
}

}  // namespace

StatusCode UniformRandomStateSize(int32_t* pSize) {
    if (!pSize) return NullPointer;
    *pSize = static_cast<int32_t>(sizeof(UniformRandomState));
    return Success;
}

StatusCode UniformRandomInit16s(UniformRandomState* state, int16_t low, int16_t high, uint32_t seed) {
    if (!state) return NullPointer;
    state->kind = kUniformRandomKind16s;
    state->seed = seed;
    state->range.i16.low = low;
    state->range.i16.high = high;
    // The integer sum and difference of the bounds are exact.
    state->mean = static_cast<double>(int32_t{low} + int32_t{high}) * 0.5;
    state->scale = static_cast<double>(int32_t{high} - int32_t{low}) * 0x1p-32;
    initWords(*state, seed);
    return Success;
}

StatusCode UniformRandomInit32f(UniformRandomState* state, float low, float high, uint32_t seed) {
    if (!state) return NullPointer;
    state->kind = kUniformRandomKind32f;
    state->seed = seed;
    state->range.f32.low = low;
    state->range.f32.high = high;
    // Sum and difference rounded to single precision, then widened.
    const float sum = low + high;
    const float diff = high - low;
    state->mean = static_cast<double>(sum) * 0.5;
    state->scale = static_cast<double>(diff) * 0x1p-32;
    initWords(*state, seed);
    return Success;
}

StatusCode UniformRandomFill16s(int16_t* dst, int32_t n, UniformRandomState* state) {
    if (!dst || !state) return NullPointer;
    if (n < 1) return BadSize;
    if (state->kind != kUniformRandomKind16s) return RandomStateMismatch;
    // Rounded to an integer in the current rounding mode (ties to even by
    // default) and stored as its low 16 bits; v lies between the bounds, so
    // the integer fits.
    generate(*state, n, [dst](int32_t i, double v) {
        dst[i] = static_cast<int16_t>(static_cast<int32_t>(std::nearbyint(v)));
    });
    return Success;
}

StatusCode UniformRandomFill32f(float* dst, int32_t n, UniformRandomState* state) {
    if (!dst || !state) return NullPointer;
    if (n < 1) return BadSize;
    if (state->kind != kUniformRandomKind32f) return RandomStateMismatch;
    generate(*state, n, [dst](int32_t i, double v) { dst[i] = static_cast<float>(v); });
    return Success;
}

}  // namespace vrqcc
