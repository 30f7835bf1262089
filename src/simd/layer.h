// The width-generic kernel layer: vectors of 1, 2 or 4 128-bit blocks and
// the operations the kernels are written in. Included only by *_simd.cpp
// files, which the build compiles once per processor level.
//
// The contract of every operation: on each 128-bit block it does exactly what
// the SSE4.1 (SSSE3, SSE2) instruction it is named after does to a 128-bit
// register. AVX2 and AVX-512 packs, unpacks, shuffles and alignments act per
// block by themselves; where a wider instruction is missing or crosses
// blocks (phaddw, pmovzxbw, rcpps at 512 bits) the layer computes the same
// per-block result another way. A kernel written for one 16-byte block thus
// runs unchanged on 2 or 4 blocks at once. Only the memory operations move
// bytes between blocks and memory; each reads and writes exactly the bytes
// its name gives, at any alignment.
//
//   level 1 (sse41):  V128
//   level 2 (avx2):   V128, V256
//   level 3 (avx512): V128, V256, V512, and byte-masked stores
//
// Names: the lane width in bits follows the operation (add16: 16-bit lanes);
// `u` marks unsigned lanes (min16u), `f` float lanes (add32f).
//
// A kernel in all three builds:
//   foo_kernels.h  VRQCC_DECLARE_IN_EVERY_LEVEL(namespace foo { void kernel(const uint8_t*, uint8_t*, int); })
//   foo_simd.cpp   #include "simd/layer.h" (first, before anything that includes <immintrin.h>)
//                  namespace vrqcc::VRQCC_LEVEL_NS::foo { void kernel(...) { ... Widest ... } }
//   foo.cpp        VRQCC_DISPATCH(foo::kernel)(src, dst, n);
// Code a *_simd.cpp calls out of line must live in its level namespace too:
// the levels/symbols test fails on any other global function in a level's
// objects.
#pragma once

#if !defined(VRQCC_LEVEL) || !defined(VRQCC_LEVEL_NS)
#error "simd/layer.h is for *_simd.cpp files, which the build compiles once per processor level"
#endif
#if VRQCC_LEVEL == 1 && (!defined(__SSE4_1__) || defined(__AVX__))
#error "level 1 is built with SSE4.1 and without AVX"
#endif
#if VRQCC_LEVEL == 2 && (!defined(__AVX2__) || defined(__AVX512F__))
#error "level 2 is built with AVX2 and without AVX-512"
#endif
#if VRQCC_LEVEL == 3 && \
    !(defined(__AVX512F__) && defined(__AVX512BW__) && defined(__AVX512VL__) && defined(__AVX512DQ__))
#error "level 3 is built with AVX-512 F, BW, VL and DQ"
#endif

// GCC 12's AVX-512 headers fill unused lanes from a self-initialised
// variable (_mm512_undefined_epi32), which -Wmaybe-uninitialized reports
// wherever such an intrinsic is inlined.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wuninitialized"
#endif
#include <immintrin.h>
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

#include <array>
#include <cstddef>
#include <cstdint>

