// The kernel layer on two 128-bit blocks (AVX2). Every AVX2 instruction used
// here acts on each 128-bit half as its SSE form does on a register; the
// widening moves, which do not, are unpacks in simd/layer.h. Included by
// simd/layer.h only.
#pragma once

namespace vrqcc::VRQCC_LEVEL_NS {

namespace detail {
// The cast emits no instruction; it only views the low half of the register as an __m128i.
inline __m128i block0(V256 v) { return _mm256_castsi256_si128(v.raw); }
inline __m128i block1(V256 v) { return _mm256_extracti128_si256(v.raw, 1); }
// The cast leaves the upper half undefined, and the insert then overwrites exactly that half with
// b1, so no undefined bytes reach the result.
inline V256 join(__m128i b0, __m128i b1) { return {_mm256_inserti128_si256(_mm256_castsi128_si256(b0), b1, 1)}; }
}  // namespace detail

// ---------------------------------------------------------------------------
// Construction
// ---------------------------------------------------------------------------
template <>
inline V256 zero<V256>() { return {_mm256_setzero_si256()}; }
template <>
inline F256 zero<F256>() { return {_mm256_setzero_ps()}; }
template <>
inline V256 set8<V256>(int v) { return {_mm256_set1_epi8(static_cast<char>(v))}; }
// The cast keeps the low 16 bits of v: 0x12345 fills every word with 0x2345, and -1 and 0xFFFF
// give the same vector.
template <>
inline V256 set16<V256>(int v) { return {_mm256_set1_epi16(static_cast<short>(v))}; }
template <>
inline V256 set32<V256>(int32_t v) { return {_mm256_set1_epi32(v)}; }
template <>
inline F256 setf<F256>(float v) { return {_mm256_set1_ps(v)}; }
template <>
inline V256 broadcast<V256>(const Block16& b) {
    // Block16 is an array of bytes with no 16-byte alignment guarantee, so the read has to be the
    // unaligned load.
    return {_mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(b.data())))};
}

// ---------------------------------------------------------------------------
// Memory
// ---------------------------------------------------------------------------
template <>
inline V256 load<V256>(const void* p) { return {_mm256_loadu_si256(static_cast<const __m256i*>(p))}; }
template <>
inline F256 load<F256>(const void* p) { return {_mm256_loadu_ps(static_cast<const float*>(p))}; }
inline void store(void* p, V256 v) { _mm256_storeu_si256(static_cast<__m256i*>(p), v.raw); }
inline void store(void* p, F256 v) { _mm256_storeu_ps(static_cast<float*>(p), v.raw); }

