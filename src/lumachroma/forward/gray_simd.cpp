// Vector kernels of colour to gray (gray_forms.h), at every processor level.
// Each step converts 16 pixels (8-bit), 8 pixels (16-bit) or 4 pixels (32f)
// per 128-bit block; a wider vector converts one step per block, its blocks
// loaded from source addresses a step apart.
#include "simd/layer.h"
// The layer first: the rest may include <immintrin.h> again.
#include <cstring>
#include <type_traits>

#include "lumachroma/forward/gray_kernels.h"
#include "lumachroma/lanes.h"

namespace vrqcc::VRQCC_LEVEL_NS::lc::fwd::gray {
namespace {

// ---------------------------------------------------------------------------
// 8-bit samples
// ---------------------------------------------------------------------------

// The 8-bit vector form on 16-bit lanes holding the samples times 256:
// min(255, (S + 64) >> 7) with S = floor(R qR/256) + floor(G qG/256) +
// floor(B qB/256), as lanes of 0..511 that the unsigned pack holds to 255.
// The terms (each at most 65279) and the rounding term are added with
// unsigned saturation, exact for every S + 64 below 65535; a sum held at
// 65535 gives 511, as large as the true sum's result, so the limit applies
// to the true sum (weights 1, 1, 1 give 255 for white, where a wrapping lane
// would give 253).
template <class V>
struct Q15Sum {
    V r, g, b, half = set16<V>(64);
    explicit Q15Sum(const GrayWeightsQ15& q) : r(set16<V>(q.r)), g(set16<V>(q.g)), b(set16<V>(q.b)) {}
    V eval(V r8, V g8, V b8) const {
        const V s = adds16u(adds16u(mulhi16u(r8, r), mulhi16u(g8, g)), mulhi16u(b8, b));
        return srl16<7>(adds16u(s, half));
    }
};

// Over a block of four four-byte pixels: R of pixels 0..3 in the high bytes
// of 16-bit lanes 0..3 and G in lanes 4..7 (first 0, second 1), or B in
// lanes 0..3 and zero above (first 2, second -1).
constexpr Mask wordsHighOf4(int first, int second) {
    Mask m{};
    for (int i = 0; i < 16; ++i) m[i] = -1;
    for (int i = 0; i < 4; ++i) {
        m[2 * i + 1] = static_cast<int8_t>(4 * i + first);
        if (second >= 0) m[2 * (4 + i) + 1] = static_cast<int8_t>(4 * i + second);
    }
    return m;
}

// R, G, B of eight four-byte pixels (blocks a and b) as 16-bit lanes with
// the sample in the high byte.
template <class V>
struct Gather4x8 {
    V rg = broadcast<V>(wordsHighOf4(0, 1)), bz = broadcast<V>(wordsHighOf4(2, -1));
    void operator()(V a, V b, V& r, V& g, V& bl) const {
        const V rga = shuffleBytes(a, rg), rgb = shuffleBytes(b, rg);
        r = unpacklo64(rga, rgb);
        g = unpackhi64(rga, rgb);
        bl = unpacklo64(shuffleBytes(a, bz), shuffleBytes(b, bz));
    }
};

// ---------------------------------------------------------------------------
// 16-bit samples
// ---------------------------------------------------------------------------

// Mask that gathers the 16-bit sample `ch` of pixels first..first+3 of
// `pixelBytes`-byte pixels from the 16-byte block `block` into the low
// halves of four 32-bit lanes, zero-extended; samples of other blocks give
// zero. A sample lies at an even offset and never straddles two blocks.
constexpr Mask dwordsOf(int pixelBytes, int ch, int block, int first) {
    Mask m{};
    for (int i = 0; i < 16; ++i) m[i] = -1;
    for (int i = 0; i < 4; ++i) {
        const int at = (first + i) * pixelBytes + 2 * ch;
        if (at / 16 != block) continue;
        m[4 * i] = static_cast<int8_t>(at % 16);
        m[4 * i + 1] = static_cast<int8_t>(at % 16 + 1);
    }
    return m;
}

// The three channels of eight pixels of 16-bit samples (48 bytes of three
// samples, or 64 bytes of four, a pixel) as zero-extended 32-bit lanes:
// pixels 0..3 from the step's blocks k0 and k0 + 1, pixels 4..7 from blocks
// k1 and k1 + 1.
template <class V, int PixelBytes>
struct Gather16 {
    static constexpr int k0 = 0, k1 = PixelBytes == 6 ? 1 : 2;
    V m[3][2][2];  // [channel][pixels 0..3, 4..7][first block, second block]
    Gather16() {
        for (int c = 0; c < 3; ++c)
            for (int h = 0; h < 2; ++h)
                for (int j = 0; j < 2; ++j)
                    m[c][h][j] = broadcast<V>(dwordsOf(PixelBytes, c, (h ? k1 : k0) + j, 4 * h));
    }
    // Channel c of pixels 0..3 (half 0, from blocks k0, k0 + 1) or 4..7.
    V operator()(int c, int h, V first, V second) const {
        return or_(shuffleBytes(first, m[c][h][0]), shuffleBytes(second, m[c][h][1]));
    }
};

// The 16-bit form on four 32-bit lanes a channel: rne((R wR + G wG) + B wB),
// the sum held to 0..65535 first (maxps(sum, 0) gives 0 for a NaN sum, minps
// then caps it, also a sum past 2^31), rounded by cvtps2dq in the caller's
// mode. 16s samples are offset by 32768 by flipping their sign bit, and the
// packed results go back by flipping it again.
template <class T, class V>
struct Sum16 {
    static constexpr bool kSigned = std::is_same_v<T, int16_t>;
    using F = Vf<V::kBlocks>;
    F wr, wg, wb, low = zero<F>(), high = setf<F>(65535.0f);
    V flip32 = set32<V>(0x8000), flip16 = set16<V>(0x8000);
    explicit Sum16(const Weights<float>& w) : wr(setf<F>(w.r)), wg(setf<F>(w.g)), wb(setf<F>(w.b)) {}
    F sample(V x) const { return toFloat32(kSigned ? xor_(x, flip32) : x); }
    V eval(V r, V g, V b) const {
        const F s = add32f(add32f(mul32f(sample(r), wr), mul32f(sample(g), wg)), mul32f(sample(b), wb));
        return toInt32(min32f(max32f(s, low), high));
    }
    // Eight results (lanes of 0..65535) as eight samples.
    V pack(V lo, V hi) const {
        const V u = packus32(lo, hi);
        return kSigned ? xor_(u, flip16) : u;
    }
};

// ---------------------------------------------------------------------------
// Single-precision samples
// ---------------------------------------------------------------------------

// Lanes where a blend takes its second operand: bit j of `lanes` for 32-bit
// lane j.
constexpr Mask laneMask(int lanes) {
    Mask m{};
    for (int i = 0; i < 16; ++i) m[i] = (lanes >> (i / 4)) & 1 ? int8_t{-1} : int8_t{0};
    return m;
}

// The 32f form on four lanes: (R wR + G wG) + B wB, every product and sum in
// this order (addps and mulps keep the first NaN operand, as the form does).
template <class V>
struct SumF {
    using F = Vf<V::kBlocks>;
    F wr, wg, wb;
    explicit SumF(const Weights<float>& w) : wr(setf<F>(w.r)), wg(setf<F>(w.g)), wb(setf<F>(w.b)) {}
    F eval(V r, V g, V b) const {
        return add32f(add32f(mul32f(asFloat(r), wr), mul32f(asFloat(g), wg)), mul32f(asFloat(b), wb));
    }
};

}  // namespace

// ---------------------------------------------------------------------------
// 8u
// ---------------------------------------------------------------------------

// 16 pixels (48 bytes) a step, then one of 8 and one of 4 as the multiple
// of 4 leaves them.
template <>
void toGray<uint8_t, 3>(const ColourSrc<uint8_t, 3>::Row& src, const GrayDst<uint8_t>::Row& dst, int n,
                        const GrayWeightsQ15& q) {
    int x = 0;
    forEachWidth([&]<class V>() {
        const Q15Sum<V> f(q);
        const GatherWords3x16<V, 0, 1, 2> gather;
        for (; x + 16 * V::kBlocks <= n; x += 16 * V::kBlocks) {
            const Packed3x16<V> in(src.p + 3 * static_cast<ptrdiff_t>(x));
            const V lo = f.eval(gather.lo(0, in.a, in.b), gather.lo(1, in.a, in.b), gather.lo(2, in.a, in.b));
            const V hi = f.eval(gather.hi(0, in.b, in.d), gather.hi(1, in.b, in.d), gather.hi(2, in.b, in.d));
            storeBlocks(dst.p[0] + x, 16, packus16(lo, hi));
        }
    });
    if (x == n) return;
    const Q15Sum<V128> f(q);
    const GatherWords3x16<V128, 0, 1, 2> gather;
    const V128 z = zero<V128>();
    if (x + 8 <= n) {  // 24 bytes, read as 16 + 8
        const uint8_t* s = src.p + 3 * static_cast<ptrdiff_t>(x);
        const V128 a = load<V128>(s), b = loadBlocks64<V128>(s + 16, 0);
        const V128 y = f.eval(gather.lo(0, a, b), gather.lo(1, a, b), gather.lo(2, a, b));
        storeBlocks64(dst.p[0] + x, 0, packus16(y, z));
        x += 8;
    }
    if (x < n) {  // 12 bytes, read as 8 + 4: lanes 0..3
        const uint8_t* s = src.p + 3 * static_cast<ptrdiff_t>(x);
        const V128 a = or_(loadBlocks64<V128>(s, 0), bsll<8>(loadBlocks32<V128>(s + 8, 0)));
        const V128 y = f.eval(gather.lo(0, a, z), gather.lo(1, a, z), gather.lo(2, a, z));
        storeBlocks32(dst.p[0] + x, 0, packus16(y, z));
    }
}

// 16 pixels (64 bytes) a step, then one of 8 as the multiple of 8 leaves it.
template <>
void toGray<uint8_t, 4>(const ColourSrc<uint8_t, 4>::Row& src, const GrayDst<uint8_t>::Row& dst, int n,
                        const GrayWeightsQ15& q) {
    int x = 0;
    forEachWidth([&]<class V>() {
        const Q15Sum<V> f(q);
        const Gather4x8<V> gather;
        for (; x + 16 * V::kBlocks <= n; x += 16 * V::kBlocks) {
            const uint8_t* s = src.p + 4 * static_cast<ptrdiff_t>(x);
            V r, g, b;
            gather(loadBlocks<V>(s, 64), loadBlocks<V>(s + 16, 64), r, g, b);
            const V lo = f.eval(r, g, b);
            gather(loadBlocks<V>(s + 32, 64), loadBlocks<V>(s + 48, 64), r, g, b);
            storeBlocks(dst.p[0] + x, 16, packus16(lo, f.eval(r, g, b)));
        }
    });
    if (x < n) {  // 8 pixels
        const Q15Sum<V128> f(q);
        const Gather4x8<V128> gather;
        const uint8_t* s = src.p + 4 * static_cast<ptrdiff_t>(x);
        V128 r, g, b;
        gather(load<V128>(s), load<V128>(s + 16), r, g, b);
        storeBlocks64(dst.p[0] + x, 0, packus16(f.eval(r, g, b), zero<V128>()));
    }
}

// ---------------------------------------------------------------------------
// 16u and 16s
// ---------------------------------------------------------------------------

namespace {

// 8 pixels a step (48 or 64 bytes), then one of 4 as the multiple of 4
// leaves it.
template <class T, int N>
void gray16(const T* src, T* dst, int n, const Weights<float>& w) {
    constexpr int pixelBytes = 2 * N;
    const auto* s0 = reinterpret_cast<const uint8_t*>(src);
    auto* d0 = reinterpret_cast<uint8_t*>(dst);
    int x = 0;
    forEachWidth([&]<class V>() {
        const Sum16<T, V> f(w);
        const Gather16<V, pixelBytes> gather;
        constexpr ptrdiff_t stride = 8 * pixelBytes;
        for (; x + 8 * V::kBlocks <= n; x += 8 * V::kBlocks) {
            const uint8_t* s = s0 + pixelBytes * static_cast<ptrdiff_t>(x);
            V b[4];
            for (int k = 0; k < N; ++k) b[k] = loadBlocks<V>(s + 16 * k, stride);
            constexpr int k1 = Gather16<V, pixelBytes>::k1;
            const V lo = f.eval(gather(0, 0, b[0], b[1]), gather(1, 0, b[0], b[1]), gather(2, 0, b[0], b[1]));
            const V hi =
                f.eval(gather(0, 1, b[k1], b[k1 + 1]), gather(1, 1, b[k1], b[k1 + 1]), gather(2, 1, b[k1], b[k1 + 1]));
            storeBlocks(d0 + 2 * static_cast<ptrdiff_t>(x), 16, f.pack(lo, hi));
        }
    });
    if (x < n) {  // 4 pixels: 24 bytes read as 16 + 8, or 32 bytes
        const Sum16<T, V128> f(w);
        const Gather16<V128, pixelBytes> gather;
        const uint8_t* s = s0 + pixelBytes * static_cast<ptrdiff_t>(x);
        const V128 a = load<V128>(s), b = N == 3 ? loadBlocks64<V128>(s + 16, 0) : load<V128>(s + 16);
        const V128 y = f.eval(gather(0, 0, a, b), gather(1, 0, a, b), gather(2, 0, a, b));
        storeBlocks64(d0 + 2 * static_cast<ptrdiff_t>(x), 0, f.pack(y, y));
    }
}

}  // namespace

template <>
void toGray<uint16_t, 3>(const ColourSrc<uint16_t, 3>::Row& src, const GrayDst<uint16_t>::Row& dst, int n,
                         const Weights<float>& w) {
    gray16<uint16_t, 3>(src.p, dst.p[0], n, w);
}
template <>
void toGray<uint16_t, 4>(const ColourSrc<uint16_t, 4>::Row& src, const GrayDst<uint16_t>::Row& dst, int n,
                         const Weights<float>& w) {
    gray16<uint16_t, 4>(src.p, dst.p[0], n, w);
}
template <>
void toGray<int16_t, 3>(const ColourSrc<int16_t, 3>::Row& src, const GrayDst<int16_t>::Row& dst, int n,
                        const Weights<float>& w) {
    gray16<int16_t, 3>(src.p, dst.p[0], n, w);
}
template <>
void toGray<int16_t, 4>(const ColourSrc<int16_t, 4>::Row& src, const GrayDst<int16_t>::Row& dst, int n,
                        const Weights<float>& w) {
    gray16<int16_t, 4>(src.p, dst.p[0], n, w);
}

// ---------------------------------------------------------------------------
// 32f
// ---------------------------------------------------------------------------

// 4 pixels (48 bytes) a step. Blocks a, b, d hold R0 G0 B0 R1 | G1 B1 R2 G2 |
// B2 R3 G3 B3; two blends and a lane shuffle put each channel in order.
template <>
void toGray<float, 3>(const ColourSrc<float, 3>::Row& src, const GrayDst<float>::Row& dst, int n,
                      const Weights<float>& w) {
    const auto* s0 = reinterpret_cast<const uint8_t*>(src.p);
    auto* d0 = reinterpret_cast<uint8_t*>(dst.p[0]);
    int x = 0;
    forEachWidth([&]<class V>() {
        const SumF<V> f(w);
        const V l1 = broadcast<V>(laneMask(2)), l2 = broadcast<V>(laneMask(4)), l03 = broadcast<V>(laneMask(9));
        for (; x + 4 * V::kBlocks <= n; x += 4 * V::kBlocks) {
            const uint8_t* s = s0 + 12 * static_cast<ptrdiff_t>(x);
            const V a = loadBlocks<V>(s, 48), b = loadBlocks<V>(s + 16, 48), d = loadBlocks<V>(s + 32, 48);
            // [a0 d1 b2 a3] to R, [b0 a1 d2 b3] to G, [d0 b1 a2 d3] to B.
            const V r = shuffle32<0x6C>(blendv8(blendv8(a, b, l2), d, l1));
            const V g = shuffle32<0xB1>(blendv8(blendv8(a, b, l03), d, l2));
            const V bl = shuffle32<0xC6>(blendv8(blendv8(a, b, l1), d, l03));
            store(d0 + 4 * static_cast<ptrdiff_t>(x), f.eval(r, g, bl));
        }
    });
}

// 4 pixels (64 bytes, one a block) a step, transposed by unpacks.
template <>
void toGray<float, 4>(const ColourSrc<float, 4>::Row& src, const GrayDst<float>::Row& dst, int n,
                      const Weights<float>& w) {
    const auto* s0 = reinterpret_cast<const uint8_t*>(src.p);
    auto* d0 = reinterpret_cast<uint8_t*>(dst.p[0]);
    int x = 0;
    forEachWidth([&]<class V>() {
        const SumF<V> f(w);
        for (; x + 4 * V::kBlocks <= n; x += 4 * V::kBlocks) {
            const uint8_t* s = s0 + 16 * static_cast<ptrdiff_t>(x);
            const V p0 = loadBlocks<V>(s, 64), p1 = loadBlocks<V>(s + 16, 64), p2 = loadBlocks<V>(s + 32, 64),
                    p3 = loadBlocks<V>(s + 48, 64);
            const V rg01 = unpacklo32(p0, p1), rg23 = unpacklo32(p2, p3);  // R0 R1 G0 G1, R2 R3 G2 G3
            const V b01 = unpackhi32(p0, p1), b23 = unpackhi32(p2, p3);    // B0 B1 X0 X1, B2 B3 X2 X3
            store(d0 + 4 * static_cast<ptrdiff_t>(x),
                  f.eval(unpacklo64(rg01, rg23), unpackhi64(rg01, rg23), unpacklo64(b01, b23)));
        }
    });
}

}  // namespace vrqcc::VRQCC_LEVEL_NS::lc::fwd::gray
