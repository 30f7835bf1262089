// Vector kernels of colour to gray (gray_forms.h), at every processor level.
// Each step converts 16 pixels (8-bit), 8 pixels (16-bit) or 4 pixels (32f)
// per 128-bit block; a wider vector converts one step per block, its blocks
// loaded from source addresses a step apart.
#include "simd/layer.h"
// The layer first: the rest may include <immintrin.h> again.
#include <array>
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
//
// Weights summing to at most 32896 (the built-in ones, 32769, and any set
// of at most 1.0039) keep S below 32768, since each term is at most 255/256
// of its weight: S is added in plain lanes, and the rounding shift is one
// rounding high product, (256 S + 2^14) >> 15 = (S + 64) >> 7. Larger
// weights can pass 65535: the terms and the rounding term are then added
// with unsigned saturation, exact for every S + 64 below 65535; a sum held
// at 65535 gives 511, which the pack holds to 255 as the limit holds the
// true sum's result, so the limit applies to the true sum (weights 1, 1, 1
// give 255 for white, where a wrapping lane would give 253). The shift by 7
// is then the high half of the product with 512.
inline bool smallQ15Sum(const GrayWeightsQ15& q) { return q.r + q.g + q.b <= 32896; }

template <class V, bool Small>
struct Q15Sum {
    V r, g, b, half = set16<V>(64), scale = set16<V>(Small ? 256 : 512);
    explicit Q15Sum(const GrayWeightsQ15& q) : r(set16<V>(q.r)), g(set16<V>(q.g)), b(set16<V>(q.b)) {}
    V eval(V r8, V g8, V b8) const {
        if constexpr (Small) {
            const V s = add16(add16(mulhi16u(r8, r), mulhi16u(g8, g)), mulhi16u(b8, b));
            return mulhrs16(s, scale);
        } else {
            const V s = adds16u(adds16u(mulhi16u(r8, r), mulhi16u(g8, g)), mulhi16u(b8, b));
            return mulhi16u(adds16u(s, half), scale);
        }
    }
};

// The masks that gather channel c of 16 pixels of N bytes (blocks 0..N-1 of
// a step) into 16-bit lanes with the sample in the high byte, [channel]
// [pixels 0..7 from the first and the second block that hold them, pixels
// 8..15 likewise], made at compile time: a kernel broadcasts them once a row.
template <int N>
constexpr std::array<Mask, 12> kWords = [] {
    constexpr int hi = N == 3 ? 1 : 2;  // the first block of pixels 8..15
    std::array<Mask, 12> m{};
    for (int c = 0; c < 3; ++c) {
        m[4 * c] = gatherWordsHighMask(N, c, 0, 0);
        m[4 * c + 1] = gatherWordsHighMask(N, c, 1, 0);
        m[4 * c + 2] = gatherWordsHighMask(N, c, hi, 8);
        m[4 * c + 3] = gatherWordsHighMask(N, c, hi + 1, 8);
    }
    return m;
}();

// R, G, B of 16 pixels of N bytes as 16-bit lanes with the sample in the
// high byte: lo(c) pixels 0..7 from the step's blocks 0 and 1, hi(c) pixels
// 8..15 from blocks 1 and 2 (N = 3) or 2 and 3 (N = 4), each lane from one
// shuffle of one block. With eight pixels only, lo alone: of 24 bytes, the
// second block may hold just its low 8.
template <class V, int N>
struct GatherWords {
    static constexpr int kHi = N == 3 ? 1 : 2;
    V m[12];
    GatherWords() {
        for (int i = 0; i < 12; ++i) m[i] = broadcast<V>(kWords<N>[i]);
    }
    V lo(int c, V b0, V b1) const { return or_(shuffleBytes(b0, m[4 * c]), shuffleBytes(b1, m[4 * c + 1])); }
    V hi(int c, V b0, V b1) const { return or_(shuffleBytes(b0, m[4 * c + 2]), shuffleBytes(b1, m[4 * c + 3])); }
};

