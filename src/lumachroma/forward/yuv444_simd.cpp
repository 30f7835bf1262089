// Vector kernels of the two-stage RGB to YUV 4:4:4 forms (yuv444_forms.h),
// at every processor level. Each step converts 8 pixels per 128-bit block; a
// wider vector converts one step per block.
#include "simd/layer.h"
// The layer first: the rest may include <immintrin.h> again.
#include <cstring>

#include "lumachroma/forward/yuv444_kernels.h"
#include "lumachroma/lanes.h"

namespace vrqcc::VRQCC_LEVEL_NS::lc::fwd::yuv444 {
namespace {

// The halved form on eight pixels a block whose R, G, B are 16-bit lanes.
template <class V>
void halved8(V r, V g, V b, V& y, V& u, V& v) {
    const V one = set16<V>(1), c128 = set16<V>(128);
    // S = floor(9798 R/16384) + floor(19235 G/16384) + floor(3736 B/16384): products of 4x the sample.
    const V s = add16(add16(mulhi16(sll16<2>(r), set16<V>(kYrHalf)), mulhi16(sll16<2>(g), set16<V>(kYgHalf))),
                      mulhi16(sll16<2>(b), set16<V>(kYbHalf)));
    y = sra16<1>(add16(s, one));
    const V sp1 = add16(s, one);
    // U = floor((2B - S - 1) 16121 / 65536) + 128, V likewise with R and 28737.
    u = add16(mulhi16(sub16(add16(b, b), sp1), set16<V>(kUScaleHalf)), c128);
    v = add16(mulhi16(sub16(add16(r, r), sp1), set16<V>(kVScaleHalf)), c128);
}

// Masks that spread channel ch of four RGBA pixels into 16-bit lanes 0..3
// (half 0) or 4..7 (half 1).
constexpr Mask rgbaToWords(int ch, int half) {
    Mask m{};
    for (int j = 0; j < 16; ++j) m[j] = -1;
    for (int i = 0; i < 4; ++i) m[2 * (4 * half + i)] = static_cast<int8_t>(4 * i + ch);
    return m;
}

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
// Y, U, V bytes (each in lanes 0..7 of its block) to bytes 0..2 of eight
// four-byte pixels; `half` selects pixels 0..3 or 4..7, byte 3 stays zero.
constexpr Mask yuvToRgba(int ch, int half) {
    Mask m{};
    for (int j = 0; j < 16; ++j) m[j] = (j % 4 == ch) ? static_cast<int8_t>(4 * half + j / 4) : int8_t{-1};
    return m;
}

// Eight 16-bit lanes as a 16-byte constant.
constexpr Mask words(int w0, int w1, int w2, int w3, int w4, int w5, int w6, int w7) {
    const int w[8] = {w0, w1, w2, w3, w4, w5, w6, w7};
    Mask m{};
    for (int i = 0; i < 8; ++i) {
        m[2 * i] = static_cast<int8_t>(w[i] & 0xFF);
        m[2 * i + 1] = static_cast<int8_t>((w[i] >> 8) & 0xFF);
    }
    return m;
}

// The rounding difference on four pixels a block: L, Y and the rounded
// differences dB and dR as 32-bit lanes.
template <class V>
struct RoundingDifference4 {
    V rb = broadcast<V>(words(kYr, kYb, kYr, kYb, kYr, kYb, kYr, kYb));
    V gg = set16<V>(kYg / 2);  // 38470 G as 19235 G + 19235 G
    V half = set32<V>(32768);
    V mRB = broadcast<V>(rgbaPairs(0, 2)), mGG = broadcast<V>(rgbaPairs(1, 1));
    V mR16 = broadcast<V>(rgbaHigh(0)), mB16 = broadcast<V>(rgbaHigh(2));