template <>
inline V256 loadBlocks<V256>(const void* p, ptrdiff_t stride) {
    // At stride 16 the two blocks are adjacent, so one 32-byte load reads the same bytes as the
    // two 16-byte loads below.
    if (stride == 16) return load<V256>(p);
    // With stride -64, block 0 comes from p to p + 15 and block 1 from p - 64 to p - 49; nothing
    // between them is read.
    return detail::join(load<V128>(p).raw, load<V128>(detail::at(p, stride)).raw);
}
template <>
inline V256 loadBlocks64<V256>(const void* p, ptrdiff_t stride) {
    // The 128-bit form ignores its stride, so 0 is only a placeholder; the offset of block 1 is
    // applied here through detail::at. Each half reads 8 bytes and zeroes the rest of its block,
    // so even at stride 8 a plain 16-byte load would not give this layout.
    return detail::join(loadBlocks64<V128>(p, 0).raw, loadBlocks64<V128>(detail::at(p, stride), 0).raw);
}
template <>
inline V256 loadBlocks32<V256>(const void* p, ptrdiff_t stride) {
    return detail::join(loadBlocks32<V128>(p, 0).raw, loadBlocks32<V128>(detail::at(p, stride), 0).raw);
}
inline void storeBlocks(void* p, ptrdiff_t stride, V256 v) {
    if (stride == 16) return store(p, v);
    // Block 0 is written before block 1. Both go through the V128 overload of store.
    store(p, V128{detail::block0(v)});
    store(detail::at(p, stride), V128{detail::block1(v)});
}
inline void storeBlocks64(void* p, ptrdiff_t stride, V256 v) {
    // Wrapping the half in V128 selects the 128-bit overload; the pattern repeats in the narrower
    // stores below, which pass 0 for a stride that overload ignores.
    storeBlocks64(p, 0, V128{detail::block0(v)});
    storeBlocks64(detail::at(p, stride), 0, V128{detail::block1(v)});
}
// Writes bytes 8 to 15 of v at p and bytes 24 to 31 at p + stride.
inline void storeBlocksHigh64(void* p, ptrdiff_t stride, V256 v) {
    storeBlocksHigh64(p, 0, V128{detail::block0(v)});
    storeBlocksHigh64(detail::at(p, stride), 0, V128{detail::block1(v)});
}
inline void storeBlocks32(void* p, ptrdiff_t stride, V256 v) {
    storeBlocks32(p, 0, V128{detail::block0(v)});
    storeBlocks32(detail::at(p, stride), 0, V128{detail::block1(v)});
}
inline void storeBlocks16(void* p, ptrdiff_t stride, V256 v) {
    storeBlocks16(p, 0, V128{detail::block0(v)});
    storeBlocks16(detail::at(p, stride), 0, V128{detail::block1(v)});
}
// Steps 0 and 1 gathered from the blocks of a, b and of c, d: four 32-byte
// stores.
inline void storeBlocks4(void* p, V256 a, V256 b, V256 c, V256 d) {
    // Selector 0x20 joins the low halves of its two operands and 0x31 the high halves. So a's,
    // b's, c's and d's block 0 land at p, p + 16, p + 32 and p + 48.
    store(p, V256{_mm256_permute2x128_si256(a.raw, b.raw, 0x20)});
    store(detail::at(p, 32), V256{_mm256_permute2x128_si256(c.raw, d.raw, 0x20)});
    // Block 1 of a, b, c and d follows at p + 64, p + 80, p + 96 and p + 112, completing 128
    // bytes.
    store(detail::at(p, 64), V256{_mm256_permute2x128_si256(a.raw, b.raw, 0x31)});
    store(detail::at(p, 96), V256{_mm256_permute2x128_si256(c.raw, d.raw, 0x31)});
}
#if VRQCC_LEVEL >= 3
// Needs the byte-masked stores of AVX-512 BW and VL, hence the level 3 guard although the vector
// is only 256 bits wide.
inline void storeBlocksMasked(void* p, ptrdiff_t stride, V256 v, uint16_t mask) {
    // The multiplication copies the 16-bit mask into both halves of a 32-bit one, so each block
    // gets the same pattern: 0x000F becomes 0x000F000F. The largest mask, 0xFFFF, gives 0xFFFFFFFF
    // and still fits.
    if (stride == 16) return _mm256_mask_storeu_epi8(p, mask * 0x00010001u, v.raw);
    storeBlocksMasked(p, 0, V128{detail::block0(v)}, mask);
    storeBlocksMasked(detail::at(p, stride), 0, V128{detail::block1(v)}, mask);
}
#endif

