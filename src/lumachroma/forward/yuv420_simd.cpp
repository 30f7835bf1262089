// Vector kernels of RGB to YUV 4:2:0 (the vector block forms of
// yuv420_forms.h), at every processor level.
//
// One step converts 16 columns of both rows of a row pair a 128-bit block:
// the loader gives each row's channels of pixels 0..7 and 8..15 as 16-bit
// lanes of the sample times 256; each pixel's luma terms are formed in those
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

// One row's channels of pixels 0..7 (lo) and 8..15 (hi) of a step.
template <class V>
struct RowLanes {
    Lanes3<V> lo, hi;
};

// The luma of both rows (pixels 0..7 and 8..15) and the U and V of the 8
// blocks of a step, as 16-bit lanes.
template <class V>
struct BlockLanes {
    V y[2][2];  // [row][lo, hi]
    V u, v;
};

// The block sums of lanes x of both rows: block i of the step in lane i.
template <class V>
V blockSums(V topLo, V topHi, V bottomLo, V bottomHi) {
    return add16(hadd16(topLo, topHi), hadd16(bottomLo, bottomHi));
}

// ---------------------------------------------------------------------------
// Q14 rounded blocks
// ---------------------------------------------------------------------------

// t = T(R, 4899) + T(G, 9617) + T(B, 1868), T(x, k) = floor((k x + 128) / 256):
// the rounded high half (pmulhrsw) of 64 x and 2 k.
template <class V>
V q14Luma(const Lanes3<V>& p) {
    return add16(add16(mulhrs16(srl16<2>(p.c0), set16<V>(2 * kYrQ14)), mulhrs16(srl16<2>(p.c1), set16<V>(2 * kYgQ14))),
                 mulhrs16(srl16<2>(p.c2), set16<V>(2 * kYbQ14)));
}

// Y = t >> 6; U = (floor(((32 sum(B) - (S >> 1)) 8061 + 16384) / 32768) >> 6) + 128
// with S = sum(t), up to 65280: its lanes wrap as signed values but hold it
// exactly as unsigned ones, which the logical shift halves. 32 sum(B) is the
// block sum of lanes of 32 B.
template <class V>
BlockLanes<V> q14RoundedBlock(const RowLanes<V> (&rows)[2]) {
    BlockLanes<V> out;
    V t[2][2];
    for (int j = 0; j < 2; ++j) {
        t[j][0] = q14Luma(rows[j].lo);
        t[j][1] = q14Luma(rows[j].hi);
        out.y[j][0] = srl16<6>(t[j][0]);
        out.y[j][1] = srl16<6>(t[j][1]);
    }
    const V halfS = srl16<1>(blockSums(t[0][0], t[0][1], t[1][0], t[1][1]));
    const auto sum32 = [&](V Lanes3<V>::*c) {
        return blockSums(srl16<3>(rows[0].lo.*c), srl16<3>(rows[0].hi.*c), srl16<3>(rows[1].lo.*c),
                         srl16<3>(rows[1].hi.*c));
    };
    const V c128 = set16<V>(128);
    out.u = add16(sra16<6>(mulhrs16(sub16(sum32(&Lanes3<V>::c2), halfS), set16<V>(kUScaleQ14))), c128);
    out.v = add16(sra16<6>(mulhrs16(sub16(sum32(&Lanes3<V>::c0), halfS), set16<V>(kVScaleQ14))), c128);
    return out;
}

// ---------------------------------------------------------------------------
// four-channel blocks
// ---------------------------------------------------------------------------

// q = floor(9798 R / 16384) + floor(19235 G / 16384) + floor(3736 B / 16384):
// the high halves of 4 x and each weight.
template <class V>
V fourChannelLuma(const Lanes3<V>& p) {
    return add16(add16(mulhi16(srl16<6>(p.c0), set16<V>(kYrHalf)), mulhi16(srl16<6>(p.c1), set16<V>(kYgHalf))),
                 mulhi16(srl16<6>(p.c2), set16<V>(kYbHalf)));
}

