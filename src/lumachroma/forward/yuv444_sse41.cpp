// SSE4.1 kernels of RGB to YUV 4:4:4 (yuv444_forms.h).
#include "entry/conventions.h"

#if VRQCC_SIMD

#include "lumachroma/forward/yuv444_forms.h"
#include "lumachroma/forward/yuv444_kernels.h"
#include "lumachroma/sse41_util.h"

namespace vrqcc::lc::fwd::yuv444 {
namespace {

using namespace vrqcc::lc::sse;

// Truncating high halves on eight 16-bit lanes per channel. r8, g8, b8 hold the samples times
// 256 (the sample in the high byte); the chroma products take the samples
// times 128. Returns the luma sum (Y is its high byte) and the chroma sums
// already shifted, (sum >> 6), before the offset 128 and the saturation.
struct HighHalves {
    __m128i yr = _mm_set1_epi16(static_cast<int16_t>(kYr));
    __m128i yg = _mm_set1_epi16(static_cast<int16_t>(kYgTrunc));
    __m128i yb = _mm_set1_epi16(static_cast<int16_t>(kYb));
    __m128i ur = _mm_set1_epi16(kUr), ug = _mm_set1_epi16(kUg), ub = _mm_set1_epi16(kUb);
    __m128i vr = _mm_set1_epi16(kVr), vg = _mm_set1_epi16(kVg), vb = _mm_set1_epi16(kVb);

