// The kernel layer's operations as test cases, shared by the per-level
// translation unit that runs them (layer_simd.cpp) and the baseline tests
// that check them against SSE intrinsics (layer_test.cpp).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "simd/levels.h"

// Each line: a case name, the layer expression and the SSE4.1 expression
// that must give the same bytes in every 128-bit block. The operands are
// integer vectors a, b, c and their float views fa, fb, fc: whole vectors in
// the layer's expression, one block each in the intrinsic's. (addps and
// mulps are the instructions with their operands in order, which _mm_add_ps
// and _mm_mul_ps do not promise: see add32f.)
#define VRQCC_LAYER_CASES(X)                                                            \
    X(add8, add8(a, b), _mm_add_epi8(a, b))                                             \
    X(add16, add16(a, b), _mm_add_epi16(a, b))                                          \
    X(add32, add32(a, b), _mm_add_epi32(a, b))                                          \
    X(add64, add64(a, b), _mm_add_epi64(a, b))                                          \
    X(sub8, sub8(a, b), _mm_sub_epi8(a, b))                                             \
    X(sub16, sub16(a, b), _mm_sub_epi16(a, b))                                          \
    X(sub32, sub32(a, b), _mm_sub_epi32(a, b))                                          \
    X(sub64, sub64(a, b), _mm_sub_epi64(a, b))                                          \
    X(adds8, adds8(a, b), _mm_adds_epi8(a, b))                                          \
    X(adds8u, adds8u(a, b), _mm_adds_epu8(a, b))                                        \
    X(adds16, adds16(a, b), _mm_adds_epi16(a, b))                                       \
    X(adds16u, adds16u(a, b), _mm_adds_epu16(a, b))                                     \
    X(subs8, subs8(a, b), _mm_subs_epi8(a, b))                                          \
    X(subs8u, subs8u(a, b), _mm_subs_epu8(a, b))                                        \
    X(subs16, subs16(a, b), _mm_subs_epi16(a, b))                                       \
    X(subs16u, subs16u(a, b), _mm_subs_epu16(a, b))                                     \
    X(mullo16, mullo16(a, b), _mm_mullo_epi16(a, b))                                    \
    X(mullo32, mullo32(a, b), _mm_mullo_epi32(a, b))                                    \
    X(mulhi16, mulhi16(a, b), _mm_mulhi_epi16(a, b))                                    \
    X(mulhi16u, mulhi16u(a, b), _mm_mulhi_epu16(a, b))                                  \
    X(mulhrs16, mulhrs16(a, b), _mm_mulhrs_epi16(a, b))                                 \
    X(madd16, madd16(a, b), _mm_madd_epi16(a, b))                                       \
    X(maddubs16, maddubs16(a, b), _mm_maddubs_epi16(a, b))                              \
    X(avg8u, avg8u(a, b), _mm_avg_epu8(a, b))                                           \
    X(avg16u, avg16u(a, b), _mm_avg_epu16(a, b))                                        \
    X(hadd16, hadd16(a, b), _mm_hadd_epi16(a, b))                                       \
    X(hadd32, hadd32(a, b), _mm_hadd_epi32(a, b))                                       \
    X(min8, min8(a, b), _mm_min_epi8(a, b))                                             \
    X(min8u, min8u(a, b), _mm_min_epu8(a, b))                                           \
    X(min16, min16(a, b), _mm_min_epi16(a, b))                                          \
    X(min16u, min16u(a, b), _mm_min_epu16(a, b))                                        \
    X(min32, min32(a, b), _mm_min_epi32(a, b))                                          \
    X(min32u, min32u(a, b), _mm_min_epu32(a, b))                                        \
    X(max8, max8(a, b), _mm_max_epi8(a, b))                                             \
    X(max8u, max8u(a, b), _mm_max_epu8(a, b))                                           \
    X(max16, max16(a, b), _mm_max_epi16(a, b))                                          \
    X(max16u, max16u(a, b), _mm_max_epu16(a, b))                                        \
    X(max32, max32(a, b), _mm_max_epi32(a, b))                                          \
    X(max32u, max32u(a, b), _mm_max_epu32(a, b))                                        \
    X(abs8, abs8(a), _mm_abs_epi8(a))                                                   \
    X(abs16, abs16(a), _mm_abs_epi16(a))                                                \
    X(abs32, abs32(a), _mm_abs_epi32(a))                                                \
    X(cmpeq8, cmpeq8(a, b), _mm_cmpeq_epi8(a, b))                                       \
    X(cmpeq16, cmpeq16(a, b), _mm_cmpeq_epi16(a, b))                                    \
    X(cmpeq32, cmpeq32(a, b), _mm_cmpeq_epi32(a, b))                                    \
    X(cmpgt8, cmpgt8(a, b), _mm_cmpgt_epi8(a, b))                                       \
    X(cmpgt16, cmpgt16(a, b), _mm_cmpgt_epi16(a, b))                                    \
    X(cmpgt32, cmpgt32(a, b), _mm_cmpgt_epi32(a, b))                                    \
    X(blendv8, blendv8(a, b, c), _mm_blendv_epi8(a, b, c))                              \
    X(and_, and_(a, b), _mm_and_si128(a, b))                                            \
    X(or_, or_(a, b), _mm_or_si128(a, b))                                               \
    X(xor_, xor_(a, b), _mm_xor_si128(a, b))                                            \
    X(andnot, andnot(a, b), _mm_andnot_si128(a, b))                                     \
    X(sll16_0, sll16<0>(a), _mm_slli_epi16(a, 0))                                       \
    X(sll16_1, sll16<1>(a), _mm_slli_epi16(a, 1))                                       \
    X(sll16_15, sll16<15>(a), _mm_slli_epi16(a, 15))                                    \
    X(sll16_16, sll16<16>(a), _mm_slli_epi16(a, 16))                                    \
    X(sll32_7, sll32<7>(a), _mm_slli_epi32(a, 7))                                       \
    X(sll32_31, sll32<31>(a), _mm_slli_epi32(a, 31))                                    \
    X(sll64_1, sll64<1>(a), _mm_slli_epi64(a, 1))                                       \
    X(sll64_40, sll64<40>(a), _mm_slli_epi64(a, 40))                                    \
    X(srl16_1, srl16<1>(a), _mm_srli_epi16(a, 1))                                       \
    X(srl16_8, srl16<8>(a), _mm_srli_epi16(a, 8))                                       \
    X(srl16_16, srl16<16>(a), _mm_srli_epi16(a, 16))                                    \
    X(srl32_16, srl32<16>(a), _mm_srli_epi32(a, 16))                                    \
    X(srl32_31, srl32<31>(a), _mm_srli_epi32(a, 31))                                    \
    X(srl64_3, srl64<3>(a), _mm_srli_epi64(a, 3))                                       \
    X(srl64_63, srl64<63>(a), _mm_srli_epi64(a, 63))                                    \
    X(sra16_1, sra16<1>(a), _mm_srai_epi16(a, 1))                                       \
    X(sra16_15, sra16<15>(a), _mm_srai_epi16(a, 15))                                    \
    X(sra16_16, sra16<16>(a), _mm_srai_epi16(a, 16))                                    \
    X(sra32_6, sra32<6>(a), _mm_srai_epi32(a, 6))                                       \
    X(sra32_32, sra32<32>(a), _mm_srai_epi32(a, 32))                                    \
    X(bsll_1, bsll<1>(a), _mm_slli_si128(a, 1))                                         \
    X(bsll_8, bsll<8>(a), _mm_slli_si128(a, 8))                                         \
    X(bsll_15, bsll<15>(a), _mm_slli_si128(a, 15))                                      \
    X(bsrl_1, bsrl<1>(a), _mm_srli_si128(a, 1))                                         \
    X(bsrl_4, bsrl<4>(a), _mm_srli_si128(a, 4))                                         \
    X(bsrl_15, bsrl<15>(a), _mm_srli_si128(a, 15))                                      \
    X(packus16, packus16(a, b), _mm_packus_epi16(a, b))                                 \
    X(packs16, packs16(a, b), _mm_packs_epi16(a, b))                                    \
    X(packus32, packus32(a, b), _mm_packus_epi32(a, b))                                 \
    X(packs32, packs32(a, b), _mm_packs_epi32(a, b))                                    \
    X(unpacklo8, unpacklo8(a, b), _mm_unpacklo_epi8(a, b))                              \
    X(unpacklo16, unpacklo16(a, b), _mm_unpacklo_epi16(a, b))                           \
    X(unpacklo32, unpacklo32(a, b), _mm_unpacklo_epi32(a, b))                           \
    X(unpacklo64, unpacklo64(a, b), _mm_unpacklo_epi64(a, b))                           \
    X(unpackhi8, unpackhi8(a, b), _mm_unpackhi_epi8(a, b))                              \
    X(unpackhi16, unpackhi16(a, b), _mm_unpackhi_epi16(a, b))                           \
    X(unpackhi32, unpackhi32(a, b), _mm_unpackhi_epi32(a, b))                           \
    X(unpackhi64, unpackhi64(a, b), _mm_unpackhi_epi64(a, b))                           \
    X(shuffleBytes, shuffleBytes(a, b), _mm_shuffle_epi8(a, b))                         \
    X(alignr_0, alignr<0>(a, b), _mm_alignr_epi8(a, b, 0))                              \
    X(alignr_1, alignr<1>(a, b), _mm_alignr_epi8(a, b, 1))                              \
    X(alignr_8, alignr<8>(a, b), _mm_alignr_epi8(a, b, 8))                              \
    X(alignr_12, alignr<12>(a, b), _mm_alignr_epi8(a, b, 12))                           \
    X(alignr_16, alignr<16>(a, b), _mm_alignr_epi8(a, b, 16))                           \
    X(alignr_20, alignr<20>(a, b), _mm_alignr_epi8(a, b, 20))                           \
    X(shuffle32_1b, shuffle32<0x1B>(a), _mm_shuffle_epi32(a, 0x1B))                     \
    X(shuffle32_d8, shuffle32<0xD8>(a), _mm_shuffle_epi32(a, 0xD8))                     \
    X(shufflelo16_1b, shufflelo16<0x1B>(a), _mm_shufflelo_epi16(a, 0x1B))               \
    X(shufflehi16_b1, shufflehi16<0xB1>(a), _mm_shufflehi_epi16(a, 0xB1))               \
    X(zext8to16, zext8to16(a), _mm_cvtepu8_epi16(a))                                    \
    X(sext8to16, sext8to16(a), _mm_cvtepi8_epi16(a))                                    \
    X(zext16to32, zext16to32(a), _mm_cvtepu16_epi32(a))                                 \
    X(sext16to32, sext16to32(a), _mm_cvtepi16_epi32(a))                                 \
    X(add32f, add32f(fa, fb), addps(fa, fb))                                       \
    X(sub32f, sub32f(fa, fb), _mm_sub_ps(fa, fb))                                       \
    X(mul32f, mul32f(fa, fb), mulps(fa, fb))                                       \
    X(div32f, div32f(fa, fb), _mm_div_ps(fa, fb))                                       \
    X(min32f, min32f(fa, fb), _mm_min_ps(fa, fb))                                       \
    X(max32f, max32f(fa, fb), _mm_max_ps(fa, fb))                                       \
    X(sqrt32f, sqrt32f(fa), _mm_sqrt_ps(fa))                                            \
    X(rcp32f, rcp32f(fa), _mm_rcp_ps(fa))                                               \
    X(rsqrt32f, rsqrt32f(fa), _mm_rsqrt_ps(fa))                                         \
    X(roundNearest, round32f<Round::NearestEven>(fa), _mm_round_ps(fa, _MM_FROUND_TO_NEAREST_INT)) \
    X(roundFloor, round32f<Round::Floor>(fa), _mm_round_ps(fa, _MM_FROUND_TO_NEG_INF))  \
    X(roundCeil, round32f<Round::Ceil>(fa), _mm_round_ps(fa, _MM_FROUND_TO_POS_INF))    \
    X(roundTrunc, round32f<Round::Trunc>(fa), _mm_round_ps(fa, _MM_FROUND_TO_ZERO))     \
    X(toFloat32, toFloat32(a), _mm_cvtepi32_ps(a))                                      \
    X(toInt32, toInt32(fa), _mm_cvtps_epi32(fa))                                        \
    X(toInt32Trunc, toInt32Trunc(fa), _mm_cvttps_epi32(fa))                             \
    X(cmpeq32f, cmpeq32f(fa, fb), _mm_cmpeq_ps(fa, fb))                                 \
    X(cmpneq32f, cmpneq32f(fa, fb), _mm_cmpneq_ps(fa, fb))                              \
    X(cmplt32f, cmplt32f(fa, fb), _mm_cmplt_ps(fa, fb))                                 \
    X(cmple32f, cmple32f(fa, fb), _mm_cmple_ps(fa, fb))                                 \
    X(cmpgt32f, cmpgt32f(fa, fb), _mm_cmpgt_ps(fa, fb))                                 \
    X(cmpge32f, cmpge32f(fa, fb), _mm_cmpge_ps(fa, fb))                                 \
    X(cmpord32f, cmpord32f(fa, fb), _mm_cmpord_ps(fa, fb))                              \
    X(cmpunord32f, cmpunord32f(fa, fb), _mm_cmpunord_ps(fa, fb))                        \
    X(and32f, and_(fa, fb), _mm_and_ps(fa, fb))                                         \
    X(or32f, or_(fa, fb), _mm_or_ps(fa, fb))                                            \
    X(xor32f, xor_(fa, fb), _mm_xor_ps(fa, fb))                                         \
    X(andnot32f, andnot(fa, fb), _mm_andnot_ps(fa, fb))                                 \
    X(blendv32f, blendv32f(fa, fb, fc), _mm_blendv_ps(fa, fb, fc))