// ---------------------------------------------------------------------------
// Integer lanes
// ---------------------------------------------------------------------------
inline V256 add8(V256 a, V256 b) { return {_mm256_add_epi8(a.raw, b.raw)}; }
inline V256 add16(V256 a, V256 b) { return {_mm256_add_epi16(a.raw, b.raw)}; }
inline V256 add32(V256 a, V256 b) { return {_mm256_add_epi32(a.raw, b.raw)}; }
inline V256 add64(V256 a, V256 b) { return {_mm256_add_epi64(a.raw, b.raw)}; }
inline V256 sub8(V256 a, V256 b) { return {_mm256_sub_epi8(a.raw, b.raw)}; }
inline V256 sub16(V256 a, V256 b) { return {_mm256_sub_epi16(a.raw, b.raw)}; }
inline V256 sub32(V256 a, V256 b) { return {_mm256_sub_epi32(a.raw, b.raw)}; }
inline V256 sub64(V256 a, V256 b) { return {_mm256_sub_epi64(a.raw, b.raw)}; }
// The adds and subs forms clamp where add and sub wrap: signed bytes 100 + 100 give 127 here but
// -56 in add8.
inline V256 adds8(V256 a, V256 b) { return {_mm256_adds_epi8(a.raw, b.raw)}; }
inline V256 adds8u(V256 a, V256 b) { return {_mm256_adds_epu8(a.raw, b.raw)}; }
inline V256 adds16(V256 a, V256 b) { return {_mm256_adds_epi16(a.raw, b.raw)}; }
inline V256 adds16u(V256 a, V256 b) { return {_mm256_adds_epu16(a.raw, b.raw)}; }
inline V256 subs8(V256 a, V256 b) { return {_mm256_subs_epi8(a.raw, b.raw)}; }
// Clamps at zero, so 10 - 20 gives 0. Because one of the two directions is always zero, or_ of
// subs8u(a, b) and subs8u(b, a) is the absolute difference.
inline V256 subs8u(V256 a, V256 b) { return {_mm256_subs_epu8(a.raw, b.raw)}; }
inline V256 subs16(V256 a, V256 b) { return {_mm256_subs_epi16(a.raw, b.raw)}; }
inline V256 subs16u(V256 a, V256 b) { return {_mm256_subs_epu16(a.raw, b.raw)}; }

// Keeps the low half of each product, which is the same for signed and unsigned lanes; only the
// high halves need separate mulhi16 and mulhi16u.
inline V256 mullo16(V256 a, V256 b) { return {_mm256_mullo_epi16(a.raw, b.raw)}; }
inline V256 mullo32(V256 a, V256 b) { return {_mm256_mullo_epi32(a.raw, b.raw)}; }
inline V256 mulhi16(V256 a, V256 b) { return {_mm256_mulhi_epi16(a.raw, b.raw)}; }
inline V256 mulhi16u(V256 a, V256 b) { return {_mm256_mulhi_epu16(a.raw, b.raw)}; }
// Computes (a * b + 0x4000) >> 15 per lane, a rounded Q15 product: 16384 * 16384 gives 8192. The
// one overflowing pair, -32768 * -32768, gives -32768.
inline V256 mulhrs16(V256 a, V256 b) { return {_mm256_mulhrs_epi16(a.raw, b.raw)}; }
// Multiplies signed words and adds neighbouring products into 32-bit lanes. The sum wraps only
// when all four inputs of a lane are -32768.
inline V256 madd16(V256 a, V256 b) { return {_mm256_madd_epi16(a.raw, b.raw)}; }
// The operands are not interchangeable, and the pair sums saturate to 16 bits: 255 * 127 + 255 *
// 127 is 64770 and comes out as 32767.
inline V256 maddubs16(V256 a, V256 b) { return {_mm256_maddubs_epi16(a.raw, b.raw)}; }
// Rounds halves up, (a + b + 1) >> 1 without losing the carry: 1 and 2 give 2.
inline V256 avg8u(V256 a, V256 b) { return {_mm256_avg_epu8(a.raw, b.raw)}; }
inline V256 avg16u(V256 a, V256 b) { return {_mm256_avg_epu16(a.raw, b.raw)}; }
// Within each block a's four pair sums come first, then b's four, so the quadwords of the result
// run a, b, a, b rather than all of a before b.
inline V256 hadd16(V256 a, V256 b) { return {_mm256_hadd_epi16(a.raw, b.raw)}; }
inline V256 hadd32(V256 a, V256 b) { return {_mm256_hadd_epi32(a.raw, b.raw)}; }

