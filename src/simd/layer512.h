// The kernel layer on four 128-bit blocks (AVX-512 F, BW, VL, DQ). The
// instructions used here act on each 128-bit block as their SSE forms do on
// a register; compares give AVX-512 masks, which are widened back to lanes
// of all ones; phaddw, phaddd and rcpps, which have no 512-bit form, are
// computed from other per-block instructions. Included by simd/layer.h only.
#pragma once

namespace vrqcc::VRQCC_LEVEL_NS {

namespace detail {
// The cast only relabels the register and takes the low 256 bits, blocks 0 and 1; half1 has to
// extract blocks 2 and 3.
inline V256 half0(V512 v) { return {_mm512_castsi512_si256(v.raw)}; }
inline V256 half1(V512 v) { return {_mm512_extracti64x4_epi64(v.raw, 1)}; }
// The cast leaves the upper 256 bits of the widened value undefined. The insert at index 1
// overwrites exactly those bits, so none of them reach the result.
inline V512 join(V256 lo, V256 hi) { return {_mm512_inserti64x4(_mm512_castsi256_si512(lo.raw), hi.raw, 1)}; }
// Lanes of all ones where the mask's bit is set: the SSE form of a compare.
inline V512 lanes8(__mmask64 m) { return {_mm512_movm_epi8(m)}; }
inline V512 lanes16(__mmask32 m) { return {_mm512_movm_epi16(m)}; }
inline V512 lanes32(__mmask16 m) { return {_mm512_movm_epi32(m)}; }
// Only the type differs from lanes32. A lane of all ones is a NaN when read as a float, so these
// results are for bitwise use and blends, not for arithmetic.
inline F512 lanes32f(__mmask16 m) { return {_mm512_castsi512_ps(_mm512_movm_epi32(m))}; }
}  // namespace detail

// ---------------------------------------------------------------------------
// Construction
// ---------------------------------------------------------------------------
template <>
inline V512 zero<V512>() { return {_mm512_setzero_si512()}; }
template <>
inline F512 zero<F512>() { return {_mm512_setzero_ps()}; }
// The cast keeps the low 8 bits, so set8(255) and set8(-1) both fill the register with 0xFF bytes.
// set16 narrows to 16 bits in the same way.
template <>
inline V512 set8<V512>(int v) { return {_mm512_set1_epi8(static_cast<char>(v))}; }
template <>
inline V512 set16<V512>(int v) { return {_mm512_set1_epi16(static_cast<short>(v))}; }
template <>
inline V512 set32<V512>(int32_t v) { return {_mm512_set1_epi32(v)}; }
template <>
inline F512 setf<F512>(float v) { return {_mm512_set1_ps(v)}; }
template <>
inline V512 broadcast<V512>(const Block16& b) {
    // The 16 bytes are loaded unaligned and repeated in all four blocks, so one table or constant
    // serves the per-block instructions alike in each block.
    return {_mm512_broadcast_i32x4(_mm_loadu_si128(reinterpret_cast<const __m128i*>(b.data())))};
}

// ---------------------------------------------------------------------------
// Memory
// ---------------------------------------------------------------------------
template <>
inline V512 load<V512>(const void* p) { return {_mm512_loadu_si512(p)}; }
template <>
inline F512 load<F512>(const void* p) { return {_mm512_loadu_ps(p)}; }
inline void store(void* p, V512 v) { _mm512_storeu_si512(p, v.raw); }
inline void store(void* p, F512 v) { _mm512_storeu_ps(p, v.raw); }

template <>
inline V512 loadBlocks<V512>(const void* p, ptrdiff_t stride) {
    // At stride 16 the blocks lie end to end, at bytes 0, 16, 32 and 48, so one unaligned load
    // reads the same 64 bytes.
    if (stride == 16) return load<V512>(p);
    // The upper half starts two strides on and keeps the same stride: with stride 32 the halves
    // start at bytes 0 and 64, which puts the blocks at 0, 32, 64 and 96.
    return detail::join(loadBlocks<V256>(p, stride), loadBlocks<V256>(detail::at(p, 2 * stride), stride));
}
template <>
inline V512 loadBlocks64<V512>(const void* p, ptrdiff_t stride) {
    // There is no stride 16 shortcut here; both halves go to the 256-bit form whatever the stride.
    return detail::join(loadBlocks64<V256>(p, stride), loadBlocks64<V256>(detail::at(p, 2 * stride), stride));
}
template <>
inline V512 loadBlocks32<V512>(const void* p, ptrdiff_t stride) {
    return detail::join(loadBlocks32<V256>(p, stride), loadBlocks32<V256>(detail::at(p, 2 * stride), stride));
}
// Blocks 0, 1 and blocks 2, 3 as two 256-bit halves.
inline void storeBlocks(void* p, ptrdiff_t stride, V512 v) {
    if (stride == 16) return store(p, v);
    storeBlocks(p, stride, detail::half0(v));
    storeBlocks(detail::at(p, 2 * stride), stride, detail::half1(v));
}
inline void storeBlocks64(void* p, ptrdiff_t stride, V512 v) {
    storeBlocks64(p, stride, detail::half0(v));
    storeBlocks64(detail::at(p, 2 * stride), stride, detail::half1(v));
}
inline void storeBlocksHigh64(void* p, ptrdiff_t stride, V512 v) {
    storeBlocksHigh64(p, stride, detail::half0(v));
    storeBlocksHigh64(detail::at(p, 2 * stride), stride, detail::half1(v));
}
inline void storeBlocks32(void* p, ptrdiff_t stride, V512 v) {
    storeBlocks32(p, stride, detail::half0(v));
    storeBlocks32(detail::at(p, 2 * stride), stride, detail::half1(v));
}
inline void storeBlocks16(void* p, ptrdiff_t stride, V512 v) {
    storeBlocks16(p, stride, detail::half0(v));
    storeBlocks16(detail::at(p, 2 * stride), stride, detail::half1(v));
}
// The 4 x 4 blocks of a, b, c, d transposed into steps 0..3: four 64-byte
// stores.
inline void storeBlocks4(void* p, V512 a, V512 b, V512 c, V512 d) {
    // The immediate holds four 2-bit block numbers, lowest first: the first two pick from the
    // first operand, the last two from the second. 0x88 is 0, 2, 0, 2 and 0xDD is 1, 3, 1, 3.
    const __m512i ab02 = _mm512_shuffle_i64x2(a.raw, b.raw, 0x88);  // a0 a2 b0 b2
    const __m512i ab13 = _mm512_shuffle_i64x2(a.raw, b.raw, 0xDD);  // a1 a3 b1 b3
    const __m512i cd02 = _mm512_shuffle_i64x2(c.raw, d.raw, 0x88);
    const __m512i cd13 = _mm512_shuffle_i64x2(c.raw, d.raw, 0xDD);
    // The second round applies the same two picks to the pairs. Blocks 0 and 2 of ab02 are a0 and
    // b0, and those of cd02 are c0 and d0; 0xDD takes the a2, b2, c2, d2 left over. All four
    // inputs are already in registers, so the order of the stores does not affect what is written.
    store(p, V512{_mm512_shuffle_i64x2(ab02, cd02, 0x88)});                   // a0 b0 c0 d0
    store(detail::at(p, 64), V512{_mm512_shuffle_i64x2(ab13, cd13, 0x88)});   // a1 b1 c1 d1
    store(detail::at(p, 128), V512{_mm512_shuffle_i64x2(ab02, cd02, 0xDD)});  // a2 b2 c2 d2
    store(detail::at(p, 192), V512{_mm512_shuffle_i64x2(ab13, cd13, 0xDD)});  // a3 b3 c3 d3
}
inline void storeBlocksMasked(void* p, ptrdiff_t stride, V512 v, uint16_t mask) {
    // The multiplication copies the 16-bit mask into each 16-bit field of the 64-bit one, without
    // carries because the mask fits its field: 0x000F becomes 0x000F000F000F000F, which writes the
    // low four bytes of each block. Bytes whose bit is clear are left untouched in memory.
    if (stride == 16) return _mm512_mask_storeu_epi8(p, mask * 0x0001000100010001ull, v.raw);
    storeBlocksMasked(p, stride, detail::half0(v), mask);
    storeBlocksMasked(detail::at(p, 2 * stride), stride, detail::half1(v), mask);
}

// ---------------------------------------------------------------------------
// Integer lanes
// ---------------------------------------------------------------------------
inline V512 add8(V512 a, V512 b) { return {_mm512_add_epi8(a.raw, b.raw)}; }
inline V512 add16(V512 a, V512 b) { return {_mm512_add_epi16(a.raw, b.raw)}; }
inline V512 add32(V512 a, V512 b) { return {_mm512_add_epi32(a.raw, b.raw)}; }
inline V512 add64(V512 a, V512 b) { return {_mm512_add_epi64(a.raw, b.raw)}; }
inline V512 sub8(V512 a, V512 b) { return {_mm512_sub_epi8(a.raw, b.raw)}; }
inline V512 sub16(V512 a, V512 b) { return {_mm512_sub_epi16(a.raw, b.raw)}; }
inline V512 sub32(V512 a, V512 b) { return {_mm512_sub_epi32(a.raw, b.raw)}; }
inline V512 sub64(V512 a, V512 b) { return {_mm512_sub_epi64(a.raw, b.raw)}; }
// The adds and subs forms clamp where add and sub wrap: adds8 gives 127 for 100 + 100, adds8u
// gives 255 for 200 + 100, and subs8u gives 0 for 10 - 20.
inline V512 adds8(V512 a, V512 b) { return {_mm512_adds_epi8(a.raw, b.raw)}; }
inline V512 adds8u(V512 a, V512 b) { return {_mm512_adds_epu8(a.raw, b.raw)}; }
inline V512 adds16(V512 a, V512 b) { return {_mm512_adds_epi16(a.raw, b.raw)}; }
inline V512 adds16u(V512 a, V512 b) { return {_mm512_adds_epu16(a.raw, b.raw)}; }
inline V512 subs8(V512 a, V512 b) { return {_mm512_subs_epi8(a.raw, b.raw)}; }
inline V512 subs8u(V512 a, V512 b) { return {_mm512_subs_epu8(a.raw, b.raw)}; }
inline V512 subs16(V512 a, V512 b) { return {_mm512_subs_epi16(a.raw, b.raw)}; }
inline V512 subs16u(V512 a, V512 b) { return {_mm512_subs_epu16(a.raw, b.raw)}; }

inline V512 mullo16(V512 a, V512 b) { return {_mm512_mullo_epi16(a.raw, b.raw)}; }
inline V512 mullo32(V512 a, V512 b) { return {_mm512_mullo_epi32(a.raw, b.raw)}; }
// The signed and unsigned high halves differ once a top bit is set: for 0xFFFF times 2, mulhi16
// sees -2 and gives 0xFFFF, while mulhi16u sees 131070 and gives 1. The low half from mullo16 is
// the same for both readings.
inline V512 mulhi16(V512 a, V512 b) { return {_mm512_mulhi_epi16(a.raw, b.raw)}; }
inline V512 mulhi16u(V512 a, V512 b) { return {_mm512_mulhi_epu16(a.raw, b.raw)}; }
// Each lane is (a * b + 0x4000) >> 15, a rounded Q15 product: 16384 * 3 is 1.5 in those units and
// gives 2. The one overflow is -32768 times -32768, which wraps to -32768.
inline V512 mulhrs16(V512 a, V512 b) { return {_mm512_mulhrs_epi16(a.raw, b.raw)}; }
inline V512 madd16(V512 a, V512 b) { return {_mm512_madd_epi16(a.raw, b.raw)}; }
// The operands are not interchangeable: a is read as unsigned bytes and b as signed ones. The sum
// of each product pair saturates, so 255 * 127 + 255 * 127 = 64770 becomes 32767.
inline V512 maddubs16(V512 a, V512 b) { return {_mm512_maddubs_epi16(a.raw, b.raw)}; }
// The average rounds up, (a + b + 1) >> 1, without losing the carry: 1 and 2 give 2, 255 and 255
// give 255.
inline V512 avg8u(V512 a, V512 b) { return {_mm512_avg_epu8(a.raw, b.raw)}; }
inline V512 avg16u(V512 a, V512 b) { return {_mm512_avg_epu16(a.raw, b.raw)}; }
// phaddw per block, [pair sums of a | pair sums of b] wrapping: the even and
// the odd words of a and b, each gathered by an unsigned pack of zero-extended
// words (no saturation then), added.
inline V512 hadd16(V512 a, V512 b) {
    const __m512i low = _mm512_set1_epi32(0xFFFF);
    const __m512i even = _mm512_packus_epi32(_mm512_and_si512(a.raw, low), _mm512_and_si512(b.raw, low));
    // The shift has to be logical. An arithmetic one would make odd words from 0x8000 up negative,
    // and the pack, which reads its input as signed, would clamp them to 0.
    const __m512i odd = _mm512_packus_epi32(_mm512_srli_epi32(a.raw, 16), _mm512_srli_epi32(b.raw, 16));
    return {_mm512_add_epi16(even, odd)};
}
// phaddd per block, [a0 + a1, a2 + a3, b0 + b1, b2 + b3] wrapping: the even
// and the odd lanes of a and b gathered by shufps, added.
inline V512 hadd32(V512 a, V512 b) {
    const __m512 fa = _mm512_castsi512_ps(a.raw), fb = _mm512_castsi512_ps(b.raw);
    // The casts and shufps only move bits, so integers whose pattern happens to be a NaN or a
    // denormal pass through unchanged.
    const __m512i even = _mm512_castps_si512(_mm512_shuffle_ps(fa, fb, _MM_SHUFFLE(2, 0, 2, 0)));
    const __m512i odd = _mm512_castps_si512(_mm512_shuffle_ps(fa, fb, _MM_SHUFFLE(3, 1, 3, 1)));
    return {_mm512_add_epi32(even, odd)};
}

inline V512 min8(V512 a, V512 b) { return {_mm512_min_epi8(a.raw, b.raw)}; }
inline V512 min8u(V512 a, V512 b) { return {_mm512_min_epu8(a.raw, b.raw)}; }
inline V512 min16(V512 a, V512 b) { return {_mm512_min_epi16(a.raw, b.raw)}; }
inline V512 min16u(V512 a, V512 b) { return {_mm512_min_epu16(a.raw, b.raw)}; }
inline V512 min32(V512 a, V512 b) { return {_mm512_min_epi32(a.raw, b.raw)}; }
inline V512 min32u(V512 a, V512 b) { return {_mm512_min_epu32(a.raw, b.raw)}; }
inline V512 max8(V512 a, V512 b) { return {_mm512_max_epi8(a.raw, b.raw)}; }
inline V512 max8u(V512 a, V512 b) { return {_mm512_max_epu8(a.raw, b.raw)}; }
inline V512 max16(V512 a, V512 b) { return {_mm512_max_epi16(a.raw, b.raw)}; }
inline V512 max16u(V512 a, V512 b) { return {_mm512_max_epu16(a.raw, b.raw)}; }
inline V512 max32(V512 a, V512 b) { return {_mm512_max_epi32(a.raw, b.raw)}; }
inline V512 max32u(V512 a, V512 b) { return {_mm512_max_epu32(a.raw, b.raw)}; }
// The most negative value has no positive counterpart and comes back unchanged: abs8 of -128 is
// 0x80, which is 128 if read as unsigned. The wider forms behave alike.
inline V512 abs8(V512 a) { return {_mm512_abs_epi8(a.raw)}; }
inline V512 abs16(V512 a) { return {_mm512_abs_epi16(a.raw)}; }
inline V512 abs32(V512 a) { return {_mm512_abs_epi32(a.raw)}; }

inline V512 cmpeq8(V512 a, V512 b) { return detail::lanes8(_mm512_cmpeq_epi8_mask(a.raw, b.raw)); }
inline V512 cmpeq16(V512 a, V512 b) { return detail::lanes16(_mm512_cmpeq_epi16_mask(a.raw, b.raw)); }
inline V512 cmpeq32(V512 a, V512 b) { return detail::lanes32(_mm512_cmpeq_epi32_mask(a.raw, b.raw)); }
// The greater-than compares are signed: 0x80 counts as -128 and is not greater than 0x01.
inline V512 cmpgt8(V512 a, V512 b) { return detail::lanes8(_mm512_cmpgt_epi8_mask(a.raw, b.raw)); }
inline V512 cmpgt16(V512 a, V512 b) { return detail::lanes16(_mm512_cmpgt_epi16_mask(a.raw, b.raw)); }
inline V512 cmpgt32(V512 a, V512 b) { return detail::lanes32(_mm512_cmpgt_epi32_mask(a.raw, b.raw)); }
// pblendvb: the mask's bit 7 of each byte selects, as vpmovb2m reads it.
inline V512 blendv8(V512 a, V512 b, V512 mask) {
    // A set bit takes the byte from b, a clear one from a. The mask need not be a compare result:
    // 0x80 selects b and 0x7F selects a.
    return {_mm512_mask_blend_epi8(_mm512_movepi8_mask(mask.raw), a.raw, b.raw)};
}

inline V512 and_(V512 a, V512 b) { return {_mm512_and_si512(a.raw, b.raw)}; }
inline V512 or_(V512 a, V512 b) { return {_mm512_or_si512(a.raw, b.raw)}; }
inline V512 xor_(V512 a, V512 b) { return {_mm512_xor_si512(a.raw, b.raw)}; }
// The first operand is the inverted one, ~a & b: a = 0x0F with b = 0xFF gives 0xF0. Swapping the
// arguments changes the result.
inline V512 andnot(V512 a, V512 b) { return {_mm512_andnot_si512(a.raw, b.raw)}; }

// Shift counts are template parameters because the instructions encode them as immediates. For the
// logical shifts, a count of the lane width or more gives zero.
template <int N>
V512 sll16(V512 a) { return {_mm512_slli_epi16(a.raw, N)}; }
template <int N>
V512 sll32(V512 a) { return {_mm512_slli_epi32(a.raw, N)}; }
template <int N>
V512 sll64(V512 a) { return {_mm512_slli_epi64(a.raw, N)}; }
template <int N>
V512 srl16(V512 a) { return {_mm512_srli_epi16(a.raw, N)}; }
template <int N>
V512 srl32(V512 a) { return {_mm512_srli_epi32(a.raw, N)}; }
template <int N>
V512 srl64(V512 a) { return {_mm512_srli_epi64(a.raw, N)}; }
// The sign bit is shifted in, so the result rounds towards minus infinity: -3 shifted by 1 is -2.
// Counts past the lane width leave all sign bits, not zero.
template <int N>
V512 sra16(V512 a) { return {_mm512_srai_epi16(a.raw, N)}; }
template <int N>
V512 sra32(V512 a) { return {_mm512_srai_epi32(a.raw, N)}; }
// Here N counts bytes, not bits, and nothing crosses a block border: bsll<4> drops the top four
// bytes of each block and clears its lowest four.
template <int N>
V512 bsll(V512 a) { return {_mm512_bslli_epi128(a.raw, N)}; }
template <int N>
V512 bsrl(V512 a) { return {_mm512_bsrli_epi128(a.raw, N)}; }

// ---------------------------------------------------------------------------
// Packs, unpacks, shuffles
// ---------------------------------------------------------------------------
inline V512 packus16(V512 a, V512 b) { return {_mm512_packus_epi16(a.raw, b.raw)}; }
// The packs read their input as signed, the packus forms included: packus16 turns -5 into 0 and
// 300 into 255, while packs16 turns 300 into 127. In each block the low half comes from a and the
// high half from b, so across the register the result is interleaved by block, not all of a
// followed by all of b.
inline V512 packs16(V512 a, V512 b) { return {_mm512_packs_epi16(a.raw, b.raw)}; }
inline V512 packus32(V512 a, V512 b) { return {_mm512_packus_epi32(a.raw, b.raw)}; }
inline V512 packs32(V512 a, V512 b) { return {_mm512_packs_epi32(a.raw, b.raw)}; }

inline V512 unpacklo8(V512 a, V512 b) { return {_mm512_unpacklo_epi8(a.raw, b.raw)}; }
inline V512 unpacklo16(V512 a, V512 b) { return {_mm512_unpacklo_epi16(a.raw, b.raw)}; }
inline V512 unpacklo32(V512 a, V512 b) { return {_mm512_unpacklo_epi32(a.raw, b.raw)}; }
inline V512 unpacklo64(V512 a, V512 b) { return {_mm512_unpacklo_epi64(a.raw, b.raw)}; }
// The low and high forms work on the halves of each block, not of the register. With a zero b they
// widen unsigned bytes to words, and packus16 of the low and then the high result restores the
// original byte order.
inline V512 unpackhi8(V512 a, V512 b) { return {_mm512_unpackhi_epi8(a.raw, b.raw)}; }
inline V512 unpackhi16(V512 a, V512 b) { return {_mm512_unpackhi_epi16(a.raw, b.raw)}; }
inline V512 unpackhi32(V512 a, V512 b) { return {_mm512_unpackhi_epi32(a.raw, b.raw)}; }
inline V512 unpackhi64(V512 a, V512 b) { return {_mm512_unpackhi_epi64(a.raw, b.raw)}; }

// An index reaches only the 16 bytes of its own block: its low four bits choose, so 0x03 and 0x13
// both take byte 3, and a set bit 7 gives a zero byte.
inline V512 shuffleBytes(V512 a, V512 mask) { return {_mm512_shuffle_epi8(a.raw, mask.raw)}; }
// vpalignr's byte form works per block (valignd, the dword form, does not).
template <int N>
V512 alignr(V512 a, V512 b) { return {_mm512_alignr_epi8(a.raw, b.raw, N)}; }
// The intrinsic takes an enum, to which C++ does not convert an int implicitly, hence the cast.
// Imm holds two bits per lane, lowest lane first: 0x1B reverses the four lanes of each block.
template <int Imm>
V512 shuffle32(V512 a) { return {_mm512_shuffle_epi32(a.raw, static_cast<_MM_PERM_ENUM>(Imm))}; }
// Only the low four words of each block are reordered, and the high four are copied; shufflehi16
// does the opposite.
template <int Imm>
V512 shufflelo16(V512 a) { return {_mm512_shufflelo_epi16(a.raw, Imm)}; }
template <int Imm>
V512 shufflehi16(V512 a) { return {_mm512_shufflehi_epi16(a.raw, Imm)}; }

// ---------------------------------------------------------------------------
// Float lanes
// ---------------------------------------------------------------------------
inline F512 asFloat(V512 a) { return {_mm512_castsi512_ps(a.raw)}; }
// The bits are reinterpreted, not converted: 1.0f becomes 0x3F800000 here, but 1 through toInt32.
inline V512 asInt(F512 a) { return {_mm512_castps_si512(a.raw)}; }

// Operand order fixed in assembly, as at 128 bits.
inline F512 add32f(F512 a, F512 b) {
    // When both operands are NaNs, x86 returns the first source's, so the order shows in the
    // result. Addition being commutative, a compiler may swap the operands of the intrinsic; here
    // a stays the first source, and only b may come from memory.
    __asm__("vaddps %2, %1, %0" : "=v"(a.raw) : "v"(a.raw), "vm"(b.raw));
    return a;
}
inline F512 sub32f(F512 a, F512 b) { return {_mm512_sub_ps(a.raw, b.raw)}; }
inline F512 mul32f(F512 a, F512 b) {
    __asm__("vmulps %2, %1, %0" : "=v"(a.raw) : "v"(a.raw), "vm"(b.raw));
    return a;
}
inline F512 div32f(F512 a, F512 b) { return {_mm512_div_ps(a.raw, b.raw)}; }
// If either lane is a NaN, or both are zeros, minps and maxps return the second operand:
// min32f(NaN, 1) is 1 but min32f(1, NaN) is NaN. The argument order is therefore part of the
// result.
inline F512 min32f(F512 a, F512 b) { return {_mm512_min_ps(a.raw, b.raw)}; }
inline F512 max32f(F512 a, F512 b) { return {_mm512_max_ps(a.raw, b.raw)}; }
inline F512 sqrt32f(F512 a) { return {_mm512_sqrt_ps(a.raw)}; }
// rcpps on each 256-bit half: the 512-bit estimate (vrcp14ps) gives other values.
inline F512 rcp32f(F512 a) {
    const __m256 lo = _mm256_rcp_ps(_mm512_castps512_ps256(a.raw));
    const __m256 hi = _mm256_rcp_ps(_mm512_extractf32x8_ps(a.raw, 1));
    // As in join, the insert replaces the upper half that the widening cast leaves undefined.
    return {_mm512_insertf32x8(_mm512_castps256_ps512(lo), hi, 1)};
}
// rsqrtps on each 256-bit half, for the same reason (vrsqrt14ps is another estimate).
inline F512 rsqrt32f(F512 a) {
    const __m256 lo = _mm256_rsqrt_ps(_mm512_castps512_ps256(a.raw));
    const __m256 hi = _mm256_rsqrt_ps(_mm512_extractf32x8_ps(a.raw, 1));
    return {_mm512_insertf32x8(_mm512_castps256_ps512(lo), hi, 1)};
}
// vrndscaleps with scale 0 is roundps.
template <Round M>
F512 round32f(F512 a) { return {_mm512_roundscale_ps(a.raw, static_cast<int>(M))}; }

inline F512 toFloat32(V512 a) { return {_mm512_cvtepi32_ps(a.raw)}; }
inline V512 toInt32(F512 a) { return {_mm512_cvtps_epi32(a.raw)}; }
inline V512 toInt32Trunc(F512 a) { return {_mm512_cvttps_epi32(a.raw)}; }

inline F512 cmpeq32f(F512 a, F512 b) { return detail::lanes32f(_mm512_cmp_ps_mask(a.raw, b.raw, _CMP_EQ_OQ)); }
// The unordered predicate makes this the exact complement of cmpeq32f: a lane with a NaN is
// unequal here and not equal there.
inline F512 cmpneq32f(F512 a, F512 b) { return detail::lanes32f(_mm512_cmp_ps_mask(a.raw, b.raw, _CMP_NEQ_UQ)); }
// Both ordering compares are false when a NaN is involved, so inverting cmplt32f is not the same
// as a >= b. The signalling predicates, those of cmpltps and cmpleps, raise the invalid flag even
// for quiet NaNs.
inline F512 cmplt32f(F512 a, F512 b) { return detail::lanes32f(_mm512_cmp_ps_mask(a.raw, b.raw, _CMP_LT_OS)); }
inline F512 cmple32f(F512 a, F512 b) { return detail::lanes32f(_mm512_cmp_ps_mask(a.raw, b.raw, _CMP_LE_OS)); }
// True where neither operand is a NaN, so passing the same vector twice marks its non-NaN lanes.
inline F512 cmpord32f(F512 a, F512 b) { return detail::lanes32f(_mm512_cmp_ps_mask(a.raw, b.raw, _CMP_ORD_Q)); }
inline F512 cmpunord32f(F512 a, F512 b) {
    return detail::lanes32f(_mm512_cmp_ps_mask(a.raw, b.raw, _CMP_UNORD_Q));
}

inline F512 and_(F512 a, F512 b) { return {_mm512_and_ps(a.raw, b.raw)}; }
inline F512 or_(F512 a, F512 b) { return {_mm512_or_ps(a.raw, b.raw)}; }
inline F512 xor_(F512 a, F512 b) { return {_mm512_xor_ps(a.raw, b.raw)}; }
// With -0.0f in every lane of a, this clears the sign bits of b, giving its absolute values.
inline F512 andnot(F512 a, F512 b) { return {_mm512_andnot_ps(a.raw, b.raw)}; }
// blendvps: the mask's bit 31 of each lane selects, as vpmovd2m reads it.
inline F512 blendv32f(F512 a, F512 b, F512 mask) {
    // Only the sign bit counts, not the float's value: a mask lane of -0.0f selects b, one of
    // +0.0f selects a.
    return {_mm512_mask_blend_ps(_mm512_movepi32_mask(_mm512_castps_si512(mask.raw)), a.raw, b.raw)};
}

}  // namespace vrqcc::VRQCC_LEVEL_NS