namespace vrqcc::test {

enum class LayerCase : int {
#define VRQCC_LAYER_CASE_ENUM(name, layer, sse) name,
    VRQCC_LAYER_CASES(VRQCC_LAYER_CASE_ENUM)
#undef VRQCC_LAYER_CASE_ENUM
};

// The operand bytes of one case: a, b, c at these offsets, 64 bytes each
// (as many as the widest vector takes).
inline constexpr int kOperandBytes = 64;
inline constexpr int kOperandsBytes = 3 * kOperandBytes;

// The memory operations, each over blocks at p + k * stride.
enum class MemoryOp : int {
    Blocks,        // loadBlocks / storeBlocks: 16 bytes a block
    Blocks64,      // loadBlocks64 / storeBlocks64: the low 8 bytes
    BlocksHigh64,  // storeBlocksHigh64: the high 8 bytes (store only)
    Blocks32,      // loadBlocks32 / storeBlocks32: the low 4 bytes
    Blocks16,      // storeBlocks16: the low 2 bytes (store only)
    Masked,        // storeBlocksMasked: the bytes the mask names (AVX-512 only)
};

// The constructors' results, one 64-byte slot each.
enum class Constructed : int { Zero, Set8, Set16, Set32, Setf, Broadcast, PerBlock, Count };

}  // namespace vrqcc::test