inline V256 min8(V256 a, V256 b) { return {_mm256_min_epi8(a.raw, b.raw)}; }
inline V256 min8u(V256 a, V256 b) { return {_mm256_min_epu8(a.raw, b.raw)}; }
inline V256 min16(V256 a, V256 b) { return {_mm256_min_epi16(a.raw, b.raw)}; }
inline V256 min16u(V256 a, V256 b) { return {_mm256_min_epu16(a.raw, b.raw)}; }
inline V256 min32(V256 a, V256 b) { return {_mm256_min_epi32(a.raw, b.raw)}; }
inline V256 min32u(V256 a, V256 b) { return {_mm256_min_epu32(a.raw, b.raw)}; }
inline V256 max8(V256 a, V256 b) { return {_mm256_max_epi8(a.raw, b.raw)}; }
inline V256 max8u(V256 a, V256 b) { return {_mm256_max_epu8(a.raw, b.raw)}; }
inline V256 max16(V256 a, V256 b) { return {_mm256_max_epi16(a.raw, b.raw)}; }
inline V256 max16u(V256 a, V256 b) { return {_mm256_max_epu16(a.raw, b.raw)}; }
inline V256 max32(V256 a, V256 b) { return {_mm256_max_epi32(a.raw, b.raw)}; }
inline V256 max32u(V256 a, V256 b) { return {_mm256_max_epu32(a.raw, b.raw)}; }
// -128 has no positive counterpart in a signed byte and stays 0x80, which reads as 128 when the
// lane is treated as unsigned. abs16 and abs32 behave likewise at their minimum.
inline V256 abs8(V256 a) { return {_mm256_abs_epi8(a.raw)}; }
inline V256 abs16(V256 a) { return {_mm256_abs_epi16(a.raw)}; }
inline V256 abs32(V256 a) { return {_mm256_abs_epi32(a.raw)}; }

inline V256 cmpeq8(V256 a, V256 b) { return {_mm256_cmpeq_epi8(a.raw, b.raw)}; }
inline V256 cmpeq16(V256 a, V256 b) { return {_mm256_cmpeq_epi16(a.raw, b.raw)}; }
inline V256 cmpeq32(V256 a, V256 b) { return {_mm256_cmpeq_epi32(a.raw, b.raw)}; }
// The greater-than compares are signed: byte 0x80 counts as -128 and is below 0x7F.
inline V256 cmpgt8(V256 a, V256 b) { return {_mm256_cmpgt_epi8(a.raw, b.raw)}; }
inline V256 cmpgt16(V256 a, V256 b) { return {_mm256_cmpgt_epi16(a.raw, b.raw)}; }
inline V256 cmpgt32(V256 a, V256 b) { return {_mm256_cmpgt_epi32(a.raw, b.raw)}; }
// The choice is made per byte, so a mask for wider lanes must have bit 7 set in each of its bytes:
// a word mask of 0x8000 would take only the high byte from b.
inline V256 blendv8(V256 a, V256 b, V256 mask) { return {_mm256_blendv_epi8(a.raw, b.raw, mask.raw)}; }

inline V256 and_(V256 a, V256 b) { return {_mm256_and_si256(a.raw, b.raw)}; }
inline V256 or_(V256 a, V256 b) { return {_mm256_or_si256(a.raw, b.raw)}; }
inline V256 xor_(V256 a, V256 b) { return {_mm256_xor_si256(a.raw, b.raw)}; }
// The complemented operand is the first, so or_(and_(m, b), andnot(m, a)) takes b's bits where m
// is set and a's elsewhere.
inline V256 andnot(V256 a, V256 b) { return {_mm256_andnot_si256(a.raw, b.raw)}; }

template <int N>
V256 sll16(V256 a) { return {_mm256_slli_epi16(a.raw, N)}; }
template <int N>
V256 sll32(V256 a) { return {_mm256_slli_epi32(a.raw, N)}; }
template <int N>
V256 sll64(V256 a) { return {_mm256_slli_epi64(a.raw, N)}; }
template <int N>
V256 srl16(V256 a) { return {_mm256_srli_epi16(a.raw, N)}; }
template <int N>
V256 srl32(V256 a) { return {_mm256_srli_epi32(a.raw, N)}; }
template <int N>
V256 srl64(V256 a) { return {_mm256_srli_epi64(a.raw, N)}; }
// Rounds toward minus infinity, unlike integer division: -5 shifted by 1 gives -3.
template <int N>
V256 sra16(V256 a) { return {_mm256_srai_epi16(a.raw, N)}; }
template <int N>
V256 sra32(V256 a) { return {_mm256_srai_epi32(a.raw, N)}; }
// Bytes pushed out of block 0 are dropped, not carried into block 1, and an N above 15 clears both
// blocks.
template <int N>
V256 bsll(V256 a) { return {_mm256_bslli_epi128(a.raw, N)}; }
template <int N>
V256 bsrl(V256 a) { return {_mm256_bsrli_epi128(a.raw, N)}; }