namespace vrqcc::VRQCC_LEVEL_NS {

// A 16-byte constant: a pshufb mask (a byte with bit 7 set zeroes its lane),
// or any 16 bytes.
using Block16 = std::array<int8_t, 16>;

// Integer and float views of a vector of Blocks 128-bit blocks.
template <int Blocks>
struct Vi;
template <int Blocks>
struct Vf;

template <>
struct Vi<1> {
    static constexpr int kBlocks = 1;
    __m128i raw;
};
template <>
struct Vf<1> {
    static constexpr int kBlocks = 1;
    __m128 raw;
};
using V128 = Vi<1>;
using F128 = Vf<1>;

#if VRQCC_LEVEL >= 2
template <>
struct Vi<2> {
    static constexpr int kBlocks = 2;
    __m256i raw;
};
template <>
struct Vf<2> {
    static constexpr int kBlocks = 2;
    __m256 raw;
};
using V256 = Vi<2>;
using F256 = Vf<2>;
#endif

#if VRQCC_LEVEL >= 3
template <>
struct Vi<4> {
    static constexpr int kBlocks = 4;
    __m512i raw;
};
template <>
struct Vf<4> {
    static constexpr int kBlocks = 4;
    __m512 raw;
};
using V512 = Vi<4>;
using F512 = Vf<4>;
#endif

#if VRQCC_LEVEL == 1
using Widest = V128;
using WidestF = F128;
#elif VRQCC_LEVEL == 2
using Widest = V256;
using WidestF = F256;
#else
using Widest = V512;
using WidestF = F512;
#endif

// The rounding of round32f, as roundps's immediate names it.
enum class Round : int {
    NearestEven = _MM_FROUND_TO_NEAREST_INT,
    Floor = _MM_FROUND_TO_NEG_INF,
    Ceil = _MM_FROUND_TO_POS_INF,
    Trunc = _MM_FROUND_TO_ZERO,
};

// ---------------------------------------------------------------------------
// Construction and memory: the vector type is the template argument
// (zero<V256>(), load<V512>(p)). Each width header specialises them.
// ---------------------------------------------------------------------------

template <class V>
V zero();
// Every 8-, 16- or 32-bit lane holds the low bits of v.
template <class V>
V set8(int v);
template <class V>
V set16(int v);
template <class V>
V set32(int32_t v);
template <class V>
V setf(float v);
// The same 16 bytes in every block.
template <class V>
V broadcast(const Block16& bytes);
// The whole vector from or to 16 * V::kBlocks bytes at p.
template <class V>
V load(const void* p);

// Block k from or to the 16 bytes at p + k * stride (stride may be negative;
// the ranges a store writes must not overlap). With stride 16 this is one
// whole-vector load or store.
template <class V>
V loadBlocks(const void* p, ptrdiff_t stride);

// Block k's low 8 bytes from p + k * stride, its high 8 bytes zero.
template <class V>
V loadBlocks64(const void* p, ptrdiff_t stride);

// Block k's low 4 bytes from p + k * stride, its other 12 bytes zero.
template <class V>
V loadBlocks32(const void* p, ptrdiff_t stride);

// (Each width header also defines the stores storeBlocks, storeBlocks64,
// storeBlocksHigh64, storeBlocks32, storeBlocks16 over blocks at
// p + k * stride, and storeBlocks4(p, a, b, c, d): block k of a, b, c and d
// to the 64 bytes at p + 64 k, in that order, as four storeBlocks at stride
// 64 would write them, with whole-vector stores.)

// Block k holds blocks[k], for k < V::kBlocks.
template <class V>
V perBlock(const Block16* blocks) {
    return load<V>(blocks);
}

inline void prefetch(const void* p) { _mm_prefetch(static_cast<const char*>(p), _MM_HINT_T0); }

namespace detail {
inline const uint8_t* at(const void* p, ptrdiff_t offset) { return static_cast<const uint8_t*>(p) + offset; }
inline uint8_t* at(void* p, ptrdiff_t offset) { return static_cast<uint8_t*>(p) + offset; }
}  // namespace detail

}  // namespace vrqcc::VRQCC_LEVEL_NS

#include "simd/layer128.h"
#if VRQCC_LEVEL >= 2
#include "simd/layer256.h"
#endif
#if VRQCC_LEVEL >= 3
#include "simd/layer512.h"
#endif

namespace vrqcc::VRQCC_LEVEL_NS {

// ---------------------------------------------------------------------------
// Operations written once for every width over the ones above.
// ---------------------------------------------------------------------------

// cmpgtps and cmpgeps are cmpltps and cmpleps with the operands swapped.
template <int B>
Vf<B> cmpgt32f(Vf<B> a, Vf<B> b) {
    return cmplt32f(b, a);
}
template <int B>
Vf<B> cmpge32f(Vf<B> a, Vf<B> b) {
    return cmple32f(b, a);
}

// Calls f.template operator()<V>() for every integer vector width of this
// level, widest first. A kernel's step loop runs inside f, so that each width
// takes the whole steps left and leaves the rest to the next narrower one:
//   int x = 0;
//   forEachWidth([&]<class V>() { for (; x + 16 * V::kBlocks <= n; x += 16 * V::kBlocks) step<V>(x); });
// Every pixel takes the same lane arithmetic whatever the width that
// converts it, so the bytes do not depend on the level.
template <class F>
inline void forEachWidth(F&& f) {
#if VRQCC_LEVEL >= 3
    f.template operator()<V512>();
#endif
#if VRQCC_LEVEL >= 2
    f.template operator()<V256>();
#endif
    f.template operator()<V128>();
}

#if VRQCC_LEVEL >= 2
// The wide pmovzx/pmovsx widen the low half of the whole vector; per block
// they are an unpack of each block's low half:
// pmovzxbw per block: the low 8 bytes interleaved with zero bytes.
template <int B>
requires(B > 1) Vi<B> zext8to16(Vi<B> a) { return unpacklo8(a, zero<Vi<B>>()); }
// pmovsxbw per block: each low byte doubled into a word, shifted down arithmetically.
template <int B>
requires(B > 1) Vi<B> sext8to16(Vi<B> a) { return sra16<8>(unpacklo8(a, a)); }
// pmovzxwd per block: the low 4 words interleaved with zero words.
template <int B>
requires(B > 1) Vi<B> zext16to32(Vi<B> a) { return unpacklo16(a, zero<Vi<B>>()); }
// pmovsxwd per block: each low word doubled into a doubleword, shifted down arithmetically.
template <int B>
requires(B > 1) Vi<B> sext16to32(Vi<B> a) { return sra32<16>(unpacklo16(a, a)); }
#endif

}  // namespace vrqcc::VRQCC_LEVEL_NS