    void eval(V px, V& y, V& db, V& dr) const {
        // L = 19595 R + 38470 G + 7471 B, exact in 32 bits.
        const V l = add32(madd16(shuffleBytes(px, mRB), rb), madd16(shuffleBytes(px, mGG), gg));
        const V lh = sub32(l, half);  // L - 32768
        y = srl32<16>(add32(l, half));
        db = sra32<16>(sub32(shuffleBytes(px, mB16), lh));  // (65536 B - L + 32768) >> 16
        dr = sra32<16>(sub32(shuffleBytes(px, mR16), lh));
    }
};

}  // namespace

// Eight pixels (32 bytes) a step: each channel as eight 16-bit lanes.
template <>
void kernel444<halved, RgbaC4Src, YccaP4Dst>(const px::Rows<RgbaC4Src, 1>& src, const YccaP4Dst::Row& dst, int n) {
    int x = 0;
    forEachWidth([&]<class V>() {
        V m[4][2];
        for (int c = 0; c < 4; ++c)
            for (int h = 0; h < 2; ++h) m[c][h] = broadcast<V>(rgbaToWords(c, h));
        for (; x + 8 * V::kBlocks <= n; x += 8 * V::kBlocks) {
            const uint8_t* s = src[0].p + 4 * static_cast<ptrdiff_t>(x);
            const V p0 = loadBlocks<V>(s, 32), p1 = loadBlocks<V>(s + 16, 32);
            V ch[4];
            for (int c = 0; c < 4; ++c) ch[c] = or_(shuffleBytes(p0, m[c][0]), shuffleBytes(p1, m[c][1]));
            V y, u, v;
            halved8(ch[0], ch[1], ch[2], y, u, v);
            storeBlocks64(dst.p[0] + x, 8, packus16(y, y));
            storeBlocks64(dst.p[1] + x, 8, packus16(u, u));
            storeBlocks64(dst.p[2] + x, 8, packus16(v, v));
            storeBlocks64(dst.p[3] + x, 8, packus16(ch[3], ch[3]));
        }
    });
}

// Eight pixels (32 bytes) a step; the fourth byte of each destination pixel
// is neither read nor written.
template <>
void kernel444<roundingDifference, RgbAC4Src, YccAC4Dst>(const px::Rows<RgbAC4Src, 1>& src, const YccAC4Dst::Row& dst,
                                                         int n) {
    int x = 0;
    forEachWidth([&]<class V>() {
        const RoundingDifference4<V> f;
        const V uScale = set16<V>(kUScale);
        // 57475 does not fit a signed lane: floor(57475 d / 65536) = floor((57475 - 65536) d / 65536) + d.
        const V vScale = set16<V>(kVScale - 65536);
        const V c128 = set16<V>(128), z = zero<V>();
        V m[3][2];
        for (int c = 0; c < 3; ++c)
            for (int h = 0; h < 2; ++h) m[c][h] = broadcast<V>(yuvToRgba(c, h));
        for (; x + 8 * V::kBlocks <= n; x += 8 * V::kBlocks) {
            const uint8_t* s = src[0].p + 4 * static_cast<ptrdiff_t>(x);
            uint8_t* d = dst.p + 4 * static_cast<ptrdiff_t>(x);
            V y0, db0, dr0, y1, db1, dr1;
            f.eval(loadBlocks<V>(s, 32), y0, db0, dr0);
            f.eval(loadBlocks<V>(s + 16, 32), y1, db1, dr1);
            const V y = packus16(packs32(y0, y1), z);
            const V db = packs32(db0, db1), dr = packs32(dr0, dr1);  // -255..255
            // U = ((32244 dB) >> 16) + 128 (16..239), V = Sat(((57475 dR) >> 16) + 128).
            const V u = packus16(add16(mulhi16(db, uScale), c128), z);
            const V v = packus16(add16(add16(mulhi16(dr, vScale), dr), c128), z);
            for (int h = 0; h < 2; ++h) {
                const V yuv = or_(or_(shuffleBytes(y, m[0][h]), shuffleBytes(u, m[1][h])), shuffleBytes(v, m[2][h]));
                storeThreeOfFour(d + 16 * h, 32, yuv);
            }
        }
    });
}

}  // namespace vrqcc::VRQCC_LEVEL_NS::lc::fwd::yuv444
