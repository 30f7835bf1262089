// The vector power function: the entry, the dispatch on the exponent, and
// the drivers of the vector routines.
//
// A driver splits the array once: its vector span, the first
// block floor(n / block) elements, goes to the active level's kernel (in
// chunks, with a flag bit per element), the rest element by element through
// the same lane form; flagged elements are then recomputed one at a time in
// increasing order. Every element takes the same operations wherever it
// lies, so blocks, chunks and levels never change a result.
#include "gamma/pow.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "entry/copy.h"
#include "entry/fill.h"
#include "gamma/pow_environment.h"
#include "gamma/pow_kernels.h"
#include "gamma/pow_scalar.h"
#include "simd/dispatch.h"

namespace vrqcc::gamma {

namespace {

constexpr int32_t kChunk = 512;  // elements a kernel call; a flag bit each on the stack

StatusCode checkArguments(const float* src, const float* dst, int32_t n) {
    if (n < 1) return BadSize;
    if (!src || !dst) return NullPointer;
    return Success;
}

// The routine's work under its environment.
template <class Work>
StatusCode bracketed(Work&& work) {
    const PowFloatEnvironment saved = enterPowEnvironment();
    const StatusCode status = work();
    leavePowEnvironment(saved);
    return status;
}

// Lane form K over the array, unusual elements through special(x, &result),
// element codes combined as the last nonzero one in array order.
template <PowLanes K, class Special>
__attribute__((noinline)) StatusCode runLanes(const float* src, float* dst, int32_t n, int32_t block,
                                              const PowLaneArgs& args, Special special, const char* routine) {
    StatusCode status = Success;
    // Element i's result from its recomputation: stored, reported, read back.
    const auto recompute = [&](int32_t i, float x) {
        float r;
        const StatusCode code = special(x, &r);
        if (code != Success) {
            dst[i] = r;
            PowErrorCallback(code, i, src, src, dst, dst, routine);
            r = dst[i];
            status = code;
        }
        dst[i] = r;
    };
    const int32_t vectorSpan = block * (n / block);
    using Kernel = void (*)(const float*, float*, int32_t, const PowLaneArgs*, uint8_t*);
    const Kernel kernel = VRQCC_KERNEL(gamma::powLanes<K>);
    for (int32_t i = 0; i < vectorSpan; i += kChunk) {
        const int32_t m = std::min(kChunk, vectorSpan - i);
        uint8_t flags[kChunk / 8];
        if (kernel) {
            kernel(src + i, dst + i, m, &args, flags);
        } else {
            std::memset(flags, 0, sizeof flags);
            for (int32_t j = 0; j < m; ++j) {
                const float x = src[i + j];
                bool flagged;
                const float r = scalar::lane<K>(x, args, flagged);
                if (flagged) flags[j >> 3] |= static_cast<uint8_t>(1u << (j & 7));
                dst[i + j] = flagged ? x : r;
            }
        }
        if constexpr (flagsLanes(K)) {
            for (int32_t j = 0; j < m; j += 8) {
                if (!flags[j >> 3]) continue;
                for (int32_t l = j; l < j + 8; ++l)
                    if (flags[l >> 3] >> (l & 7) & 1) recompute(i + l, dst[i + l]);  // the slot holds the element
            }
        }
    }
    for (int32_t i = vectorSpan; i < n; ++i) {
        const float x = src[i];
        bool flagged;
        const float r = scalar::lane<K>(x, args, flagged);
        if (flagged)
            recompute(i, x);
        else
            dst[i] = r;
    }
    return status;
}

constexpr StatusCode noSpecial(float, float*) { return Success; }

template <PowLanes K>
StatusCode product(const float* src, float* dst, int32_t n) {
    // 16 elements a step up to five factors, 8 beyond.
    const int32_t block = K <= PowLanes::Product5 ? 16 : 8;
    return bracketed([&] { return runLanes<K>(src, dst, n, block, PowLaneArgs{}, noSpecial, "product"); });
}

StatusCode productOf(int k, const float* src, float* dst, int32_t n) {
    switch (k) {
        case 2:
            return product<PowLanes::Product2>(src, dst, n);
        case 3:
            return product<PowLanes::Product3>(src, dst, n);
        case 4:
            return product<PowLanes::Product4>(src, dst, n);
        case 5:
            return product<PowLanes::Product5>(src, dst, n);
        case 6:
            return product<PowLanes::Product6>(src, dst, n);
        case 7:
            return product<PowLanes::Product7>(src, dst, n);
        case 8:
            return product<PowLanes::Product8>(src, dst, n);
        default:
            return product<PowLanes::Product9>(src, dst, n);
    }
}

// The general path: x^y for every exponent without a short-cut.
StatusCode general(const float* src, float y, float* dst, int32_t n) {
    return bracketed([&] {
        PowLaneArgs a;
        a.y = y;
        // y in two parts of 12 significant bits.
        const float d = 4097.0f * y;
        a.yh = d - (d - y);
        a.yl = y - a.yh;
        a.flagAll = (std::bit_cast<uint32_t>(y) & 0x7FFFFFFFu) >= 0x7F800000u ? -1 : 0;
        const auto special = [y](float x, float* r) { return PowSpecialCaseHandler(&x, &y, r); };
        return runLanes<PowLanes::General>(src, dst, n, 8, a, special, "PowConstKernel32f");
    });
}

}  // namespace

StatusCode PowConst32f(const float* src, float exponent, float* dst, int32_t n) {
    return PowConstKernel32f(src, exponent, dst, n);
}

StatusCode PowConstKernel32f(const float* src, float exponent, float* dst, int32_t n) {
    const uint32_t e = std::bit_cast<uint32_t>(exponent);
    // Wholly another routine's, checks and environment included.
    switch (e) {
        case 0xBF800000u:  // -1
            return Reciprocal32f(src, dst, n);
        case 0x3F000000u:  // 0.5
            return SquareRoot32f(src, dst, n);
        case 0xBF000000u:  // -0.5
            return ReciprocalSqrt32f(src, dst, n);
        case 0x3FC00000u:  // 1.5
            return PowThreeHalves32f(src, dst, n);
        default:
            break;
    }
    if (const StatusCode st = checkArguments(src, dst, n); st != Success) return st;
    switch (e) {
        case 0x00000000u:  // +0, -0: 1.0 everywhere, the source unread
        case 0x80000000u:
            return bracketed([&] {
                Fill32f(1.0f, dst, n);
                return StatusCode{Success};
            });
        case 0x3F800000u:  // 1: the bit patterns unchanged
            return bracketed([&] {
                Copy32f(src, dst, n);
                return StatusCode{Success};
            });
        case 0x40000000u:
        case 0x40400000u:
        case 0x40800000u:
        case 0x40A00000u:
        case 0x40C00000u:
        case 0x40E00000u:
        case 0x41000000u:
        case 0x41100000u:  // 2 to 9
            return productOf(static_cast<int>(exponent), src, dst, n);
        case 0xC0000000u:
        case 0xC0400000u:
        case 0xC0800000u:  // -2 to -4: the product, then its reciprocal in place
            productOf(-static_cast<int>(exponent), src, dst, n);
            return Reciprocal32f(dst, dst, n);
        default:
            return general(src, exponent, dst, n);
    }
}

StatusCode Reciprocal32f(const float* src, float* dst, int32_t n) {
    if (const StatusCode st = checkArguments(src, dst, n); st != Success) return st;
    const auto special = [](float x, float* r) { return ReciprocalSpecialCase(&x, r); };
    return bracketed(
        [&] { return runLanes<PowLanes::Reciprocal>(src, dst, n, 8, PowLaneArgs{}, special, "Reciprocal32f"); });
}

StatusCode SquareRoot32f(const float* src, float* dst, int32_t n) {
    if (const StatusCode st = checkArguments(src, dst, n); st != Success) return st;
    // A set of four with an unusual element goes element by element; its
    // regular elements get the same correctly rounded roots either way.
    const auto special = [](float x, float* r) { return SquareRootSpecialCase(&x, r); };
    return bracketed(
        [&] { return runLanes<PowLanes::SquareRoot>(src, dst, n, 4, PowLaneArgs{}, special, "SquareRoot32f"); });
}

StatusCode ReciprocalSqrt32f(const float* src, float* dst, int32_t n) {
    if (const StatusCode st = checkArguments(src, dst, n); st != Success) return st;
    const auto special = [](float x, float* r) { return ReciprocalSqrtSpecialCase(&x, r); };
    return bracketed([&] {
        return runLanes<PowLanes::ReciprocalSqrt>(src, dst, n, 16, PowLaneArgs{}, special, "ReciprocalSqrt32f");
    });
}

StatusCode PowThreeHalves32f(const float* src, float* dst, int32_t n) {
    if (const StatusCode st = checkArguments(src, dst, n); st != Success) return st;
    const auto special = [](float x, float* r) { return PowThreeHalvesSpecialCase(&x, r); };
    return bracketed(
        [&] { return runLanes<PowLanes::ThreeHalves>(src, dst, n, 8, PowLaneArgs{}, special, "PowThreeHalves32f"); });
}

}  // namespace vrqcc::gamma