// Y = q >> 1, Q = sum(q) >> 2, U = floor((floor(sum(B) / 2) - Q) 16121 / 65536) + 128.
template <class V>
BlockLanes<V> fourChannelBlock(const RowLanes<V> (&rows)[2]) {
    BlockLanes<V> out;
    V q[2][2];
    for (int j = 0; j < 2; ++j) {
        q[j][0] = fourChannelLuma(rows[j].lo);
        q[j][1] = fourChannelLuma(rows[j].hi);
        out.y[j][0] = srl16<1>(q[j][0]);
        out.y[j][1] = srl16<1>(q[j][1]);
    }
    const V quarter = srl16<2>(blockSums(q[0][0], q[0][1], q[1][0], q[1][1]));
    const auto halfSum = [&](V Lanes3<V>::*c) {
        return srl16<1>(blockSums(srl16<8>(rows[0].lo.*c), srl16<8>(rows[0].hi.*c), srl16<8>(rows[1].lo.*c),
                                  srl16<8>(rows[1].hi.*c)));
    };
    const V c128 = set16<V>(128);
    out.u = add16(mulhi16(sub16(halfSum(&Lanes3<V>::c2), quarter), set16<V>(kUScaleHalf)), c128);
    out.v = add16(mulhi16(sub16(halfSum(&Lanes3<V>::c0), quarter), set16<V>(kVScaleHalf)), c128);
    return out;
}

// Each form's lanes.
template <class Form>
struct BlockArith;
template <>
struct BlockArith<Q14RoundedBlock> {
    template <class V>
    static BlockLanes<V> eval(const RowLanes<V> (&rows)[2]) {
        return q14RoundedBlock(rows);
    }
};
template <>
struct BlockArith<FourChannelBlock> {
    template <class V>
    static BlockLanes<V> eval(const RowLanes<V> (&rows)[2]) {
        return fourChannelBlock(rows);
    }
};

}  // namespace

template <class Form, class Src, class Dst>
void kernel420(const px::Rows<Src, 2>& src, const typename Dst::Row& dst, int n) {
    int x = 0;
    forEachWidth([&]<class V>() {
        const Loader<Src, V> ld;
        using St = SubStorer<Dst, V>;
        for (; x + 16 * V::kBlocks <= n; x += 16 * V::kBlocks) {
            RowLanes<V> rows[2];
            for (int j = 0; j < 2; ++j) ld.load16(src[j], x, rows[j].lo, rows[j].hi);
            const BlockLanes<V> b = BlockArith<Form>::eval(rows);
            St::luma16(dst, 0, x, b.y[0][0], b.y[0][1]);
            St::luma16(dst, 1, x, b.y[1][0], b.y[1][1]);
            St::chroma8(dst, x, b.u, b.v);
        }
    });
    if (x < n) {  // one step of 8 columns: 4 blocks, lanes 0..3 of the chroma
        const Loader<Src, V128> ld;
        using St = SubStorer<Dst, V128>;
        RowLanes<V128> rows[2];
        for (int j = 0; j < 2; ++j) {
            ld.load8(src[j], x, rows[j].lo);
            rows[j].hi = rows[j].lo;
        }
        const BlockLanes<V128> b = BlockArith<Form>::eval(rows);
        St::luma8(dst, 0, x, b.y[0][0]);
        St::luma8(dst, 1, x, b.y[1][0]);
        St::chroma4(dst, x, b.u, b.v);
    }
}

#define VRQCC_YUV420_DEFINE(form, src, dst) \
    template void kernel420<form, src, dst>(const px::Rows<src, 2>&, const dst::Row&, int);
VRQCC_YUV420_KERNELS(VRQCC_YUV420_DEFINE)
#undef VRQCC_YUV420_DEFINE

}  // namespace vrqcc::VRQCC_LEVEL_NS::lc::fwd::yuv420