// ---------------------------------------------------------------------------
// Packs, unpacks, shuffles
// ---------------------------------------------------------------------------
inline V256 packus16(V256 a, V256 b) { return {_mm256_packus_epi16(a.raw, b.raw)}; }
// The packs work per block, so the result's quadwords are a's block 0, b's block 0, a's block 1,
// b's block 1. Treating it as all of a followed by all of b would misplace the middle two.
inline V256 packs16(V256 a, V256 b) { return {_mm256_packs_epi16(a.raw, b.raw)}; }
// The inputs are read as signed: -5 becomes 0 and 70000 becomes 65535.
inline V256 packus32(V256 a, V256 b) { return {_mm256_packus_epi32(a.raw, b.raw)}; }
inline V256 packs32(V256 a, V256 b) { return {_mm256_packs_epi32(a.raw, b.raw)}; }

// Interleaves bytes 0 to 7 of a and b into block 0 and bytes 16 to 23 into block 1; unpackhi8
// takes the other halves.
inline V256 unpacklo8(V256 a, V256 b) { return {_mm256_unpacklo_epi8(a.raw, b.raw)}; }
inline V256 unpacklo16(V256 a, V256 b) { return {_mm256_unpacklo_epi16(a.raw, b.raw)}; }
inline V256 unpacklo32(V256 a, V256 b) { return {_mm256_unpacklo_epi32(a.raw, b.raw)}; }
inline V256 unpacklo64(V256 a, V256 b) { return {_mm256_unpacklo_epi64(a.raw, b.raw)}; }
inline V256 unpackhi8(V256 a, V256 b) { return {_mm256_unpackhi_epi8(a.raw, b.raw)}; }
inline V256 unpackhi16(V256 a, V256 b) { return {_mm256_unpackhi_epi16(a.raw, b.raw)}; }
inline V256 unpackhi32(V256 a, V256 b) { return {_mm256_unpackhi_epi32(a.raw, b.raw)}; }
inline V256 unpackhi64(V256 a, V256 b) { return {_mm256_unpackhi_epi64(a.raw, b.raw)}; }

// A mask byte cannot reach the other block: bits 4 to 6 are ignored, so 0x13 picks byte 3 of its
// own block.
inline V256 shuffleBytes(V256 a, V256 mask) { return {_mm256_shuffle_epi8(a.raw, mask.raw)}; }
// With N = 4 each block holds b's bytes 4 to 15, then a's bytes 0 to 3. From N = 16 on only a
// contributes, and from 32 on the result is zero.
template <int N>
V256 alignr(V256 a, V256 b) { return {_mm256_alignr_epi8(a.raw, b.raw, N)}; }
// Imm holds two bits per destination lane, lowest lane first, and applies to both blocks: 0x1B
// reverses the four lanes of each.
template <int Imm>
V256 shuffle32(V256 a) { return {_mm256_shuffle_epi32(a.raw, Imm)}; }
// The upper four words of each block pass through unchanged; shufflehi16 likewise leaves the lower
// four.
template <int Imm>
V256 shufflelo16(V256 a) { return {_mm256_shufflelo_epi16(a.raw, Imm)}; }
template <int Imm>
V256 shufflehi16(V256 a) { return {_mm256_shufflehi_epi16(a.raw, Imm)}; }

// ---------------------------------------------------------------------------
// Float lanes
// ---------------------------------------------------------------------------
inline F256 asFloat(V256 a) { return {_mm256_castsi256_ps(a.raw)}; }
// Reinterprets the bits without converting values; toInt32 is the numeric conversion.
inline V256 asInt(F256 a) { return {_mm256_castps_si256(a.raw)}; }

