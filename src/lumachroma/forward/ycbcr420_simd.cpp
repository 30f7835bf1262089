// Vector kernels of RGB to YCbCr 4:2:0 (the rounding and truncating vector
// forms of ycbcr420_forms.h), at every processor level.
//
// One step converts 16 (or 8, or 4) columns of both rows of a row pair per
// 128-bit block (a wider vector converts one step per block):
//   1. each row's pixels are regrouped by byte shuffles (see Split) into R, G
//      byte pairs and B bytes, and pmaddubsw with the byte weights (64, 0)
//      or (0, 64) takes the even or odd byte of each word: every channel of
//      pixels 0..7 and of pixels 8..15 as 16-bit lanes holding 64 times the
//      sample (the fourth byte of a four-byte pixel is never gathered);
//   2. luma is computed per pixel from those lanes by the form's lanes
//      (linear_lanes.h) and packed to bytes;
//   3. pavgw of the two rows' lanes gives 32 (top + bottom) exactly (the sum
//      of two multiples of 64 is even, so its rounding never acts), and
//      phaddw of adjacent lanes 32 times the 2x2 granule sums, in granule
//      order;
//   4. chroma is computed per granule by the form's lanes and stored to the
//      Cb and Cr planes or interleaved as Cb, Cr pairs.
// Every load and store covers exactly the step's pixels.
#include "simd/layer.h"
// The layer first: the rest may include <immintrin.h> again.
#include <cstring>

#include "lumachroma/forward/linear_lanes.h"
#include "lumachroma/forward/ycbcr420_kernels.h"
#include "lumachroma/lanes.h"

namespace vrqcc::VRQCC_LEVEL_NS::lc::fwd::ycbcr420 {
namespace {

// ---------------------------------------------------------------------------
// The forms' lanes (linear_lanes.h): r, g, b hold 64 times the samples
// (0..16320), sr, sg, sb 32 times the granule sums (0..32640), one per
// 16-bit lane; the results are 16-bit lanes 0..255.
// ---------------------------------------------------------------------------
template <const LinearForm& F, class V>
struct Arith {
    static V luma(V r, V g, V b) { return ChannelLanes<F, 0, 6>::eval(r, g, b); }
    static void chroma(V sr, V sg, V sb, V& cb, V& cr) {
        cb = ChannelLanes<F, 1, 5>::eval(sr, sg, sb);
        cr = ChannelLanes<F, 2, 5>::eval(sr, sg, sb);
    }
};

// ---------------------------------------------------------------------------
// Channel split
// ---------------------------------------------------------------------------

// The channels of one row's step as lanes of 64 times the sample:
// [0] pixels 0..7, [1] pixels 8..15 of each block's step.
template <class V>
struct Channels {
    V r[2], g[2], b[2];
};

template <class Src, class V>
struct Split;

// Each group of four pixels is shuffled into one vector as
//   R0 G0 R1 G1 R2 G2 R3 G3 | B0 0 B1 0 B2 0 B3 0
// and the 64-bit halves of two groups make R, G of eight pixels (as byte
// pairs) and B of eight pixels (as 16-bit lanes). A four-byte group is one
// source block; of the three-byte groups at bytes 0, 12, 24 and 36 of a
// 16-pixel step, the middle two straddle two source blocks and are aligned
// with palignr first.
template <int N, int Ri, int Gi, int Bi, px::Fourth F, class V>
struct Split<px::Packed<const uint8_t, N, px::Order<Ri, Gi, Bi>, F>, V> {
    static constexpr int kPixelBytes = N;

    // The group shuffle for a group starting at byte `first` of its block.
    static constexpr Mask mask(int first) {
        Mask m{};
        for (int i = 0; i < 4; ++i) {
            m[2 * i] = static_cast<int8_t>(first + N * i + Ri);
            m[2 * i + 1] = static_cast<int8_t>(first + N * i + Gi);
            m[8 + 2 * i] = static_cast<int8_t>(first + N * i + Bi);
            m[9 + 2 * i] = -1;
        }
        return m;
    }
    V m0 = broadcast<V>(mask(0));  // groups at byte 0
    V m4 = broadcast<V>(mask(4));  // and (three-byte pixels) at byte 4
    V even = set16<V>(64);         // pmaddubsw byte weights (64, 0): the even byte, times 64
    V odd = set16<V>(64 << 8);     // (0, 64): the odd byte, times 64