// One step of 16 pixels a block: N source blocks a block (block k of the
// step at s + 16 N k) to 16 gray bytes.
template <int N, class V, class Sum>
V gray8Step(const uint8_t* s, const Sum& f, const GatherWords<V, N>& g) {
    constexpr ptrdiff_t stride = 16 * N;
    V b[N];
    for (int k = 0; k < N; ++k) b[k] = loadBlocks<V>(s + 16 * k, stride);
    constexpr int h = GatherWords<V, N>::kHi;
    const V lo = f.eval(g.lo(0, b[0], b[1]), g.lo(1, b[0], b[1]), g.lo(2, b[0], b[1]));
    const V hi = f.eval(g.hi(0, b[h], b[h + 1]), g.hi(1, b[h], b[h + 1]), g.hi(2, b[h], b[h + 1]));
    return packus16(lo, hi);
}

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
// pixels 0..3 from the step's blocks 0 and 1, pixels 4..7 from blocks 1 and
// 2 (three samples a pixel) or 2 and 3 (four).
template <int PixelBytes>
constexpr int kSecondHalfBlock = PixelBytes == 6 ? 1 : 2;
template <int PixelBytes>
constexpr std::array<Mask, 12> kDwords = [] {
    std::array<Mask, 12> m{};
    for (int c = 0; c < 3; ++c)
        for (int h = 0; h < 2; ++h)
            for (int j = 0; j < 2; ++j)
                m[4 * c + 2 * h + j] = dwordsOf(PixelBytes, c, (h ? kSecondHalfBlock<PixelBytes> : 0) + j, 4 * h);
    return m;
}();

template <class V, int PixelBytes>
struct Gather16 {
    static constexpr int k1 = kSecondHalfBlock<PixelBytes>;
    V m[12];  // [channel][pixels 0..3, 4..7][first block, second block]
    Gather16() {
        for (int i = 0; i < 12; ++i) m[i] = broadcast<V>(kDwords<PixelBytes>[i]);
    }
    // Channel c of pixels 0..3 (h 0, from blocks 0 and 1) or 4..7 (h 1, from
    // blocks k1 and k1 + 1).
    V operator()(int c, int h, V first, V second) const {
        return or_(shuffleBytes(first, m[4 * c + 2 * h]), shuffleBytes(second, m[4 * c + 2 * h + 1]));
    }
};