// The per-level entry points, defined by layer_simd.cpp in every level
// namespace and called through VRQCC_DISPATCH. Each returns false when the
// level has no vector of that many blocks (or no such operation).
VRQCC_DECLARE_IN_EVERY_LEVEL(namespace layertest {
    // VRQCC_LEVEL of the build.
    int level();
    // Case `which` on vectors of `blocks` blocks loaded from operands (a, b, c at
    // 0, 64, 128); the result vector stored to out.
    bool runCase(vrqcc::test::LayerCase which, int blocks, const uint8_t* operands, uint8_t* out);
    // A vector loaded with op from p, stride, stored whole to out.
    bool loadCase(vrqcc::test::MemoryOp op, int blocks, const void* p, ptrdiff_t stride, uint8_t* out);
    // The vector at `in` (whole) stored with op to p, stride.
    bool storeCase(vrqcc::test::MemoryOp op, int blocks, void* p, ptrdiff_t stride, const uint8_t* in, uint16_t mask);
    // The four vectors at in, in + 64, in + 128, in + 192 stored by storeBlocks4 to p.
    bool store4Case(int blocks, void* p, const uint8_t* in);
    // Constructed::Count results, 64 bytes apart: zero, set8/16/32(value),
    // setf(f), broadcast(blocks16[0]), perBlock(blocks16).
    bool constructCase(int blocks, int32_t value, float f, const std::array<int8_t, 16>* blocks16, uint8_t* out);
    // rcp32f over n floats (a multiple of 16), vectors of `blocks` blocks.
    bool reciprocal(int blocks, const float* in, float* out, int n);
    // A template with two arguments, for the dispatch of template-ids:
    // A * 100 + B * 10 + VRQCC_LEVEL.
    template <int A, int B>
    int tagged();
})