    // Eight pixels from their two shuffled groups into lanes [h].
    void eight(V q0, V q1, Channels<V>& c, int h) const {
        const V rg = unpacklo64(q0, q1), b = unpackhi64(q0, q1);
        c.r[h] = maddubs16(rg, even);
        c.g[h] = maddubs16(rg, odd);
        c.b[h] = maddubs16(b, even);
    }
    // 16 pixels a block, block k from p + 16 N k.
    void sixteen(const uint8_t* p, Channels<V>& c) const {
        constexpr ptrdiff_t step = 16 * N;
        if constexpr (N == 4) {
            eight(shuffleBytes(loadBlocks<V>(p, step), m0), shuffleBytes(loadBlocks<V>(p + 16, step), m0), c, 0);
            eight(shuffleBytes(loadBlocks<V>(p + 32, step), m0), shuffleBytes(loadBlocks<V>(p + 48, step), m0), c, 1);
        } else {
            const V v0 = loadBlocks<V>(p, step), v1 = loadBlocks<V>(p + 16, step), v2 = loadBlocks<V>(p + 32, step);
            eight(shuffleBytes(v0, m0), shuffleBytes(alignr<12>(v1, v0), m0), c, 0);
            eight(shuffleBytes(alignr<8>(v2, v1), m0), shuffleBytes(v2, m4), c, 1);
        }
    }
    // `count` pixels (4 or 8) into lanes [0], reading exactly N count bytes.
    void few(const uint8_t* p, int count, Channels<V>& c) const {
        const V q1 = count == 8 ? shuffleBytes(group(p + 4 * N), m0) : zero<V>();
        eight(shuffleBytes(group(p), m0), q1, c, 0);
    }
    // The 4 N bytes of one group.
    static V group(const uint8_t* p) {
        if constexpr (N == 4) {
            return load<V>(p);
        } else {
            // 12 bytes: 8, then 4 into bytes 8..11.
            return unpacklo64(loadBlocks64<V>(p, 0), loadBlocks32<V>(p + 8, 0));
        }
    }
};

// ---------------------------------------------------------------------------
// Stores
// ---------------------------------------------------------------------------

// The low `bytes` bytes of v (2, 4, 8 or 16) to p.
inline void storeBytes(uint8_t* p, V128 v, int bytes) {
    if (bytes == 16) {
        store(p, v);
    } else if (bytes == 8) {
        storeBlocks64(p, 0, v);
    } else if (bytes == 4) {
        storeBlocks32(p, 0, v);
    } else {
        storeBlocks16(p, 0, v);
    }
}

// Chroma of 8 granules a block (Cb and Cr in lanes 0..7) to granules k0
// onwards of the destination's chroma row.
template <class V>
void storeChroma8(const Planar420Dst::Row& d, int k0, V cb, V cr) {
    const V bytes = packus16(cb, cr);  // Cb in bytes 0..7, Cr in bytes 8..15 of each block
    storeBlocks64(d.c1 + k0, 8, bytes);
    storeBlocksHigh64(d.c2 + k0, 8, bytes);
}
template <class V>
void storeChroma8(const TwoPlane420Dst::Row& d, int k0, V cb, V cr) {
    // Cb in the low byte of each lane, Cr in the high byte: Cb0 Cr0 Cb1 Cr1 ...
    storeBlocks(d.c + 2 * k0, 16, or_(cb, sll16<8>(cr)));
}
// Chroma of 2 or 4 granules (lanes 0..count-1).
inline void storeChroma(const Planar420Dst::Row& d, int k0, V128 cb, V128 cr, int count) {
    const V128 bytes = packus16(cb, cr);
    storeBytes(d.c1 + k0, bytes, count);
    storeBytes(d.c2 + k0, bsrl<8>(bytes), count);
}
inline void storeChroma(const TwoPlane420Dst::Row& d, int k0, V128 cb, V128 cr, int count) {
    storeBytes(d.c + 2 * k0, or_(cb, sll16<8>(cr)), 2 * count);
}

}  // namespace

// How far ahead of the step each source row is prefetched. A row pair reads
// two source rows and writes four destination rows at once, which the
// hardware prefetchers follow poorly when the frame comes from memory; a
// software prefetch of the two source rows raised 1080p rates by 15 to 30
// percent in measurement and costs nothing when the rows are in cache.
constexpr int kPrefetchBytes = 1024;

template <const LinearForm& Form, class Src, class Dst>
void kernel420(const px::Rows<Src, 2>& src, const typename Dst::Row& dst, int n) {
    constexpr int N = Split<Src, V128>::kPixelBytes;
    constexpr int ahead = kPrefetchBytes / N;  // pixels
    int x = 0;
    forEachWidth([&]<class V>() {
        constexpr int kStep = 16 * V::kBlocks;
        const Arith<Form, V> f;
        const Split<Src, V> split;
        const auto step = [&](int at) {
            Channels<V> t, b;
            split.sixteen(src[0].p + N * static_cast<ptrdiff_t>(at), t);
            storeBlocks(dst.y[0] + at, 16, packus16(f.luma(t.r[0], t.g[0], t.b[0]), f.luma(t.r[1], t.g[1], t.b[1])));
            split.sixteen(src[1].p + N * static_cast<ptrdiff_t>(at), b);
            storeBlocks(dst.y[1] + at, 16, packus16(f.luma(b.r[0], b.g[0], b.b[0]), f.luma(b.r[1], b.g[1], b.b[1])));
            // 32 (top + bottom) per column, then adjacent columns: 32 times the granule sums.
            const V sr = hadd16(avg16u(t.r[0], b.r[0]), avg16u(t.r[1], b.r[1]));
            const V sg = hadd16(avg16u(t.g[0], b.g[0]), avg16u(t.g[1], b.g[1]));
            const V sb = hadd16(avg16u(t.b[0], b.b[0]), avg16u(t.b[1], b.b[1]));
            V cb, cr;
            f.chroma(sr, sg, sb, cb, cr);
            storeChroma8(dst, at / 2, cb, cr);
        };
        // Prefetches stay inside the span's own source bytes.
        for (; x + ahead + kStep <= n; x += kStep) {
            prefetch(src[0].p + N * static_cast<ptrdiff_t>(x + ahead));
            prefetch(src[1].p + N * static_cast<ptrdiff_t>(x + ahead));
            step(x);
        }
        for (; x + kStep <= n; x += kStep) step(x);
    });
    // One step of 8 pixels, then one of 4, as the span's length leaves them.
    const Arith<Form, V128> f;
    const Split<Src, V128> split;
    for (const int count : {8, 4}) {
        if (x + count > n) continue;
        Channels<V128> t, b;
        split.few(src[0].p + N * static_cast<ptrdiff_t>(x), count, t);
        split.few(src[1].p + N * static_cast<ptrdiff_t>(x), count, b);
        const V128 yt = f.luma(t.r[0], t.g[0], t.b[0]), yb = f.luma(b.r[0], b.g[0], b.b[0]);
        storeBytes(dst.y[0] + x, packus16(yt, yt), count);
        storeBytes(dst.y[1] + x, packus16(yb, yb), count);
        const V128 vr = avg16u(t.r[0], b.r[0]), vg = avg16u(t.g[0], b.g[0]);
        const V128 vb = avg16u(t.b[0], b.b[0]);
        V128 cb, cr;
        f.chroma(hadd16(vr, vr), hadd16(vg, vg), hadd16(vb, vb), cb, cr);
        storeChroma(dst, x / 2, cb, cr, count / 2);
        x += count;
    }
}

#define VRQCC_FWD420_DEFINE(form, src, dst) \
    template void kernel420<form, src, dst>(const px::Rows<src, 2>&, const dst::Row&, int);
VRQCC_FWD420_KERNELS(VRQCC_FWD420_DEFINE)
#undef VRQCC_FWD420_DEFINE

}  // namespace vrqcc::VRQCC_LEVEL_NS::lc::fwd::ycbcr420