// The 16-bit form on four 32-bit lanes a channel: rne((R wR + G wG) + B wB)
// held to 0..65535, rounded by cvtps2dq in the caller's mode. The sum is
// capped first by minps(65535, sum), which keeps a NaN sum NaN; cvtps2dq
// then gives the (negative) integer-indefinite value for a NaN and a
// negative integer for a sum that rounds below 0, and the unsigned pack
// holds both to 0. So every lane is the form's limit of the sum: 0 for NaN,
// 65535 for any sum above it, 2^31 and past included, where converting
// first would give the indefinite value. 16s samples are offset by 32768 by
// flipping the sign bit of every sample of the source blocks, and the
// packed results go back by flipping it again.
template <class T, class V>
struct Sum16 {
    static constexpr bool kSigned = std::is_same_v<T, int16_t>;
    using F = Vf<V::kBlocks>;
    F wr, wg, wb, high = setf<F>(65535.0f);
    V flip = set16<V>(0x8000);
    explicit Sum16(const Weights<float>& w) : wr(setf<F>(w.r)), wg(setf<F>(w.g)), wb(setf<F>(w.b)) {}
    // A source block as unsigned samples.
    V samples(V block) const { return kSigned ? xor_(block, flip) : block; }
    V eval(V r, V g, V b) const {
        const F s = add32f(add32f(mul32f(toFloat32(r), wr), mul32f(toFloat32(g), wg)), mul32f(toFloat32(b), wb));
        return toInt32(min32f(high, s));
    }
    // Eight results as eight samples.
    V pack(V lo, V hi) const {
        const V u = packus32(lo, hi);
        return kSigned ? xor_(u, flip) : u;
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
constexpr Mask kLanes23 = laneMask(12);

// ---------------------------------------------------------------------------
// The step loop
// ---------------------------------------------------------------------------

// Steps of StepPixels pixels a block over pixels x .. n - 1, as many whole
// steps as fit. (A software prefetch of the source ahead of each step made
// 1080p frames slower in measurement: the hardware prefetchers follow these
// streams.)
template <class V, int StepPixels, class Step>
void steps(int& x, int n, Step step) {
    constexpr int kStep = StepPixels * V::kBlocks;
    for (; x + kStep <= n; x += kStep) step(x);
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

namespace {

// 16 pixels (48 bytes) a step, then one of 8 and one of 4 as the multiple
// of 4 leaves them.
template <bool Small>
void gray8C3(const uint8_t* s0, uint8_t* d0, int n, const GrayWeightsQ15& q) {
    int x = 0;
    forEachWidth([&]<class V>() {
        const Q15Sum<V, Small> f(q);
        const GatherWords<V, 3> gather;
        steps<V, 16>(x, n, [&](int at) {
            storeBlocks(d0 + at, 16, gray8Step<3>(s0 + 3 * static_cast<ptrdiff_t>(at), f, gather));
        });
    });
    if (x == n) return;
    const Q15Sum<V128, Small> f(q);
    const GatherWords<V128, 3> gather;
    const V128 z = zero<V128>();
    if (x + 8 <= n) {  // 24 bytes, read as 16 + 8
        const uint8_t* s = s0 + 3 * static_cast<ptrdiff_t>(x);
        const V128 a = load<V128>(s), b = loadBlocks64<V128>(s + 16, 0);
        const V128 y = f.eval(gather.lo(0, a, b), gather.lo(1, a, b), gather.lo(2, a, b));
        storeBlocks64(d0 + x, 0, packus16(y, z));
        x += 8;
    }
    if (x < n) {  // 12 bytes, read as 8 + 4: lanes 0..3
        const uint8_t* s = s0 + 3 * static_cast<ptrdiff_t>(x);
        const V128 a = or_(loadBlocks64<V128>(s, 0), bsll<8>(loadBlocks32<V128>(s + 8, 0)));
        const V128 y = f.eval(gather.lo(0, a, z), gather.lo(1, a, z), gather.lo(2, a, z));
        storeBlocks32(d0 + x, 0, packus16(y, z));
    }
}

// 16 pixels (64 bytes) a step, then one of 8 as the multiple of 8 leaves it.
template <bool Small>
void gray8AC4(const uint8_t* s0, uint8_t* d0, int n, const GrayWeightsQ15& q) {
    int x = 0;
    forEachWidth([&]<class V>() {
        const Q15Sum<V, Small> f(q);
        const GatherWords<V, 4> gather;
        steps<V, 16>(x, n, [&](int at) {
            storeBlocks(d0 + at, 16, gray8Step<4>(s0 + 4 * static_cast<ptrdiff_t>(at), f, gather));
        });
    });
    if (x < n) {  // 8 pixels, 32 bytes
        const Q15Sum<V128, Small> f(q);
        const GatherWords<V128, 4> gather;
        const uint8_t* s = s0 + 4 * static_cast<ptrdiff_t>(x);
        const V128 a = load<V128>(s), b = load<V128>(s + 16);
        const V128 y = f.eval(gather.lo(0, a, b), gather.lo(1, a, b), gather.lo(2, a, b));
        storeBlocks64(d0 + x, 0, packus16(y, zero<V128>()));
    }
}

}  // namespace

template <>
void toGray<uint8_t, 3>(const ColourSrc<uint8_t, 3>::Row& src, const GrayDst<uint8_t>::Row& dst, int n,
                        const GrayWeightsQ15& q) {
    if (smallQ15Sum(q)) {
        gray8C3<true>(src.p, dst.p[0], n, q);
    } else {
        gray8C3<false>(src.p, dst.p[0], n, q);
    }
}

template <>
void toGray<uint8_t, 4>(const ColourSrc<uint8_t, 4>::Row& src, const GrayDst<uint8_t>::Row& dst, int n,
                        const GrayWeightsQ15& q) {
    if (smallQ15Sum(q)) {
        gray8AC4<true>(src.p, dst.p[0], n, q);
    } else {
        gray8AC4<false>(src.p, dst.p[0], n, q);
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
        steps<V, 8>(x, n, [&](int at) {
            const uint8_t* s = s0 + pixelBytes * static_cast<ptrdiff_t>(at);
            V b[4];
            for (int k = 0; k < N; ++k) b[k] = f.samples(loadBlocks<V>(s + 16 * k, stride));
            constexpr int k1 = Gather16<V, pixelBytes>::k1;
            const V lo = f.eval(gather(0, 0, b[0], b[1]), gather(1, 0, b[0], b[1]), gather(2, 0, b[0], b[1]));
            const V hi =
                f.eval(gather(0, 1, b[k1], b[k1 + 1]), gather(1, 1, b[k1], b[k1 + 1]), gather(2, 1, b[k1], b[k1 + 1]));
            storeBlocks(d0 + 2 * static_cast<ptrdiff_t>(at), 16, f.pack(lo, hi));
        });
    });
    if (x < n) {  // 4 pixels: 24 bytes read as 16 + 8, or 32 bytes
        const Sum16<T, V128> f(w);
        const Gather16<V128, pixelBytes> gather;
        const uint8_t* s = s0 + pixelBytes * static_cast<ptrdiff_t>(x);
        const V128 a = f.samples(load<V128>(s)),
                   b = f.samples(N == 3 ? loadBlocks64<V128>(s + 16, 0) : load<V128>(s + 16));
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
// B2 R3 G3 B3; a lane shuffle of each puts its pixels' channels in pairs,
// and unpacks (and one blend) put each channel in order.
template <>
void toGray<float, 3>(const ColourSrc<float, 3>::Row& src, const GrayDst<float>::Row& dst, int n,
                      const Weights<float>& w) {
    const auto* s0 = reinterpret_cast<const uint8_t*>(src.p);
    auto* d0 = reinterpret_cast<uint8_t*>(dst.p[0]);
    int x = 0;
    forEachWidth([&]<class V>() {
        const SumF<V> f(w);
        const V high = broadcast<V>(kLanes23);
        steps<V, 4>(x, n, [&](int at) {
            const uint8_t* s = s0 + 12 * static_cast<ptrdiff_t>(at);
            const V a = shuffle32<0x9C>(loadBlocks<V>(s, 48));       // R0 R1 G0 B0
            const V b = shuffle32<0x4E>(loadBlocks<V>(s + 16, 48));  // R2 G2 G1 B1
            const V d = shuffle32<0xC9>(loadBlocks<V>(s + 32, 48));  // R3 G3 B2 B3
            const V rg = unpacklo32(b, d);                           // R2 R3 G2 G3
            const V gb = unpackhi32(a, b);                           // G0 G1 B0 B1
            store(d0 + 4 * static_cast<ptrdiff_t>(at),
                  f.eval(unpacklo64(a, rg), blendv8(gb, rg, high), unpackhi64(gb, d)));
        });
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
        steps<V, 4>(x, n, [&](int at) {
            const uint8_t* s = s0 + 16 * static_cast<ptrdiff_t>(at);
            const V p0 = loadBlocks<V>(s, 64), p1 = loadBlocks<V>(s + 16, 64), p2 = loadBlocks<V>(s + 32, 64),
                    p3 = loadBlocks<V>(s + 48, 64);
            const V rg01 = unpacklo32(p0, p1), rg23 = unpacklo32(p2, p3);  // R0 R1 G0 G1, R2 R3 G2 G3
            const V b01 = unpackhi32(p0, p1), b23 = unpackhi32(p2, p3);    // B0 B1 X0 X1, B2 B3 X2 X3
            store(d0 + 4 * static_cast<ptrdiff_t>(at),
                  f.eval(unpacklo64(rg01, rg23), unpackhi64(rg01, rg23), unpacklo64(b01, b23)));
        });
    });
}

}  // namespace vrqcc::VRQCC_LEVEL_NS::lc::fwd::gray