    void eval(__m128i r8, __m128i g8, __m128i b8, __m128i& ysum, __m128i& u, __m128i& v) const {
        // floor(19595 R/256) + floor(38469 G/256) + floor(7471 B/256); below 65536.
        ysum = _mm_add_epi16(_mm_add_epi16(_mm_mulhi_epu16(r8, yr), _mm_mulhi_epu16(g8, yg)), _mm_mulhi_epu16(b8, yb));
        const __m128i r7 = _mm_srli_epi16(r8, 1), g7 = _mm_srli_epi16(g8, 1), b7 = _mm_srli_epi16(b8, 1);
        // (floor(-4816 R/512) + floor(-9469 G/512) + floor(14286 B/512)) >> 6, and V alike.
        u = _mm_srai_epi16(
            _mm_add_epi16(_mm_add_epi16(_mm_mulhi_epi16(r7, ur), _mm_mulhi_epi16(g7, ug)), _mm_mulhi_epi16(b7, ub)), 6);
        v = _mm_srai_epi16(
            _mm_add_epi16(_mm_add_epi16(_mm_mulhi_epi16(r7, vr), _mm_mulhi_epi16(g7, vg)), _mm_mulhi_epi16(b7, vb)), 6);
    }
};

// Sat(c + 128) of two vectors of chroma sums as 16 bytes: the signed pack
// holds each sum to -128..127, and flipping bit 7 adds 128.
inline __m128i biasChroma(__m128i lo, __m128i hi) {
    return _mm_xor_si128(_mm_packs_epi16(lo, hi), _mm_set1_epi8(static_cast<char>(0x80)));
}

// R, G, B of 16 packed pixels as 16-bit lanes, samples in the high bytes.
using Gather3x16 = GatherWords3x16<0, 1, 2>;

// Where output byte j of block k of 16 packed Y, U, V pixels comes from:
// source 0 ylo (Y of pixel p in byte 2p+1), 1 yhi (pixel 8+p), 2 uvlo (U of
// pixel p in byte p, V in byte 8+p), 3 uvhi (pixels 8..15).
constexpr Mask scatterYuvMask(int block, int source) {
    Mask m{};
    for (int j = 0; j < 16; ++j) {
        const int g = 16 * block + j, px = g / 3, ch = g % 3;
        const bool hi = px >= 8;
        const int p = px - (hi ? 8 : 0);
        const int src = ch == 0 ? (hi ? 1 : 0) : (hi ? 3 : 2);
        const int byte = ch == 0 ? 2 * p + 1 : ch == 1 ? p : 8 + p;
        m[j] = src == source ? static_cast<int8_t>(byte) : int8_t{-1};
    }
    return m;
}

}  // namespace

template <>
void kernel444<truncatingHighHalves, RgbC3Src, YccC3Dst>(const px::Rows<RgbC3Src, 1>& src, const YccC3Dst::Row& dst,
                                                         int n) {
    const HighHalves f;
    const Gather3x16 gather;
    // Block 0 holds pixels 0..5 (ylo, uvlo), block 1 pixels 5..10 (all four
    // sources), block 2 pixels 10..15 (yhi, uvhi).
    static constexpr Mask ko[8] = {scatterYuvMask(0, 0), scatterYuvMask(0, 2), scatterYuvMask(1, 0),
                                   scatterYuvMask(1, 1), scatterYuvMask(1, 2), scatterYuvMask(1, 3),
                                   scatterYuvMask(2, 1), scatterYuvMask(2, 3)};
    __m128i o[8];
    for (int i = 0; i < 8; ++i) o[i] = load(ko[i]);
    for (int x = 0; x < n; x += 16) {
        const uint8_t* s = src[0].p + 3 * static_cast<ptrdiff_t>(x);
        uint8_t* d = dst.p + 3 * static_cast<ptrdiff_t>(x);
        const __m128i a = loadu(s), b = loadu(s + 16), c = loadu(s + 32);
        __m128i ylo, ulo, vlo, yhi, uhi, vhi;
        f.eval(gather.lo(0, a, b), gather.lo(1, a, b), gather.lo(2, a, b), ylo, ulo, vlo);
        f.eval(gather.hi(0, b, c), gather.hi(1, b, c), gather.hi(2, b, c), yhi, uhi, vhi);
        const __m128i uvlo = biasChroma(ulo, vlo), uvhi = biasChroma(uhi, vhi);
        storeu(d, _mm_or_si128(_mm_shuffle_epi8(ylo, o[0]), _mm_shuffle_epi8(uvlo, o[1])));
        storeu(d + 16, _mm_or_si128(_mm_or_si128(_mm_shuffle_epi8(ylo, o[2]), _mm_shuffle_epi8(yhi, o[3])),
                                    _mm_or_si128(_mm_shuffle_epi8(uvlo, o[4]), _mm_shuffle_epi8(uvhi, o[5]))));
        storeu(d + 32, _mm_or_si128(_mm_shuffle_epi8(yhi, o[6]), _mm_shuffle_epi8(uvhi, o[7])));
    }
}

// Luma sums of pixels 0..7 and 8..15 to 16 bytes of Y (their high bytes).
inline __m128i lumaBytes(__m128i lo, __m128i hi) {
    return _mm_packus_epi16(_mm_srli_epi16(lo, 8), _mm_srli_epi16(hi, 8));
}

template <>
void kernel444<truncatingHighHalves, RgbC3Src, YccP3Dst>(const px::Rows<RgbC3Src, 1>& src, const YccP3Dst::Row& dst,
                                                         int n) {
    const HighHalves f;
    const Gather3x16 gather;
    int x = 0;
    for (; x + 16 <= n; x += 16) {
        const uint8_t* s = src[0].p + 3 * static_cast<ptrdiff_t>(x);
        const __m128i a = loadu(s), b = loadu(s + 16), c = loadu(s + 32);
        __m128i ylo, ulo, vlo, yhi, uhi, vhi;
        f.eval(gather.lo(0, a, b), gather.lo(1, a, b), gather.lo(2, a, b), ylo, ulo, vlo);
        f.eval(gather.hi(0, b, c), gather.hi(1, b, c), gather.hi(2, b, c), yhi, uhi, vhi);
        storeu(dst.p[0] + x, lumaBytes(ylo, yhi));
        storeu(dst.p[1] + x, biasChroma(ulo, uhi));
        storeu(dst.p[2] + x, biasChroma(vlo, vhi));
    }
    if (x < n) {  // one block of 8 pixels: 24 bytes, read as 16 + 8
        const uint8_t* s = src[0].p + 3 * static_cast<ptrdiff_t>(x);
        const __m128i a = loadu(s), b = loadl(s + 16);
        __m128i y, u, v;
        f.eval(gather.lo(0, a, b), gather.lo(1, a, b), gather.lo(2, a, b), y, u, v);
        storel(dst.p[0] + x, lumaBytes(y, y));
        storel(dst.p[1] + x, biasChroma(u, u));
        storel(dst.p[2] + x, biasChroma(v, v));
    }
}

template <>
void kernel444<truncatingHighHalves, RgbP3Src, YccP3Dst>(const px::Rows<RgbP3Src, 1>& src, const YccP3Dst::Row& dst,
                                                         int n) {
    const HighHalves f;
    const __m128i z = _mm_setzero_si128();
    for (int x = 0; x < n; x += 16) {
        const __m128i r = loadu(src[0].p[0] + x), g = loadu(src[0].p[1] + x), b = loadu(src[0].p[2] + x);
        __m128i ylo, ulo, vlo, yhi, uhi, vhi;
        f.eval(_mm_unpacklo_epi8(z, r), _mm_unpacklo_epi8(z, g), _mm_unpacklo_epi8(z, b), ylo, ulo, vlo);
        f.eval(_mm_unpackhi_epi8(z, r), _mm_unpackhi_epi8(z, g), _mm_unpackhi_epi8(z, b), yhi, uhi, vhi);
        storeu(dst.p[0] + x, lumaBytes(ylo, yhi));
        storeu(dst.p[1] + x, biasChroma(ulo, uhi));
        storeu(dst.p[2] + x, biasChroma(vlo, vhi));
    }
}

namespace {

// The halved form on eight pixels whose R, G, B are 16-bit lanes (0..255).
inline void halved8(__m128i r, __m128i g, __m128i b, __m128i& y, __m128i& u, __m128i& v) {
    const __m128i one = _mm_set1_epi16(1), c128 = _mm_set1_epi16(128);
    // S = floor(9798 R/16384) + floor(19235 G/16384) + floor(3736 B/16384): products of 4x the sample.
    const __m128i s = _mm_add_epi16(_mm_add_epi16(_mm_mulhi_epi16(_mm_slli_epi16(r, 2), _mm_set1_epi16(kYrHalf)),
                                                  _mm_mulhi_epi16(_mm_slli_epi16(g, 2), _mm_set1_epi16(kYgHalf))),
                                    _mm_mulhi_epi16(_mm_slli_epi16(b, 2), _mm_set1_epi16(kYbHalf)));
    y = _mm_srai_epi16(_mm_add_epi16(s, one), 1);
    const __m128i sp1 = _mm_add_epi16(s, one);
    // U = floor((2B - S - 1) 16121 / 65536) + 128, V likewise with R and 28737.
    u = _mm_add_epi16(_mm_mulhi_epi16(_mm_sub_epi16(_mm_add_epi16(b, b), sp1), _mm_set1_epi16(kUScaleHalf)), c128);
    v = _mm_add_epi16(_mm_mulhi_epi16(_mm_sub_epi16(_mm_add_epi16(r, r), sp1), _mm_set1_epi16(kVScaleHalf)), c128);
}

// Masks that spread channel ch of four RGBA pixels into 16-bit lanes 0..3
// (half 0) or 4..7 (half 1).
constexpr Mask rgbaToWords(int ch, int half) {
    Mask m{};
    for (int j = 0; j < 16; ++j) m[j] = -1;
    for (int i = 0; i < 4; ++i) m[2 * (4 * half + i)] = static_cast<int8_t>(4 * i + ch);
    return m;
}

}  // namespace

template <>
void kernel444<halved, RgbaC4Src, YccaP4Dst>(const px::Rows<RgbaC4Src, 1>& src, const YccaP4Dst::Row& dst, int n) {
    static constexpr Mask kw[4][2] = {
        {rgbaToWords(0, 0), rgbaToWords(0, 1)},
        {rgbaToWords(1, 0), rgbaToWords(1, 1)},
        {rgbaToWords(2, 0), rgbaToWords(2, 1)},
        {rgbaToWords(3, 0), rgbaToWords(3, 1)},
    };
    __m128i m[4][2];
    for (int c = 0; c < 4; ++c)
        for (int h = 0; h < 2; ++h) m[c][h] = load(kw[c][h]);
    // Eight pixels (32 bytes) at a time: each channel as eight 16-bit lanes.
    for (int x = 0; x < n; x += 8) {
        const uint8_t* s = src[0].p + 4 * static_cast<ptrdiff_t>(x);
        const __m128i p0 = loadu(s), p1 = loadu(s + 16);
        __m128i ch[4];
        for (int c = 0; c < 4; ++c) ch[c] = _mm_or_si128(_mm_shuffle_epi8(p0, m[c][0]), _mm_shuffle_epi8(p1, m[c][1]));
        __m128i y, u, v;
        halved8(ch[0], ch[1], ch[2], y, u, v);
        storel(dst.p[0] + x, _mm_packus_epi16(y, y));
        storel(dst.p[1] + x, _mm_packus_epi16(u, u));
        storel(dst.p[2] + x, _mm_packus_epi16(v, v));
        storel(dst.p[3] + x, _mm_packus_epi16(ch[3], ch[3]));
    }
}

namespace {

// Masks over four RGBA pixels: (R, B) and (G, G) as 16-bit pairs of each
// 32-bit lane, and R and B alone in the high half of each lane (times 65536).
constexpr Mask rgbaPairs(int first, int second) {
    Mask m{};
    for (int i = 0; i < 4; ++i) {
        m[4 * i] = static_cast<int8_t>(4 * i + first);
        m[4 * i + 1] = -1;
        m[4 * i + 2] = static_cast<int8_t>(4 * i + second);
        m[4 * i + 3] = -1;
    }
    return m;
}
constexpr Mask rgbaHigh(int ch) {
    Mask m{};
    for (int i = 0; i < 4; ++i) {
        m[4 * i] = m[4 * i + 1] = m[4 * i + 3] = -1;
        m[4 * i + 2] = static_cast<int8_t>(4 * i + ch);
    }
    return m;
}
// Y, U, V bytes (each in lanes 0..7 of its register) to bytes 0..2 of eight
// four-byte pixels; `half` selects pixels 0..3 or 4..7, byte 3 stays zero.
constexpr Mask yuvToRgba(int ch, int half) {
    Mask m{};
    for (int j = 0; j < 16; ++j) m[j] = (j % 4 == ch) ? static_cast<int8_t>(4 * half + j / 4) : int8_t{-1};
    return m;
}

// The rounding difference on four pixels: L, Y and the rounded differences dB and dR as
// 32-bit lanes.
struct RoundingDifference4 {
    __m128i rb = _mm_setr_epi16(kYr, kYb, kYr, kYb, kYr, kYb, kYr, kYb);
    __m128i gg = _mm_set1_epi16(kYg / 2);  // 38470 G as 19235 G + 19235 G
    __m128i half = _mm_set1_epi32(32768);
    __m128i mRB = load(rgbaPairs(0, 2)), mGG = load(rgbaPairs(1, 1));
    __m128i mR16 = load(rgbaHigh(0)), mB16 = load(rgbaHigh(2));

