// Vector kernels of RGB to YUV 4:4:4 (yuv444_forms.h), at every processor
// level. Each step converts 16 pixels (or 8, or 4) per 128-bit block; a wider
// vector converts one step per block.
#include "simd/layer.h"
// The layer first: the rest may include <immintrin.h> again.
#include <cstring>

#include "lumachroma/forward/yuv444_kernels.h"
#include "lumachroma/lanes.h"

namespace vrqcc::VRQCC_LEVEL_NS::lc::fwd::yuv444 {
namespace {

// Truncating high halves on eight 16-bit lanes per channel and block. r8, g8,
// b8 hold the samples times 256 (the sample in the high byte); the chroma
// products take the samples times 128. Returns the luma sum (Y is its high
// byte) and the chroma sums already shifted, (sum >> 6), before the offset
// 128 and the saturation.
template <class V>
struct HighHalves {
    V yr = set16<V>(kYr), yg = set16<V>(kYgTrunc), yb = set16<V>(kYb);
    V ur = set16<V>(kUr), ug = set16<V>(kUg), ub = set16<V>(kUb);
    V vr = set16<V>(kVr), vg = set16<V>(kVg), vb = set16<V>(kVb);

    void eval(V r8, V g8, V b8, V& ysum, V& u, V& v) const {
        // floor(19595 R/256) + floor(38469 G/256) + floor(7471 B/256); below 65536.
        ysum = add16(add16(mulhi16u(r8, yr), mulhi16u(g8, yg)), mulhi16u(b8, yb));
        const V r7 = srl16<1>(r8), g7 = srl16<1>(g8), b7 = srl16<1>(b8);
        // (floor(-4816 R/512) + floor(-9469 G/512) + floor(14286 B/512)) >> 6, and V alike.
        u = sra16<6>(add16(add16(mulhi16(r7, ur), mulhi16(g7, ug)), mulhi16(b7, ub)));
        v = sra16<6>(add16(add16(mulhi16(r7, vr), mulhi16(g7, vg)), mulhi16(b7, vb)));
    }
};

// Sat(c + 128) of two vectors of chroma sums as 16 bytes a block: the signed
// pack holds each sum to -128..127, and flipping bit 7 adds 128.
template <class V>
V biasChroma(V lo, V hi) {
    return xor_(packs16(lo, hi), set8<V>(0x80));
}

// Luma sums of pixels 0..7 and 8..15 to 16 bytes of Y (their high bytes).
template <class V>
V lumaBytes(V lo, V hi) {
    return packus16(srl16<8>(lo), srl16<8>(hi));
}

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

// Bytes 0..2 of each four-byte pixel of each block (block k at p + k stride);
// the fourth byte of every pixel is neither read nor written, so another
// thread may own it. A byte-masked store where the level has one; elsewhere a
// two-byte and a one-byte store a pixel (the only byte-masked store below
// AVX-512 streams past the caches).
template <class V>
void storeThreeOfFour(uint8_t* p, ptrdiff_t stride, V v) {
#if VRQCC_LEVEL >= 3
    storeBlocksMasked(p, stride, v, 0x7777);
#else
    alignas(64) uint8_t bytes[16 * V::kBlocks];
    store(bytes, v);
    for (int k = 0; k < V::kBlocks; ++k) {
        uint8_t* q = p + k * stride;
        const uint8_t* b = bytes + 16 * k;
        for (int i = 0; i < 16; i += 4) {
            std::memcpy(q + i, b + i, 2);
            q[i + 2] = b[i + 2];
        }
    }
#endif
}

}  // namespace

// 16 pixels a step (48 bytes in, 48 out per block).
template <>
void kernel444<truncatingHighHalves, RgbC3Src, YccC3Dst>(const px::Rows<RgbC3Src, 1>& src, const YccC3Dst::Row& dst,
                                                         int n) {
    int x = 0;
    forEachWidth([&]<class V>() {
        const HighHalves<V> f;
        const GatherWords3x16<V, 0, 1, 2> gather;
        // Block 0 of a step's output holds pixels 0..5 (ylo, uvlo), block 1
        // pixels 5..10 (all four sources), block 2 pixels 10..15 (yhi, uvhi).
        static constexpr Mask ko[8] = {scatterYuvMask(0, 0), scatterYuvMask(0, 2), scatterYuvMask(1, 0),
                                       scatterYuvMask(1, 1), scatterYuvMask(1, 2), scatterYuvMask(1, 3),
                                       scatterYuvMask(2, 1), scatterYuvMask(2, 3)};
        V o[8];
        for (int i = 0; i < 8; ++i) o[i] = broadcast<V>(ko[i]);
        for (; x + 16 * V::kBlocks <= n; x += 16 * V::kBlocks) {
            const uint8_t* s = src[0].p + 3 * static_cast<ptrdiff_t>(x);
            uint8_t* d = dst.p + 3 * static_cast<ptrdiff_t>(x);
            const Packed3x16<V> in(s);
            V ylo, ulo, vlo, yhi, uhi, vhi;
            f.eval(gather.lo(0, in.a, in.b), gather.lo(1, in.a, in.b), gather.lo(2, in.a, in.b), ylo, ulo, vlo);
            f.eval(gather.hi(0, in.b, in.d), gather.hi(1, in.b, in.d), gather.hi(2, in.b, in.d), yhi, uhi, vhi);
            const V uvlo = biasChroma(ulo, vlo), uvhi = biasChroma(uhi, vhi);
            storeBlocks(d, 48, or_(shuffleBytes(ylo, o[0]), shuffleBytes(uvlo, o[1])));
            storeBlocks(d + 16, 48,
                        or_(or_(shuffleBytes(ylo, o[2]), shuffleBytes(yhi, o[3])),
                            or_(shuffleBytes(uvlo, o[4]), shuffleBytes(uvhi, o[5]))));
            storeBlocks(d + 32, 48, or_(shuffleBytes(yhi, o[6]), shuffleBytes(uvhi, o[7])));
        }
    });
}

// 16 pixels a step, then one step of 8.
template <>
void kernel444<truncatingHighHalves, RgbC3Src, YccP3Dst>(const px::Rows<RgbC3Src, 1>& src, const YccP3Dst::Row& dst,
                                                         int n) {
    int x = 0;
    forEachWidth([&]<class V>() {
        const HighHalves<V> f;
        const GatherWords3x16<V, 0, 1, 2> gather;
        for (; x + 16 * V::kBlocks <= n; x += 16 * V::kBlocks) {
            const Packed3x16<V> in(src[0].p + 3 * static_cast<ptrdiff_t>(x));
            V ylo, ulo, vlo, yhi, uhi, vhi;
            f.eval(gather.lo(0, in.a, in.b), gather.lo(1, in.a, in.b), gather.lo(2, in.a, in.b), ylo, ulo, vlo);
            f.eval(gather.hi(0, in.b, in.d), gather.hi(1, in.b, in.d), gather.hi(2, in.b, in.d), yhi, uhi, vhi);
            storeBlocks(dst.p[0] + x, 16, lumaBytes(ylo, yhi));
            storeBlocks(dst.p[1] + x, 16, biasChroma(ulo, uhi));
            storeBlocks(dst.p[2] + x, 16, biasChroma(vlo, vhi));
        }
    });
    if (x < n) {  // one step of 8 pixels: 24 bytes, read as 16 + 8
        const HighHalves<V128> f;
        const GatherWords3x16<V128, 0, 1, 2> gather;
        const uint8_t* s = src[0].p + 3 * static_cast<ptrdiff_t>(x);
        const V128 a = load<V128>(s), b = loadBlocks64<V128>(s + 16, 0);
        V128 y, u, v;
        f.eval(gather.lo(0, a, b), gather.lo(1, a, b), gather.lo(2, a, b), y, u, v);
        storeBlocks64(dst.p[0] + x, 0, lumaBytes(y, y));
        storeBlocks64(dst.p[1] + x, 0, biasChroma(u, u));
        storeBlocks64(dst.p[2] + x, 0, biasChroma(v, v));
    }
}

// 16 pixels a step: each plane's 16 bytes a block, contiguous.
template <>
void kernel444<truncatingHighHalves, RgbP3Src, YccP3Dst>(const px::Rows<RgbP3Src, 1>& src, const YccP3Dst::Row& dst,
                                                         int n) {
    int x = 0;
    forEachWidth([&]<class V>() {
        const HighHalves<V> f;
        const V z = zero<V>();
        for (; x + 16 * V::kBlocks <= n; x += 16 * V::kBlocks) {
            const V r = load<V>(src[0].p[0] + x), g = load<V>(src[0].p[1] + x), b = load<V>(src[0].p[2] + x);
            V ylo, ulo, vlo, yhi, uhi, vhi;
            f.eval(unpacklo8(z, r), unpacklo8(z, g), unpacklo8(z, b), ylo, ulo, vlo);
            f.eval(unpackhi8(z, r), unpackhi8(z, g), unpackhi8(z, b), yhi, uhi, vhi);
            store(dst.p[0] + x, lumaBytes(ylo, yhi));
            store(dst.p[1] + x, biasChroma(ulo, uhi));
            store(dst.p[2] + x, biasChroma(vlo, vhi));
        }
    });
}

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
