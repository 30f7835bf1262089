// The kernel layer on one 128-bit block: each operation is its SSE
// instruction. Included by simd/layer.h only.
#pragma once

namespace vrqcc::VRQCC_LEVEL_NS {

// ---------------------------------------------------------------------------
// Construction
// ---------------------------------------------------------------------------
template <>
inline V128 zero<V128>() { return {_mm_setzero_si128()}; }
template <>
inline F128 zero<F128>() { return {_mm_setzero_ps()}; }
template <>
inline V128 set8<V128>(int v) { return {_mm_set1_epi8(static_cast<char>(v))}; }
template <>
inline V128 set16<V128>(int v) { return {_mm_set1_epi16(static_cast<short>(v))}; }
template <>
inline V128 set32<V128>(int32_t v) { return {_mm_set1_epi32(v)}; }
template <>
inline F128 setf<F128>(float v) { return {_mm_set1_ps(v)}; }
template <>
inline V128 broadcast<V128>(const Block16& b) { return {_mm_loadu_si128(reinterpret_cast<const __m128i*>(b.data()))}; }

// ---------------------------------------------------------------------------
// Memory
// ---------------------------------------------------------------------------
template <>
inline V128 load<V128>(const void* p) { return {_mm_loadu_si128(static_cast<const __m128i*>(p))}; }
template <>
inline F128 load<F128>(const void* p) { return {_mm_loadu_ps(static_cast<const float*>(p))}; }
inline void store(void* p, V128 v) { _mm_storeu_si128(static_cast<__m128i*>(p), v.raw); }
inline void store(void* p, F128 v) { _mm_storeu_ps(static_cast<float*>(p), v.raw); }

template <>
inline V128 loadBlocks<V128>(const void* p, ptrdiff_t) { return load<V128>(p); }
template <>
inline V128 loadBlocks64<V128>(const void* p, ptrdiff_t) { return {_mm_loadl_epi64(static_cast<const __m128i*>(p))}; }
template <>
inline V128 loadBlocks32<V128>(const void* p, ptrdiff_t) { return {_mm_loadu_si32(p)}; }
inline void storeBlocks(void* p, ptrdiff_t, V128 v) { store(p, v); }
// The low or high 8, the low 4 or the low 2 bytes of each block.
inline void storeBlocks64(void* p, ptrdiff_t, V128 v) { _mm_storel_epi64(static_cast<__m128i*>(p), v.raw); }
inline void storeBlocksHigh64(void* p, ptrdiff_t, V128 v) {
    _mm_storeh_pi(static_cast<__m64*>(p), _mm_castsi128_ps(v.raw));  // movhps
}
inline void storeBlocks32(void* p, ptrdiff_t, V128 v) { _mm_storeu_si32(p, v.raw); }
inline void storeBlocks16(void* p, ptrdiff_t, V128 v) { _mm_storeu_si16(p, v.raw); }
// Four vectors as steps of 64 bytes: block k of a, b, c, d to p + 64 k,
// + 16, + 32, + 48 (storeBlocks of each at stride 64, in one pass).
inline void storeBlocks4(void* p, V128 a, V128 b, V128 c, V128 d) {
    store(p, a);
    store(detail::at(p, 16), b);
    store(detail::at(p, 32), c);
    store(detail::at(p, 48), d);
}
#if VRQCC_LEVEL >= 3
// Byte j of each block is written where bit j of mask is set; the other
// bytes are neither read nor written.
inline void storeBlocksMasked(void* p, ptrdiff_t, V128 v, uint16_t mask) { _mm_mask_storeu_epi8(p, mask, v.raw); }
#endif

// ---------------------------------------------------------------------------
// Integer lanes
// ---------------------------------------------------------------------------
inline V128 add8(V128 a, V128 b) { return {_mm_add_epi8(a.raw, b.raw)}; }
inline V128 add16(V128 a, V128 b) { return {_mm_add_epi16(a.raw, b.raw)}; }
inline V128 add32(V128 a, V128 b) { return {_mm_add_epi32(a.raw, b.raw)}; }
inline V128 add64(V128 a, V128 b) { return {_mm_add_epi64(a.raw, b.raw)}; }
inline V128 sub8(V128 a, V128 b) { return {_mm_sub_epi8(a.raw, b.raw)}; }
inline V128 sub16(V128 a, V128 b) { return {_mm_sub_epi16(a.raw, b.raw)}; }
inline V128 sub32(V128 a, V128 b) { return {_mm_sub_epi32(a.raw, b.raw)}; }
inline V128 sub64(V128 a, V128 b) { return {_mm_sub_epi64(a.raw, b.raw)}; }
inline V128 adds8(V128 a, V128 b) { return {_mm_adds_epi8(a.raw, b.raw)}; }
inline V128 adds8u(V128 a, V128 b) { return {_mm_adds_epu8(a.raw, b.raw)}; }
inline V128 adds16(V128 a, V128 b) { return {_mm_adds_epi16(a.raw, b.raw)}; }
inline V128 adds16u(V128 a, V128 b) { return {_mm_adds_epu16(a.raw, b.raw)}; }
inline V128 subs8(V128 a, V128 b) { return {_mm_subs_epi8(a.raw, b.raw)}; }
inline V128 subs8u(V128 a, V128 b) { return {_mm_subs_epu8(a.raw, b.raw)}; }
inline V128 subs16(V128 a, V128 b) { return {_mm_subs_epi16(a.raw, b.raw)}; }
inline V128 subs16u(V128 a, V128 b) { return {_mm_subs_epu16(a.raw, b.raw)}; }

inline V128 mullo16(V128 a, V128 b) { return {_mm_mullo_epi16(a.raw, b.raw)}; }
inline V128 mullo32(V128 a, V128 b) { return {_mm_mullo_epi32(a.raw, b.raw)}; }
inline V128 mulhi16(V128 a, V128 b) { return {_mm_mulhi_epi16(a.raw, b.raw)}; }
inline V128 mulhi16u(V128 a, V128 b) { return {_mm_mulhi_epu16(a.raw, b.raw)}; }
inline V128 mulhrs16(V128 a, V128 b) { return {_mm_mulhrs_epi16(a.raw, b.raw)}; }
inline V128 madd16(V128 a, V128 b) { return {_mm_madd_epi16(a.raw, b.raw)}; }
// a's bytes unsigned, b's signed.
inline V128 maddubs16(V128 a, V128 b) { return {_mm_maddubs_epi16(a.raw, b.raw)}; }
inline V128 avg8u(V128 a, V128 b) { return {_mm_avg_epu8(a.raw, b.raw)}; }
inline V128 avg16u(V128 a, V128 b) { return {_mm_avg_epu16(a.raw, b.raw)}; }
inline V128 hadd16(V128 a, V128 b) { return {_mm_hadd_epi16(a.raw, b.raw)}; }
inline V128 hadd32(V128 a, V128 b) { return {_mm_hadd_epi32(a.raw, b.raw)}; }

inline V128 min8(V128 a, V128 b) { return {_mm_min_epi8(a.raw, b.raw)}; }
inline V128 min8u(V128 a, V128 b) { return {_mm_min_epu8(a.raw, b.raw)}; }
inline V128 min16(V128 a, V128 b) { return {_mm_min_epi16(a.raw, b.raw)}; }
inline V128 min16u(V128 a, V128 b) { return {_mm_min_epu16(a.raw, b.raw)}; }
inline V128 min32(V128 a, V128 b) { return {_mm_min_epi32(a.raw, b.raw)}; }
inline V128 min32u(V128 a, V128 b) { return {_mm_min_epu32(a.raw, b.raw)}; }
inline V128 max8(V128 a, V128 b) { return {_mm_max_epi8(a.raw, b.raw)}; }
inline V128 max8u(V128 a, V128 b) { return {_mm_max_epu8(a.raw, b.raw)}; }
inline V128 max16(V128 a, V128 b) { return {_mm_max_epi16(a.raw, b.raw)}; }
inline V128 max16u(V128 a, V128 b) { return {_mm_max_epu16(a.raw, b.raw)}; }
inline V128 max32(V128 a, V128 b) { return {_mm_max_epi32(a.raw, b.raw)}; }
inline V128 max32u(V128 a, V128 b) { return {_mm_max_epu32(a.raw, b.raw)}; }
inline V128 abs8(V128 a) { return {_mm_abs_epi8(a.raw)}; }
inline V128 abs16(V128 a) { return {_mm_abs_epi16(a.raw)}; }
inline V128 abs32(V128 a) { return {_mm_abs_epi32(a.raw)}; }

inline V128 cmpeq8(V128 a, V128 b) { return {_mm_cmpeq_epi8(a.raw, b.raw)}; }
inline V128 cmpeq16(V128 a, V128 b) { return {_mm_cmpeq_epi16(a.raw, b.raw)}; }
inline V128 cmpeq32(V128 a, V128 b) { return {_mm_cmpeq_epi32(a.raw, b.raw)}; }
inline V128 cmpgt8(V128 a, V128 b) { return {_mm_cmpgt_epi8(a.raw, b.raw)}; }
inline V128 cmpgt16(V128 a, V128 b) { return {_mm_cmpgt_epi16(a.raw, b.raw)}; }
inline V128 cmpgt32(V128 a, V128 b) { return {_mm_cmpgt_epi32(a.raw, b.raw)}; }
// b's byte where mask's byte has bit 7 set, else a's.
inline V128 blendv8(V128 a, V128 b, V128 mask) { return {_mm_blendv_epi8(a.raw, b.raw, mask.raw)}; }

inline V128 and_(V128 a, V128 b) { return {_mm_and_si128(a.raw, b.raw)}; }
inline V128 or_(V128 a, V128 b) { return {_mm_or_si128(a.raw, b.raw)}; }
inline V128 xor_(V128 a, V128 b) { return {_mm_xor_si128(a.raw, b.raw)}; }
// ~a & b.
inline V128 andnot(V128 a, V128 b) { return {_mm_andnot_si128(a.raw, b.raw)}; }

// Shifts by N bits of each lane; N past the lane width gives zero (or the sign).
template <int N>
V128 sll16(V128 a) { return {_mm_slli_epi16(a.raw, N)}; }
template <int N>
V128 sll32(V128 a) { return {_mm_slli_epi32(a.raw, N)}; }
template <int N>
V128 sll64(V128 a) { return {_mm_slli_epi64(a.raw, N)}; }
template <int N>
V128 srl16(V128 a) { return {_mm_srli_epi16(a.raw, N)}; }
template <int N>
V128 srl32(V128 a) { return {_mm_srli_epi32(a.raw, N)}; }
template <int N>
V128 srl64(V128 a) { return {_mm_srli_epi64(a.raw, N)}; }
template <int N>
V128 sra16(V128 a) { return {_mm_srai_epi16(a.raw, N)}; }
template <int N>
V128 sra32(V128 a) { return {_mm_srai_epi32(a.raw, N)}; }
// Shifts of each whole block by N bytes (pslldq, psrldq).
template <int N>
V128 bsll(V128 a) { return {_mm_slli_si128(a.raw, N)}; }
template <int N>
V128 bsrl(V128 a) { return {_mm_srli_si128(a.raw, N)}; }

// ---------------------------------------------------------------------------
// Packs, unpacks, shuffles, extension
// ---------------------------------------------------------------------------
// [a's lanes narrowed | b's lanes narrowed], with unsigned or signed saturation.
inline V128 packus16(V128 a, V128 b) { return {_mm_packus_epi16(a.raw, b.raw)}; }
inline V128 packs16(V128 a, V128 b) { return {_mm_packs_epi16(a.raw, b.raw)}; }
inline V128 packus32(V128 a, V128 b) { return {_mm_packus_epi32(a.raw, b.raw)}; }
inline V128 packs32(V128 a, V128 b) { return {_mm_packs_epi32(a.raw, b.raw)}; }

inline V128 unpacklo8(V128 a, V128 b) { return {_mm_unpacklo_epi8(a.raw, b.raw)}; }
inline V128 unpacklo16(V128 a, V128 b) { return {_mm_unpacklo_epi16(a.raw, b.raw)}; }
inline V128 unpacklo32(V128 a, V128 b) { return {_mm_unpacklo_epi32(a.raw, b.raw)}; }
inline V128 unpacklo64(V128 a, V128 b) { return {_mm_unpacklo_epi64(a.raw, b.raw)}; }
inline V128 unpackhi8(V128 a, V128 b) { return {_mm_unpackhi_epi8(a.raw, b.raw)}; }
inline V128 unpackhi16(V128 a, V128 b) { return {_mm_unpackhi_epi16(a.raw, b.raw)}; }
inline V128 unpackhi32(V128 a, V128 b) { return {_mm_unpackhi_epi32(a.raw, b.raw)}; }
inline V128 unpackhi64(V128 a, V128 b) { return {_mm_unpackhi_epi64(a.raw, b.raw)}; }

// Byte j of each block: a's byte (mask byte j & 15) of the same block, or
// zero when the mask byte has bit 7 set (pshufb).
inline V128 shuffleBytes(V128 a, V128 mask) { return {_mm_shuffle_epi8(a.raw, mask.raw)}; }
// The 32 bytes [b | a] of each block shifted down by N bytes, low 16 kept (palignr).
template <int N>
V128 alignr(V128 a, V128 b) { return {_mm_alignr_epi8(a.raw, b.raw, N)}; }
// 32-bit lanes of each block, or the low or high four 16-bit lanes, picked by Imm.
template <int Imm>
V128 shuffle32(V128 a) { return {_mm_shuffle_epi32(a.raw, Imm)}; }
template <int Imm>
V128 shufflelo16(V128 a) { return {_mm_shufflelo_epi16(a.raw, Imm)}; }
template <int Imm>
V128 shufflehi16(V128 a) { return {_mm_shufflehi_epi16(a.raw, Imm)}; }

// The low 8 bytes or the low 4 words of each block, widened.
inline V128 zext8to16(V128 a) { return {_mm_cvtepu8_epi16(a.raw)}; }
inline V128 sext8to16(V128 a) { return {_mm_cvtepi8_epi16(a.raw)}; }
inline V128 zext16to32(V128 a) { return {_mm_cvtepu16_epi32(a.raw)}; }
inline V128 sext16to32(V128 a) { return {_mm_cvtepi16_epi32(a.raw)}; }

// ---------------------------------------------------------------------------
// Float lanes
// ---------------------------------------------------------------------------
inline F128 asFloat(V128 a) { return {_mm_castsi128_ps(a.raw)}; }
inline V128 asInt(F128 a) { return {_mm_castps_si128(a.raw)}; }

// addps and mulps of two NaNs give a's (quieted). The compilers take + and *
// as commutative and may swap the operands, so the order is fixed in
// assembly; the AVX forms name a first as well. The SSE forms take b in a
// register: their memory operand must be 16-byte aligned, and the compiler
// would hand them an unaligned load's address.
inline F128 add32f(F128 a, F128 b) {
#if VRQCC_LEVEL == 1
    __asm__("addps %1, %0" : "+x"(a.raw) : "x"(b.raw));
#else
    __asm__("vaddps %2, %1, %0" : "=v"(a.raw) : "v"(a.raw), "vm"(b.raw));
#endif
    return a;
}
inline F128 mul32f(F128 a, F128 b) {
#if VRQCC_LEVEL == 1
    __asm__("mulps %1, %0" : "+x"(a.raw) : "x"(b.raw));
#else
    __asm__("vmulps %2, %1, %0" : "=v"(a.raw) : "v"(a.raw), "vm"(b.raw));
#endif
    return a;
}
inline F128 sub32f(F128 a, F128 b) { return {_mm_sub_ps(a.raw, b.raw)}; }
inline F128 div32f(F128 a, F128 b) { return {_mm_div_ps(a.raw, b.raw)}; }
// b when either is NaN or both are zero (minps, maxps).
inline F128 min32f(F128 a, F128 b) { return {_mm_min_ps(a.raw, b.raw)}; }
inline F128 max32f(F128 a, F128 b) { return {_mm_max_ps(a.raw, b.raw)}; }
inline F128 sqrt32f(F128 a) { return {_mm_sqrt_ps(a.raw)}; }
// The processor's rcpps estimate.
inline F128 rcp32f(F128 a) { return {_mm_rcp_ps(a.raw)}; }
// The processor's rsqrtps estimate.
inline F128 rsqrt32f(F128 a) { return {_mm_rsqrt_ps(a.raw)}; }
template <Round M>
F128 round32f(F128 a) { return {_mm_round_ps(a.raw, static_cast<int>(M))}; }

// int32 to float in the current rounding mode (cvtdq2ps); float to int32 in
// the current rounding mode (cvtps2dq) or truncated (cvttps2dq), 0x80000000
// for NaN and out of range.
inline F128 toFloat32(V128 a) { return {_mm_cvtepi32_ps(a.raw)}; }
inline V128 toInt32(F128 a) { return {_mm_cvtps_epi32(a.raw)}; }
inline V128 toInt32Trunc(F128 a) { return {_mm_cvttps_epi32(a.raw)}; }

// All ones in a lane where the comparison holds; an unordered pair is unequal.
inline F128 cmpeq32f(F128 a, F128 b) { return {_mm_cmpeq_ps(a.raw, b.raw)}; }
inline F128 cmpneq32f(F128 a, F128 b) { return {_mm_cmpneq_ps(a.raw, b.raw)}; }
inline F128 cmplt32f(F128 a, F128 b) { return {_mm_cmplt_ps(a.raw, b.raw)}; }
inline F128 cmple32f(F128 a, F128 b) { return {_mm_cmple_ps(a.raw, b.raw)}; }
inline F128 cmpord32f(F128 a, F128 b) { return {_mm_cmpord_ps(a.raw, b.raw)}; }
inline F128 cmpunord32f(F128 a, F128 b) { return {_mm_cmpunord_ps(a.raw, b.raw)}; }

inline F128 and_(F128 a, F128 b) { return {_mm_and_ps(a.raw, b.raw)}; }
inline F128 or_(F128 a, F128 b) { return {_mm_or_ps(a.raw, b.raw)}; }
inline F128 xor_(F128 a, F128 b) { return {_mm_xor_ps(a.raw, b.raw)}; }
inline F128 andnot(F128 a, F128 b) { return {_mm_andnot_ps(a.raw, b.raw)}; }
// b's lane where mask's lane has bit 31 set, else a's.
inline F128 blendv32f(F128 a, F128 b, F128 mask) { return {_mm_blendv_ps(a.raw, b.raw, mask.raw)}; }

}  // namespace vrqcc::VRQCC_LEVEL_NS
