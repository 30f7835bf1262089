// Vector kernels of RGB to YUV 4:2:0 (the vector block forms of
// yuv420_forms.h), at every processor level.
//
// One step converts 16 columns of both rows of a row pair a 128-bit block:
// each row's pixels are split into channels (Split, lanes.h), pixels 0..7
// and 8..15 as 16-bit lanes of the sample times the scale the form's
// arithmetic takes; each pixel's luma terms are formed in those
// lanes, and horizontal adds of adjacent lanes of both rows give the block
// sums of the channels and of the luma terms, in block order, from which the
// chroma of the 8 blocks follows. A last step of 8 columns (4 blocks) does
// the same on one 128-bit block. Every load and store covers exactly the
// step's pixels.
#include "simd/layer.h"
// The layer first: the rest may include <immintrin.h> again.
#include "lumachroma/forward/yuv420_kernels.h"
#include "lumachroma/lanes.h"

namespace vrqcc::VRQCC_LEVEL_NS::lc::fwd::yuv420 {
namespace {

// The luma of both rows (pixels 0..7 and 8..15) and the U and V of the 8
// blocks of a step, as 16-bit lanes.
template <class V>
struct BlockLanes {
    V y[2][2];  // [row][lo, hi]
    V u, v;
};

// The block sums of lanes x of both rows (lo, hi each): block i of the step
// in lane i, the columns' sums of the two rows added pairwise. Exact as
// unsigned lanes up to 65535.
template <class V>
V blockSums(const V (&top)[2], const V (&bottom)[2]) {
    return hadd16(add16(top[0], bottom[0]), add16(top[1], bottom[1]));
}

// ---------------------------------------------------------------------------
// Q14 rounded blocks, on lanes of 64 times the samples
// ---------------------------------------------------------------------------

// t = T(R, 4899) + T(G, 9617) + T(B, 1868), T(x, k) = floor((k x + 128) / 256):
// the rounded high half (pmulhrsw) of 64 x and 2 k.
template <class V>
V q14Luma(V r, V g, V b) {
    return add16(add16(mulhrs16(r, set16<V>(2 * kYrQ14)), mulhrs16(g, set16<V>(2 * kYgQ14))),
                 mulhrs16(b, set16<V>(2 * kYbQ14)));
}

// Y = t >> 6; U = (floor(((32 sum(B) - (S >> 1)) 8061 + 16384) / 32768) >> 6) + 128
// with S = sum(t), up to 65280, and 64 sum(B) up to 65280: their lanes hold
// them exactly as unsigned values, which the logical shifts halve.
template <class V>
BlockLanes<V> q14RoundedBlock(const Channels<V> (&rows)[2]) {
    BlockLanes<V> out;
    V t[2][2];
    for (int j = 0; j < 2; ++j)
        for (int h = 0; h < 2; ++h) {
            t[j][h] = q14Luma(rows[j].r[h], rows[j].g[h], rows[j].b[h]);
            out.y[j][h] = srl16<6>(t[j][h]);
        }
    const V halfS = srl16<1>(blockSums(t[0], t[1]));
    const V b32 = srl16<1>(blockSums(rows[0].b, rows[1].b)), r32 = srl16<1>(blockSums(rows[0].r, rows[1].r));
    const V c128 = set16<V>(128);
    out.u = add16(sra16<6>(mulhrs16(sub16(b32, halfS), set16<V>(kUScaleQ14))), c128);
    out.v = add16(sra16<6>(mulhrs16(sub16(r32, halfS), set16<V>(kVScaleQ14))), c128);
    return out;
}

// ---------------------------------------------------------------------------
// four-channel blocks, on lanes of 4 times the samples
// ---------------------------------------------------------------------------

// q = floor(9798 R / 16384) + floor(19235 G / 16384) + floor(3736 B / 16384):
// the high halves of 4 x and each weight.
template <class V>
V fourChannelLuma(V r, V g, V b) {
    return add16(add16(mulhi16(r, set16<V>(kYrHalf)), mulhi16(g, set16<V>(kYgHalf))), mulhi16(b, set16<V>(kYbHalf)));
}

// Y = q >> 1, Q = sum(q) >> 2, U = floor((floor(sum(B) / 2) - Q) 16121 / 65536) + 128;
// floor(sum(B) / 2) is the block sum of 4 B shifted by 3.
template <class V>
BlockLanes<V> fourChannelBlock(const Channels<V> (&rows)[2]) {
    BlockLanes<V> out;
    V q[2][2];
    for (int j = 0; j < 2; ++j)
        for (int h = 0; h < 2; ++h) {
            q[j][h] = fourChannelLuma(rows[j].r[h], rows[j].g[h], rows[j].b[h]);
            out.y[j][h] = srl16<1>(q[j][h]);
        }
    const V quarter = srl16<2>(blockSums(q[0], q[1]));
    const V halfB = srl16<3>(blockSums(rows[0].b, rows[1].b)), halfR = srl16<3>(blockSums(rows[0].r, rows[1].r));
    const V c128 = set16<V>(128);
    out.u = add16(mulhi16(sub16(halfB, quarter), set16<V>(kUScaleHalf)), c128);
    out.v = add16(mulhi16(sub16(halfR, quarter), set16<V>(kVScaleHalf)), c128);
    return out;
}

// Each form's lanes, and the scale of the samples it takes.
template <class Form>
struct BlockArith;
template <>
struct BlockArith<Q14RoundedBlock> {
    static constexpr int kScale = 64;
    template <class V>
    static BlockLanes<V> eval(const Channels<V> (&rows)[2]) {
        return q14RoundedBlock(rows);
    }
};
template <>
struct BlockArith<FourChannelBlock> {
    static constexpr int kScale = 4;
    template <class V>
    static BlockLanes<V> eval(const Channels<V> (&rows)[2]) {
        return fourChannelBlock(rows);
    }
};

// ---------------------------------------------------------------------------
// The truncating Q16 block from three planes, its 32-bit arithmetic exactly
// ---------------------------------------------------------------------------
// With L = 19595 R + 38470 G + 7471 B of each pixel in 32-bit lanes (the
// multiply-adds of (R, G) against (19595, 19235) and of (B, G) against
// (7471, 19235): 38470 G as 19235 G twice):
//   Y  = L >> 16
//   dB = (65536 sum(B) - sum(L) + 0x1ffff) >> 16 = sum(B) + t,  t = (0x1ffff - sum(L)) >> 16
//   dR = sum(R) + t
//   U  = ((32244 dB) >> 18) + 128 = (floor(32244 dB / 65536) >> 2) + 128
//   V  = Sat(((57475 dR) >> 18) + 128), with floor(57475 dR / 65536) as
//        floor((57475 - 65536) dR / 65536) + dR in a signed lane.

// L of 8 pixels, 4 a vector, from their byte pairs (R, G) and (B, G).
template <class V>
void q16Luma(V rg, V bg, V wRG, V wBG, V& lo, V& hi) {
    const V z = zero<V>();
    lo = add32(madd16(unpacklo8(rg, z), wRG), madd16(unpacklo8(bg, z), wBG));
    hi = add32(madd16(unpackhi8(rg, z), wRG), madd16(unpackhi8(bg, z), wBG));
}

template <class V>
void exactQ16Blocks(const px::Rows<RgbP3Src, 2>& src, const Planar420Dst::Row& dst, int& x, int n) {
    const V wRG = set32<V>(kYr | (kYg / 2) << 16), wBG = set32<V>(kYb | (kYg / 2) << 16);
    const V ones = set8<V>(1), round = set32<V>(0x1ffff), c128 = set16<V>(128);
    const V uScale = set16<V>(kUScale), vScale = set16<V>(kVScale - 65536);
    for (; x + 16 * V::kBlocks <= n; x += 16 * V::kBlocks) {
        V l[2][4];  // [row][pixels 4 i .. 4 i + 3]
        V sb = zero<V>(), sr = zero<V>();
        for (int j = 0; j < 2; ++j) {
            const V r = loadBlocks<V>(src[j].p[0] + x, 16), g = loadBlocks<V>(src[j].p[1] + x, 16);
            const V b = loadBlocks<V>(src[j].p[2] + x, 16);
            q16Luma(unpacklo8(r, g), unpacklo8(b, g), wRG, wBG, l[j][0], l[j][1]);
            q16Luma(unpackhi8(r, g), unpackhi8(b, g), wRG, wBG, l[j][2], l[j][3]);
            const V y01 = packs32(srl32<16>(l[j][0]), srl32<16>(l[j][1]));
            const V y23 = packs32(srl32<16>(l[j][2]), srl32<16>(l[j][3]));
            storeBlocks(dst.y[j] + x, 16, packus16(y01, y23));
            // The two samples of each block in this row: pmaddubsw against ones.
            sb = add16(sb, maddubs16(b, ones));
            sr = add16(sr, maddubs16(r, ones));
        }
        // sum(L) of blocks 0..3 and 4..7: the rows' columns added, then adjacent columns.
        const V sl0 = hadd32(add32(l[0][0], l[1][0]), add32(l[0][1], l[1][1]));
        const V sl1 = hadd32(add32(l[0][2], l[1][2]), add32(l[0][3], l[1][3]));
        const V t = packs32(sra32<16>(sub32(round, sl0)), sra32<16>(sub32(round, sl1)));  // -1020..1
        const V db = add16(sb, t), dr = add16(sr, t);
        const V u = add16(sra16<2>(mulhi16(db, uScale)), c128);
        const V v = add16(sra16<2>(add16(mulhi16(dr, vScale), dr)), c128);
        SubStorer<Planar420Dst, V>::chroma8(dst, x, u, v);
    }
}

}  // namespace

// How far ahead of the step each source row is prefetched: a row pair reads
// two source rows at once, which the hardware prefetchers follow poorly when
// the frame comes from memory (as in the YCbCr 4:2:0 kernels).
constexpr int kPrefetchBytes = 1024;

// The forms on lanes of the channel split.
template <class Form, class Src, class Dst>
void splitBlocks(const px::Rows<Src, 2>& src, const typename Dst::Row& dst, int n) {
    using A = BlockArith<Form>;
    constexpr int N = Split<Src, V128>::kPixelBytes;
    constexpr int ahead = kPrefetchBytes / N;  // pixels
    int x = 0;
    forEachWidth([&]<class V>() {
        constexpr int kStep = 16 * V::kBlocks;
        const Split<Src, V> split(A::kScale);
        using St = SubStorer<Dst, V>;
        const auto step = [&](int at) {
            Channels<V> rows[2];
            for (int j = 0; j < 2; ++j) split.sixteen(src[j].p + N * static_cast<ptrdiff_t>(at), rows[j]);
            const BlockLanes<V> b = A::eval(rows);
            St::luma16(dst, 0, at, b.y[0][0], b.y[0][1]);
            St::luma16(dst, 1, at, b.y[1][0], b.y[1][1]);
            St::chroma8(dst, at, b.u, b.v);
        };
        // Prefetches stay inside the span's own source bytes.
        for (; x + ahead + kStep <= n; x += kStep) {
            prefetch(src[0].p + N * static_cast<ptrdiff_t>(x + ahead));
            prefetch(src[1].p + N * static_cast<ptrdiff_t>(x + ahead));
            step(x);
        }
        for (; x + kStep <= n; x += kStep) step(x);
    });
    if (x < n) {  // one step of 8 columns: 4 blocks, lanes 0..3 of the chroma
        const Split<Src, V128> split(A::kScale);
        using St = SubStorer<Dst, V128>;
        Channels<V128> rows[2];
        for (int j = 0; j < 2; ++j) {
            split.few(src[j].p + N * static_cast<ptrdiff_t>(x), 8, rows[j]);
            rows[j].r[1] = rows[j].r[0], rows[j].g[1] = rows[j].g[0], rows[j].b[1] = rows[j].b[0];
        }
        const BlockLanes<V128> b = A::eval(rows);
        St::luma8(dst, 0, x, b.y[0][0]);
        St::luma8(dst, 1, x, b.y[1][0]);
        St::chroma4(dst, x, b.u, b.v);
    }
}

template <class Form, class Src, class Dst>
void kernel420(const px::Rows<Src, 2>& src, const typename Dst::Row& dst, int n) {
    if constexpr (std::is_same_v<Form, TruncatingQ16Block>) {
        int x = 0;
        forEachWidth([&]<class V>() { exactQ16Blocks<V>(src, dst, x, n); });
    } else {
        splitBlocks<Form, Src, Dst>(src, dst, n);
    }
}

#define VRQCC_YUV420_DEFINE(form, src, dst) \
    template void kernel420<form, src, dst>(const px::Rows<src, 2>&, const dst::Row&, int);
VRQCC_YUV420_KERNELS(VRQCC_YUV420_DEFINE)
#undef VRQCC_YUV420_DEFINE

}  // namespace vrqcc::VRQCC_LEVEL_NS::lc::fwd::yuv420