// Operand order fixed in assembly, as at 128 bits.
inline F256 add32f(F256 a, F256 b) {
    // In this operand order %1, which is a, is the first source. The VEX and EVEX forms accept
    // unaligned memory, so b may be "vm" here.
    __asm__("vaddps %2, %1, %0" : "=v"(a.raw) : "v"(a.raw), "vm"(b.raw));
    return a;
}
// Subtraction is not commutative, so the intrinsic suffices without assembly.
inline F256 sub32f(F256 a, F256 b) { return {_mm256_sub_ps(a.raw, b.raw)}; }
inline F256 mul32f(F256 a, F256 b) {
    __asm__("vmulps %2, %1, %0" : "=v"(a.raw) : "v"(a.raw), "vm"(b.raw));
    return a;
}
inline F256 div32f(F256 a, F256 b) { return {_mm256_div_ps(a.raw, b.raw)}; }
// Operand order matters for NaN: max32f(x, zero) turns a NaN in x into 0, while max32f(zero, x)
// passes it on.
inline F256 min32f(F256 a, F256 b) { return {_mm256_min_ps(a.raw, b.raw)}; }
inline F256 max32f(F256 a, F256 b) { return {_mm256_max_ps(a.raw, b.raw)}; }
inline F256 sqrt32f(F256 a) { return {_mm256_sqrt_ps(a.raw)}; }
// The estimate's relative error can reach 1.5 * 2^-12, so a caller needing full float precision
// has to refine it; the same bound holds for rsqrt32f.
inline F256 rcp32f(F256 a) { return {_mm256_rcp_ps(a.raw)}; }
inline F256 rsqrt32f(F256 a) { return {_mm256_rsqrt_ps(a.raw)}; }
// For -1.5, Floor and NearestEven give -2 while Ceil and Trunc give -1.
template <Round M>
F256 round32f(F256 a) { return {_mm256_round_ps(a.raw, static_cast<int>(M))}; }

// Integers beyond 24 significant bits are rounded: 16777217 becomes 16777216 under
// round-to-nearest.
inline F256 toFloat32(V256 a) { return {_mm256_cvtepi32_ps(a.raw)}; }
inline V256 toInt32(F256 a) { return {_mm256_cvtps_epi32(a.raw)}; }
inline V256 toInt32Trunc(F256 a) { return {_mm256_cvttps_epi32(a.raw)}; }

// The predicates of cmpeqps, cmpneqps, cmpltps, cmpleps, cmpordps, cmpunordps.
inline F256 cmpeq32f(F256 a, F256 b) { return {_mm256_cmp_ps(a.raw, b.raw, _CMP_EQ_OQ)}; }
// The unordered predicate makes a NaN lane compare as unequal, even to itself.
inline F256 cmpneq32f(F256 a, F256 b) { return {_mm256_cmp_ps(a.raw, b.raw, _CMP_NEQ_UQ)}; }
// False when either lane is NaN, as is cmple32f, so the complement of a < b is not the same as a
// >= b.
inline F256 cmplt32f(F256 a, F256 b) { return {_mm256_cmp_ps(a.raw, b.raw, _CMP_LT_OS)}; }
inline F256 cmple32f(F256 a, F256 b) { return {_mm256_cmp_ps(a.raw, b.raw, _CMP_LE_OS)}; }
inline F256 cmpord32f(F256 a, F256 b) { return {_mm256_cmp_ps(a.raw, b.raw, _CMP_ORD_Q)}; }
inline F256 cmpunord32f(F256 a, F256 b) { return {_mm256_cmp_ps(a.raw, b.raw, _CMP_UNORD_Q)}; }

inline F256 and_(F256 a, F256 b) { return {_mm256_and_ps(a.raw, b.raw)}; }
inline F256 or_(F256 a, F256 b) { return {_mm256_or_ps(a.raw, b.raw)}; }
inline F256 xor_(F256 a, F256 b) { return {_mm256_xor_ps(a.raw, b.raw)}; }
// With setf<F256>(-0.0f) as a, this clears the sign bits of b and so yields its absolute value.
inline F256 andnot(F256 a, F256 b) { return {_mm256_andnot_ps(a.raw, b.raw)}; }
// Only the sign bit of each mask lane counts, so a float used directly as the mask selects b where
// it is negative, including -0.0.
inline F256 blendv32f(F256 a, F256 b, F256 mask) { return {_mm256_blendv_ps(a.raw, b.raw, mask.raw)}; }

}  // namespace vrqcc::VRQCC_LEVEL_NS