    void eval(__m128i px, __m128i& y, __m128i& db, __m128i& dr) const {
        // L = 19595 R + 38470 G + 7471 B, exact in 32 bits.
        const __m128i l =
            _mm_add_epi32(_mm_madd_epi16(_mm_shuffle_epi8(px, mRB), rb), _mm_madd_epi16(_mm_shuffle_epi8(px, mGG), gg));
        const __m128i lh = _mm_sub_epi32(l, half);  // L - 32768
        y = _mm_srli_epi32(_mm_add_epi32(l, half), 16);
        db = _mm_srai_epi32(_mm_sub_epi32(_mm_shuffle_epi8(px, mB16), lh), 16);  // (65536 B - L + 32768) >> 16
        dr = _mm_srai_epi32(_mm_sub_epi32(_mm_shuffle_epi8(px, mR16), lh), 16);
    }
};

}  // namespace

template <>
void kernel444<roundingDifference, RgbAC4Src, YccAC4Dst>(const px::Rows<RgbAC4Src, 1>& src, const YccAC4Dst::Row& dst,
                                                         int n) {
    const RoundingDifference4 f;
    const __m128i uScale = _mm_set1_epi16(kUScale);
    // 57475 does not fit a signed lane: floor(57475 d / 65536) = floor((57475 - 65536) d / 65536) + d.
    const __m128i vScale = _mm_set1_epi16(static_cast<int16_t>(kVScale - 65536));
    const __m128i c128 = _mm_set1_epi16(128);
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xff000000u));
    __m128i m[3][2];
    for (int c = 0; c < 3; ++c)
        for (int h = 0; h < 2; ++h) m[c][h] = load(yuvToRgba(c, h));
    for (int x = 0; x < n; x += 8) {
        const uint8_t* s = src[0].p + 4 * static_cast<ptrdiff_t>(x);
        uint8_t* d = dst.p + 4 * static_cast<ptrdiff_t>(x);
        __m128i y0, db0, dr0, y1, db1, dr1;
        f.eval(loadu(s), y0, db0, dr0);
        f.eval(loadu(s + 16), y1, db1, dr1);
        const __m128i y = _mm_packus_epi16(_mm_packs_epi32(y0, y1), _mm_setzero_si128());
        const __m128i db = _mm_packs_epi32(db0, db1), dr = _mm_packs_epi32(dr0, dr1);  // -255..255
        // U = ((32244 dB) >> 16) + 128 (16..239), V = Sat(((57475 dR) >> 16) + 128).
        const __m128i u = _mm_packus_epi16(_mm_add_epi16(_mm_mulhi_epi16(db, uScale), c128), _mm_setzero_si128());
        const __m128i v =
            _mm_packus_epi16(_mm_add_epi16(_mm_add_epi16(_mm_mulhi_epi16(dr, vScale), dr), c128), _mm_setzero_si128());
        for (int h = 0; h < 2; ++h) {
            const __m128i yuv = _mm_or_si128(_mm_or_si128(_mm_shuffle_epi8(y, m[0][h]), _mm_shuffle_epi8(u, m[1][h])),
                                             _mm_shuffle_epi8(v, m[2][h]));
            uint8_t* q = d + 16 * h;
            // The fourth byte of each destination pixel keeps its contents.
            storeu(q, _mm_or_si128(yuv, _mm_and_si128(loadu(q), alpha)));
        }
    }
}

}  // namespace vrqcc::lc::fwd::yuv444

#endif  // VRQCC_SIMD
