// The block forms of RGB to analog YUV 4:2:0.
//
// Every form encodes Y = 0.299 R + 0.587 G + 0.114 B for each pixel and
// U = 0.492 (B - Y) + 128, V = 0.877 (R - Y) + 128 for a 2x2 block (columns
// 2k, 2k + 1 of rows 2i, 2i + 1), from the sums of its channels and of its
// luma terms, each in its own fixed-point arithmetic; which columns take
// which form is the drivers' choice (yuv420.cpp). Notation as in
// yuv422_forms.h: `>>` is an arithmetic shift, Sat holds a value to 0..255.
#pragma once

#include "lumachroma/forward/yuv422_forms.h"

namespace vrqcc::lc::fwd::yuv420 {

using namespace ::vrqcc::lc::fwd::yuv422;

// truncating Q16 block: the difference form on the four pixels, luma
// truncated, the differences rounded with 0x1ffff.
using TruncatingQ16Block = Difference<4, 0, 0x1ffff>;

// Q14 rounded block (the vector form of the three-byte sources):
//   t = T(R, 4899) + T(G, 9617) + T(B, 1868) per pixel (yuv422_forms.h)
//   Y = t >> 6,   S = sum(t) over the block (0..65280)
//   U = Sat((floor(((32 sum(B) - (S >> 1)) 8061 + 16384) / 32768) >> 6) + 128),   V with R and 14369
struct Q14RoundedBlock {
    template <class S>
    static constexpr px::Granule<S> encode(const px::Px<> (&p)[4]) {
        static_assert(S::kPixels == 4);
        px::Granule<S> g{};
        int s = 0, sr = 0, sb = 0;
        for (int i = 0; i < 4; ++i) {
            const int t = q14Luma(p[i]);
            g.y[i] = static_cast<uint8_t>(t >> 6);
            s += t, sr += p[i].c0, sb += p[i].c2;
        }
        g.c1 = sat8((roundedScale(32 * sb - (s >> 1), kUScaleQ14) >> 6) + 128);
        g.c2 = sat8((roundedScale(32 * sr - (s >> 1), kVScaleQ14) >> 6) + 128);
        return g;
    }
};

// Q14 scalar block (32-bit): with L14 = 4899 R + 9617 G + 1868 B per pixel,
//   Y  = (L14 + 2) >> 14
//   dB = (16384 sum(B) - sum(L14)) >> 14,   dR likewise
//   U  = ((8061 dB) >> 16) + 128                always 16..239: no clamp
//   V  = Sat(((14369 dR) >> 16) + 128)         through ClampTable8u
struct Q14ScalarBlock {
    template <class S>
    static constexpr px::Granule<S> encode(const px::Px<> (&p)[4]) {
        static_assert(S::kPixels == 4);
        px::Granule<S> g{};
        int sl = 0, sr = 0, sb = 0;
        for (int i = 0; i < 4; ++i) {
            const int l = kYrQ14 * p[i].c0 + kYgQ14 * p[i].c1 + kYbQ14 * p[i].c2;
            g.y[i] = static_cast<uint8_t>((l + 2) >> 14);
            sl += l, sr += p[i].c0, sb += p[i].c2;
        }
        const int db = (16384 * sb - sl) >> 14, dr = (16384 * sr - sl) >> 14;
        g.c1 = static_cast<uint8_t>(((kUScaleQ14 * db) >> 16) + 128);
        g.c2 = clampTable8u(((kVScaleQ14 * dr) >> 16) + 128);
        return g;
    }
};

// four-channel block (the vector form of the four-byte sources): each luma
// product floored by itself,
//   q  = floor(9798 R / 16384) + floor(19235 G / 16384) + floor(3736 B / 16384)
//   Y  = q >> 1,   Q = sum(q) >> 2
//   dU = floor(sum(B) / 2) - Q,   dV = floor(sum(R) / 2) - Q
//   U  = Sat(floor(dU 16121 / 65536) + 128),   V with dV and 28737
struct FourChannelBlock {
    static constexpr int luma(const px::Px<>& p) {
        return ((kYrHalf * p.c0) >> 14) + ((kYgHalf * p.c1) >> 14) + ((kYbHalf * p.c2) >> 14);
    }
    template <class S>
    static constexpr px::Granule<S> encode(const px::Px<> (&p)[4]) {
        static_assert(S::kPixels == 4);
        px::Granule<S> g{};
        int sq = 0, sr = 0, sb = 0;
        for (int i = 0; i < 4; ++i) {
            const int q = luma(p[i]);
            g.y[i] = static_cast<uint8_t>(q >> 1);
            sq += q, sr += p[i].c0, sb += p[i].c2;
        }
        const int q = sq >> 2;
        g.c1 = sat8(((((sb >> 1) - q) * kUScaleHalf) >> 16) + 128);
        g.c2 = sat8(((((sr >> 1) - q) * kVScaleHalf) >> 16) + 128);
        return g;
    }
};

}  // namespace vrqcc::lc::fwd::yuv420
