// Vector kernels of RGB to YCbCr 4:2:0 (the rounding and truncating vector
// forms of ycbcr420_forms.h), at every processor level.
//
// One step converts 16 (or 8, or 4) columns of both rows of a row pair per
// 128-bit block (a wider vector converts one step per block):
//   1. each row's pixels are regrouped by byte shuffles (Split, lanes.h) into R, G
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
