// Vector kernels of RGB to PhotoYCC and back (photoycc_forms.h), at every
// processor level. Each step converts the pixels one 128-bit block holds in
// an SSE step, and a wider vector converts one step per block. With three
// samples a pixel the blocks of a wider vector are a step apart in memory.
// Four-sample pixels never straddle a block, so there a step takes its two
// (or four) blocks of pixels from whole vectors 16 V::kBlocks bytes apart:
// block k of a 512-bit step holds pixels 4k..4k+3 and 16+4k..16+4k+3, each
// pixel with the arithmetic of every other, and goes back where it came
// from. Whether rows are 16-byte aligned never changes the results, so one
// unaligned path serves every row.
//
//   8u  three bytes a pixel:  16 pixels a step, then one step of 8
//   8u  four bytes a pixel:    8 pixels a step, then one step of 4
//   16u, 16s three samples:    8 pixels a step, then one step of 4
//   16u, 16s four samples:     4 pixels a step
//   32f three or four:         4 pixels a step
#include "simd/layer.h"
// The layer first: the rest may include <immintrin.h> again.
#include <type_traits>

#include "lumachroma/inverse/inverse_lanes.h"
#include "lumachroma/inverse/photoycc_forms.h"
#include "lumachroma/inverse/photoycc_kernels.h"
#include "lumachroma/inverse/wide_lanes.h"

namespace vrqcc::VRQCC_LEVEL_NS::lc::ycc {
namespace {

using ::vrqcc::lc::ycc::K;
// Three channels of 16-bit lanes, each sample times 256, in and out of
// packed three-byte pixels (lanes.h), in position order.
template <class V>
using In8 = Lanes3<V>;
template <class V>
using Out8 = Lanes3<V>;

template <class P>
const uint8_t* bytesOf(const P* p) {
    return reinterpret_cast<const uint8_t*>(p);
}
template <class P>
uint8_t* bytesOf(P* p) {
    return reinterpret_cast<uint8_t*>(p);
}

// ---------------------------------------------------------------------------
// The 8-bit vector forms on eight 16-bit lanes a block, each input lane the
// sample times 256; the outputs are the results as 16-bit lanes (0..255 or,
// before the byte saturation of the pack, the inverse form's shifted sums).
// ---------------------------------------------------------------------------
struct Forward8 {
    template <class V>
    static Out8<V> eval(const In8<V>& p) {
        const V r = p.c0, g = p.c1, b = p.c2;  // R, G, B times 256
        // Ys = floor(4898 R/256) + floor(9617 G/256) + floor(1867 B/256): unsigned high halves, below 16317.
        const V ys = add16(add16(mulhi16u(r, set16<V>(K::kLumaR14)), mulhi16u(g, set16<V>(K::kLumaG14))),
                           mulhi16u(b, set16<V>(K::kLumaB14)));
        // floor(k x / 2^18) as floor(floor(k x / 2^16) / 4): x (Ys, 64 B - Ys, 64 R - Ys) fits a signed lane.
        const V y = sra16<2>(mulhi16(ys, set16<V>(K::kY12)));
        const V c1 = add16(sra16<2>(mulhi16(sub16(srl16<2>(b), ys), set16<V>(K::kC1_12))), set16<V>(K::kC1Offset8));
        const V c2 = add16(sra16<2>(mulhi16(sub16(srl16<2>(r), ys), set16<V>(K::kC2_12))), set16<V>(K::kC2Offset8));
        return {y, c1, c2};
    }
};

struct Inverse8 {
    template <class V>
    static Out8<V> eval(const In8<V>& p) {
        // L = floor(5563 y/256): the unsigned high half of y 256 times 5563.
        const V l = mulhi16u(p.c0, set16<V>(K::kLVector));
        // (c - offset) 128 from c 256, times the gain's high half: floor(k (c - offset)/512).
        const V t1 = mulhi16(sub16(srl16<1>(p.c1), set16<V>(K::kC1Offset8 * 128)), set16<V>(K::kC1GainVector));
        const V t2 = mulhi16(sub16(srl16<1>(p.c2), set16<V>(K::kC2Offset8 * 128)), set16<V>(K::kC2GainVector));
        // G: (L >> 1) + floor(-6357 C1/65536) + floor(-16679 C2/65536), then >> 3.
        const V g = sra16<3>(add16(add16(srl16<1>(l), mulhi16(t1, set16<V>(-K::kGFromC1Vector))),
                                   mulhi16(t2, set16<V>(-K::kGFromC2Vector))));
        return {sra16<4>(add16(l, t2)), g, sra16<4>(add16(l, t1))};
    }
};

// ---------------------------------------------------------------------------
// The single-precision forms on four float lanes a block. The 16-bit forms
// give 32-bit integer lanes (before the 16-bit packs hold them), the 32f
// forms floats.
// ---------------------------------------------------------------------------
template <class W>
struct Three {
    W c0, c1, c2;
};

// (0.299 R + 0.587 G) + 0.114 B.
template <class F>
F luma(F r, F g, F b) {
    return add32f(add32f(mul32f(setf<F>(K::kLumaR), r), mul32f(setf<F>(K::kLumaG), g)), mul32f(setf<F>(K::kLumaB), b));
}

// The 16u and 16s rounding forms (on R, G, B or on R', G', B'): rne is
// cvtps2dq, in the caller's rounding mode.
struct Forward16 {
    template <class F>
    static auto eval(F r, F g, F b) {
        const F l = luma(r, g, b);
        return Three<decltype(toInt32(l))>{
            toInt32(mul32f(setf<F>(K::kY), l)),
            toInt32(add32f(mul32f(setf<F>(K::kC1), sub32f(b, l)), setf<F>(static_cast<float>(K::kC1Offset16)))),
            toInt32(add32f(mul32f(setf<F>(K::kC2), sub32f(r, l)), setf<F>(static_cast<float>(K::kC2Offset16))))};
    }
};

// The 16u rounding form back (rne, as above), or, on y', c1', c2' offset by
// 32768, the 16s form (truncating: cvttps2dq). c1 - 40092 and c2 - 35209 are
// integers, exact as floats.
template <bool Truncate>
struct Inverse16 {
    template <class F>
    static auto toInt(F v) {
        if constexpr (Truncate) {
            return toInt32Trunc(v);
        } else {
            return toInt32(v);
        }
    }
    template <class F>
    static auto eval(F y, F c1, F c2) {
        const F l = mul32f(setf<F>(K::kL), y);
        const F t1 = mul32f(setf<F>(K::kC1Gain), sub32f(c1, setf<F>(static_cast<float>(K::kC1Offset16))));
        const F t2 = mul32f(setf<F>(K::kC2Gain), sub32f(c2, setf<F>(static_cast<float>(K::kC2Offset16))));
        const F g = sub32f(sub32f(l, mul32f(setf<F>(K::kGFromC1), t1)), mul32f(setf<F>(K::kGFromC2), t2));
        return Three<decltype(toInt(l))>{toInt(add32f(l, t2)), toInt(g), toInt(add32f(l, t1))};
    }
};

struct Forward32f {
    template <class F>
    static Three<F> eval(F r, F g, F b) {
        const F l = luma(r, g, b);
        return {mul32f(setf<F>(K::kY), l), add32f(mul32f(setf<F>(K::kC1), sub32f(b, l)), setf<F>(K::kC1Offset32f)),
                add32f(mul32f(setf<F>(kC2Float), sub32f(r, l)), setf<F>(K::kC2Offset32f))};
    }
};

struct Inverse32f {
    // max(v, 0) first: maxps gives its second operand, 0, for a NaN v; then
    // min(., 1). No result leaves 0..1, whatever the input.
    template <class F>
    static F hold(F v) {
        return min32f(max32f(v, zero<F>()), setf<F>(1.0f));
    }
    template <class F>
    static Three<F> eval(F y, F c1, F c2) {
        const F t1 = mul32f(sub32f(c1, setf<F>(K::kC1Offset32f)), setf<F>(K::kC1Gain));
        const F l = mul32f(setf<F>(K::kL), y);
        const F t2 = mul32f(sub32f(c2, setf<F>(K::kC2Offset32f)), setf<F>(K::kC2Gain));
        const F g = sub32f(sub32f(l, mul32f(setf<F>(K::kGFromC1), t1)), mul32f(setf<F>(K::kGFromC2), t2));
        return {hold(add32f(l, t2)), hold(g), hold(add32f(l, t1))};
    }
};

template <class T>
struct FormsOf;
template <>
struct FormsOf<uint8_t> {
    using Forward = Forward8;
    using Inverse = Inverse8;
};
template <>
struct FormsOf<uint16_t> {
    using Forward = Forward16;
    using Inverse = Inverse16<false>;
};
template <>
struct FormsOf<int16_t> {
    using Forward = Forward16;
    using Inverse = Inverse16<true>;
};
template <>
struct FormsOf<float> {
    using Forward = Forward32f;
    using Inverse = Inverse32f;
};

// ---------------------------------------------------------------------------
// 8-bit pixels
// ---------------------------------------------------------------------------

// The gathers of GatherWords3x16 (lanes.h) for three-byte pixels in position
// order, as constants: [channel][lo from a, lo from b, hi from b, hi from d].
struct C3ByteMasks {
    Mask m[3][4];
};
constexpr C3ByteMasks c3ByteMasks() {
    C3ByteMasks t{};
    for (int c = 0; c < 3; ++c) {
        t.m[c][0] = gatherWordsHighMask(3, c, 0, 0);
        t.m[c][1] = gatherWordsHighMask(3, c, 1, 0);
        t.m[c][2] = gatherWordsHighMask(3, c, 1, 8);
        t.m[c][3] = gatherWordsHighMask(3, c, 2, 8);
    }
    return t;
}
inline constexpr C3ByteMasks kC3Bytes = c3ByteMasks();

// The three channels of 16 three-byte pixels (blocks a, b, d), or of eight (a
// and the low 8 bytes of b), times 256.
template <class V>
struct C3BytesIn {
    V m[3][4];
    C3BytesIn() {
        for (int c = 0; c < 3; ++c)
            for (int i = 0; i < 4; ++i) m[c][i] = broadcast<V>(kC3Bytes.m[c][i]);
    }
    V lo(int c, V a, V b) const { return or_(shuffleBytes(a, m[c][0]), shuffleBytes(b, m[c][1])); }
    V hi(int c, V b, V d) const { return or_(shuffleBytes(b, m[c][2]), shuffleBytes(d, m[c][3])); }
    In8<V> lo(V a, V b) const { return {lo(0, a, b), lo(1, a, b), lo(2, a, b)}; }
    In8<V> hi(V b, V d) const { return {hi(0, b, d), hi(1, b, d), hi(2, b, d)}; }
};

// Three bytes a pixel: 16 pixels (48 bytes) a step and block, then one step
// of 8 (24 bytes, read and written as 16 + 8). The results are packed with
// unsigned saturation and scattered back by the inverse conversions' storer.
template <class Form>
void c3Bytes(const uint8_t* src, uint8_t* dst, int n) {
    const Dst<uint8_t, 3>::Row row{dst};
    int x = 0;
    forEachWidth([&]<class V>() {
        const C3BytesIn<V> in;
        const Storer<Dst<uint8_t, 3>, V> st(row);
        for (; x + 16 * V::kBlocks <= n; x += 16 * V::kBlocks) {
            const uint8_t* p = src + 3 * static_cast<ptrdiff_t>(x);
            const V a = loadBlocks<V>(p, 48), b = loadBlocks<V>(p + 16, 48), d = loadBlocks<V>(p + 32, 48);
            st.store16(row, x, Form::eval(in.lo(a, b)), Form::eval(in.hi(b, d)));
        }
    });
    if (x < n) {
        const C3BytesIn<V128> in;
        const Storer<Dst<uint8_t, 3>, V128> st(row);
        const uint8_t* p = src + 3 * static_cast<ptrdiff_t>(x);
        st.store8(row, x, Form::eval(in.lo(load<V128>(p), loadBlocks64<V128>(p + 16, 0))));
    }
}

// Where byte j of output block h (pixels 4h..4h+3) of eight four-byte pixels
// comes from, given A = [channel 0 of pixels 0..7 | channel 1] and
// B = [channel 2 of pixels 0..7 | ...] (bytes): byte 3 of each pixel is zero
// here and comes from the destination.
constexpr Mask ac4ByteScatterMask(int h, int reg) {
    Mask m{};
    for (int j = 0; j < 16; ++j) {
        const int px = 4 * h + j / 4, ch = j % 4;
        int from = -1, byte = 0;
        if (ch == 0) from = 0, byte = px;
        if (ch == 1) from = 0, byte = 8 + px;
        if (ch == 2) from = 1, byte = px;
        m[j] = from == reg ? static_cast<int8_t>(byte) : int8_t{-1};
    }
    return m;
}

// The gathers (channel, block) and scatters (output block, register) of
// four-sample pixels.
struct Ac4Masks {
    Mask gather[3][2], scatter[2][2];
};
template <class GatherFn, class ScatterFn>
constexpr Ac4Masks ac4Masks(GatherFn gather, ScatterFn scatter) {
    Ac4Masks t{};
    for (int c = 0; c < 3; ++c)
        for (int b = 0; b < 2; ++b) t.gather[c][b] = gather(c, b);
    for (int h = 0; h < 2; ++h)
        for (int r = 0; r < 2; ++r) t.scatter[h][r] = scatter(h, r);
    return t;
}
inline constexpr Ac4Masks kAc4Bytes =
    ac4Masks([](int c, int b) { return gatherWordsHighMask(4, c, b, 0); }, ac4ByteScatterMask);

// Four bytes a pixel, the fourth taking no part: eight pixels (two blocks)
// a step and block.
template <class V>
struct Ac4Bytes {
    V gather[3][2], scatter[2][2];
    V fourth = set32<V>(static_cast<int32_t>(0xFF000000u));
    Ac4Bytes() {
        for (int c = 0; c < 3; ++c)
            for (int b = 0; b < 2; ++b) gather[c][b] = broadcast<V>(kAc4Bytes.gather[c][b]);
        for (int h = 0; h < 2; ++h)
            for (int r = 0; r < 2; ++r) scatter[h][r] = broadcast<V>(kAc4Bytes.scatter[h][r]);
    }
    // Channels 0..2 of pixels 0..3 (block p0) and 4..7 (p1), times 256.
    In8<V> channels(V p0, V p1) const {
        const auto channel = [&](int c) { return or_(shuffleBytes(p0, gather[c][0]), shuffleBytes(p1, gather[c][1])); };
        return {channel(0), channel(1), channel(2)};
    }
    // Output block h (pixels 4h..4h+3) of the results, with the fourth byte
    // of each pixel from `old`, the destination block as it was.
    V merge(int h, const Out8<V>& v, V old) const {
        const V a = packus16(v.c0, v.c1), b = packus16(v.c2, v.c2);
        return or_(or_(shuffleBytes(a, scatter[h][0]), shuffleBytes(b, scatter[h][1])), and_(old, fourth));
    }
};

// The destination's fourth bytes are read and written back unchanged with
// the three results of each pixel, one 16-byte store a block of four pixels:
// that is how this conversion keeps them, at every level. Eight pixels a step
// and block, then one step of four.
template <class Form>
void ac4Bytes(const uint8_t* src, uint8_t* dst, int n) {
    int x = 0;
    forEachWidth([&]<class V>() {
        const Ac4Bytes<V> io;
        for (; x + 8 * V::kBlocks <= n; x += 8 * V::kBlocks) {
            const uint8_t* p = src + 4 * static_cast<ptrdiff_t>(x);
            uint8_t* q = dst + 4 * static_cast<ptrdiff_t>(x);
            const ptrdiff_t half = 16 * V::kBlocks;
            const Out8<V> v = Form::eval(io.channels(load<V>(p), load<V>(p + half)));
            store(q, io.merge(0, v, load<V>(q)));
            store(q + half, io.merge(1, v, load<V>(q + half)));
        }
    });
    if (x < n) {
        const Ac4Bytes<V128> io;
        const uint8_t* p = src + 4 * static_cast<ptrdiff_t>(x);
        uint8_t* q = dst + 4 * static_cast<ptrdiff_t>(x);
        const Out8<V128> v = Form::eval(io.channels(load<V128>(p), zero<V128>()));
        store(q, io.merge(0, v, load<V128>(q)));
    }
}

// ---------------------------------------------------------------------------
// 16-bit samples
// ---------------------------------------------------------------------------

// Zero-extended 16-bit samples to floats: 16u as they are, 16s offset by
// 32768 (bit 15 flipped takes -32768..32767 to 0..65535).
template <class T, class V>
auto samplesToFloat(V v) {
    if constexpr (std::is_signed_v<T>) v = xor_(v, set32<V>(0x8000));
    return toFloat32(v);
}

// Two vectors of 32-bit results as 16-bit lanes [a | b]: 16u held to
// 0..65535 by the unsigned pack; 16s offset back by 32768 and held to
// -32768..32767 by the signed pack.
template <class T, class V>
V packResults(V a, V b) {
    if constexpr (std::is_signed_v<T>) {
        const V offset = set32<V>(k16sOffset);
        return packs32(sub32(a, offset), sub32(b, offset));
    } else {
        return packus32(a, b);
    }
}

// Three samples a pixel: eight pixels (48 bytes) a step and block, then one
// step of four (24 bytes, read and written as 16 + 8).
template <class T, class Form>
void c3Samples16(const T* src, T* dst, int n) {
    int x = 0;
    const auto convert = [](auto r, auto g, auto b) {
        return Form::eval(samplesToFloat<T>(r), samplesToFloat<T>(g), samplesToFloat<T>(b));
    };
    forEachWidth([&]<class V>() {
        const GatherC3x16<V> gather;
        const ScatterC3x16<V> scatter;
        for (; x + 8 * V::kBlocks <= n; x += 8 * V::kBlocks) {
            const uint8_t* p = bytesOf(src + 3 * static_cast<ptrdiff_t>(x));
            uint8_t* q = bytesOf(dst + 3 * static_cast<ptrdiff_t>(x));
            const V a = loadBlocks<V>(p, 48), b = loadBlocks<V>(p + 16, 48), d = loadBlocks<V>(p + 32, 48);
            const auto lo = convert(gather.lo(0, a, b), gather.lo(1, a, b), gather.lo(2, a, b));
            const auto hi = convert(gather.hi(0, b, d), gather.hi(1, b, d), gather.hi(2, b, d));
            const V p0 = packResults<T>(lo.c0, lo.c1), p1 = packResults<T>(lo.c2, hi.c0);
            const V p2 = packResults<T>(hi.c1, hi.c2);
            storeBlocks(q, 48, scatter.block0(p0, p1));
            storeBlocks(q + 16, 48, scatter.block1(p0, p1, p2));
            storeBlocks(q + 32, 48, scatter.block2(p1, p2));
        }
    });
    if (x < n) {
        const GatherC3x16<V128> gather;
        const ScatterC3x16<V128> scatter;
        const uint8_t* p = bytesOf(src + 3 * static_cast<ptrdiff_t>(x));
        uint8_t* q = bytesOf(dst + 3 * static_cast<ptrdiff_t>(x));
        const V128 a = load<V128>(p), b = loadBlocks64<V128>(p + 16, 0);
        const auto lo = convert(gather.lo(0, a, b), gather.lo(1, a, b), gather.lo(2, a, b));
        const V128 p0 = packResults<T>(lo.c0, lo.c1), p1 = packResults<T>(lo.c2, lo.c2);
        store(q, scatter.block0(p0, p1));
        storeBlocks64(q + 16, 0, scatter.block1Low(p0, p1));
    }
}

// Where element j of output block h (pixels 2h, 2h+1) of four four-sample
// 16-bit pixels comes from, given P0 = [channel 0 of pixels 0..3 | channel 1]
// and P1 = [channel 2 | channel 2]: the fourth sample is not stored.
constexpr Mask ac4x16ScatterMask(int h, int reg) {
    Mask m{};
    for (int j = 0; j < 8; ++j) {
        const int px = 2 * h + j / 4, ch = j % 4;
        int from = -1, lane = 0;
        if (ch == 0) from = 0, lane = px;
        if (ch == 1) from = 0, lane = 4 + px;
        if (ch == 2) from = 1, lane = px;
        m[2 * j] = from == reg ? static_cast<int8_t>(2 * lane) : int8_t{-1};
        m[2 * j + 1] = from == reg ? static_cast<int8_t>(2 * lane + 1) : int8_t{-1};
    }
    return m;
}

inline constexpr Ac4Masks kAc4Samples16 =
    ac4Masks([](int c, int b) { return gather16To32Mask(4, c, b, 0); }, ac4x16ScatterMask);

// Samples 0..2 of the two four-sample 16-bit pixels of each block (bytes 0..5
// and 8..13); the fourth sample of every pixel is neither read nor written,
// so another thread may own it. A byte-masked store where the level has one;
// elsewhere a four-byte and a two-byte store a pixel.
template <class V>
void storeThreeOfFour16(uint8_t* p, ptrdiff_t stride, V v) {
#if VRQCC_LEVEL >= 3
    storeBlocksMasked(p, stride, v, 0x3F3F);
#else
    storeBlocks32(p, stride, v);
    storeBlocks16(p + 4, stride, bsrl<4>(v));
    storeBlocks32(p + 8, stride, bsrl<8>(v));
    storeBlocks16(p + 12, stride, bsrl<12>(v));
#endif
}

// Four samples a pixel: four pixels (two blocks) a step and block.
template <class T, class Form>
void ac4Samples16(const T* src, T* dst, int n) {
    int x = 0;
    forEachWidth([&]<class V>() {
        V m[3][2], s[2][2];
        for (int c = 0; c < 3; ++c)
            for (int b = 0; b < 2; ++b) m[c][b] = broadcast<V>(kAc4Samples16.gather[c][b]);
        for (int h = 0; h < 2; ++h)
            for (int r = 0; r < 2; ++r) s[h][r] = broadcast<V>(kAc4Samples16.scatter[h][r]);
        for (; x + 4 * V::kBlocks <= n; x += 4 * V::kBlocks) {
            const uint8_t* p = bytesOf(src + 4 * static_cast<ptrdiff_t>(x));
            uint8_t* q = bytesOf(dst + 4 * static_cast<ptrdiff_t>(x));
            const ptrdiff_t half = 16 * V::kBlocks;
            const V p0 = load<V>(p), p1 = load<V>(p + half);
            V ch[3];
            for (int c = 0; c < 3; ++c) ch[c] = or_(shuffleBytes(p0, m[c][0]), shuffleBytes(p1, m[c][1]));
            const auto v = Form::eval(samplesToFloat<T>(ch[0]), samplesToFloat<T>(ch[1]), samplesToFloat<T>(ch[2]));
            const V a = packResults<T>(v.c0, v.c1), b = packResults<T>(v.c2, v.c2);
            for (int h = 0; h < 2; ++h)
                storeThreeOfFour16(q + half * h, 16, or_(shuffleBytes(a, s[h][0]), shuffleBytes(b, s[h][1])));
        }
    });
}

// ---------------------------------------------------------------------------
// Single-precision samples: four pixels a step and block, transposed to one
// channel a vector and back.
// ---------------------------------------------------------------------------

// Lanes 0..2 of four vectors p0..p3 (one pixel each) as three channel
// vectors.
template <class V>
Three<V> channelsOf(V p0, V p1, V p2, V p3) {
    const V t0 = unpacklo32(p0, p1), t1 = unpacklo32(p2, p3);  // [c0 c0 c1 c1] of pixels 0, 1 and 2, 3
    const V t2 = unpackhi32(p0, p1), t3 = unpackhi32(p2, p3);  // [c2 c2 . .]
    return {unpacklo64(t0, t1), unpackhi64(t0, t1), unpacklo64(t2, t3)};
}

// Three channel vectors as four pixels [c0 c1 c2 0].
template <class V>
void pixelsOf(const Three<V>& c, V (&p)[4]) {
    const V q01 = unpacklo32(c.c0, c.c1), q23 = unpackhi32(c.c0, c.c1);  // [c0 c1 c0 c1]
    const V z = zero<V>();
    const V r01 = unpacklo32(c.c2, z), r23 = unpackhi32(c.c2, z);  // [c2 0 c2 0]
    p[0] = unpacklo64(q01, r01);
    p[1] = unpackhi64(q01, r01);
    p[2] = unpacklo64(q23, r23);
    p[3] = unpackhi64(q23, r23);
}

template <class Form, class V>
Three<V> convertFloats(const Three<V>& in) {
    const auto out = Form::eval(asFloat(in.c0), asFloat(in.c1), asFloat(in.c2));
    return {asInt(out.c0), asInt(out.c1), asInt(out.c2)};
}

// Three floats a pixel: four pixels (48 bytes) a step and block.
template <class Form>
void c3Floats(const float* src, float* dst, int n) {
    int x = 0;
    forEachWidth([&]<class V>() {
        for (; x + 4 * V::kBlocks <= n; x += 4 * V::kBlocks) {
            const uint8_t* p = bytesOf(src + 3 * static_cast<ptrdiff_t>(x));
            uint8_t* q = bytesOf(dst + 3 * static_cast<ptrdiff_t>(x));
            const V a = loadBlocks<V>(p, 48), b = loadBlocks<V>(p + 16, 48), d = loadBlocks<V>(p + 32, 48);
            // Pixel i in lanes 0..2 of its own vector: [a], [a3 b0 b1 b2], [b2 b3 d0 d1], [d1 d2 d3 0].
            const Three<V> out = convertFloats<Form>(channelsOf(a, alignr<12>(b, a), alignr<8>(d, b), bsrl<4>(d)));
            V px[4];
            pixelsOf(out, px);
            storeBlocks(q, 48, or_(px[0], bsll<12>(px[1])));
            storeBlocks(q + 16, 48, or_(bsrl<4>(px[1]), bsll<8>(px[2])));
            storeBlocks(q + 32, 48, or_(bsrl<8>(px[2]), bsll<4>(px[3])));
        }
    });
}

// Floats 0..2 of the four-float pixel of each block; the fourth is neither
// read nor written (as storeThreeOfFour16).
template <class V>
void storeThreeOfFour32(uint8_t* p, ptrdiff_t stride, V v) {
#if VRQCC_LEVEL >= 3
    storeBlocksMasked(p, stride, v, 0x0FFF);
#else
    storeBlocks64(p, stride, v);
    storeBlocks32(p + 8, stride, bsrl<8>(v));
#endif
}

// Four floats a pixel: four pixels (64 bytes) a step and block.
template <class Form>
void ac4Floats(const float* src, float* dst, int n) {
    int x = 0;
    forEachWidth([&]<class V>() {
        for (; x + 4 * V::kBlocks <= n; x += 4 * V::kBlocks) {
            const uint8_t* p = bytesOf(src + 4 * static_cast<ptrdiff_t>(x));
            uint8_t* q = bytesOf(dst + 4 * static_cast<ptrdiff_t>(x));
            const ptrdiff_t quarter = 16 * V::kBlocks;
            const Three<V> out = convertFloats<Form>(channelsOf(load<V>(p), load<V>(p + quarter),
                                                                load<V>(p + 2 * quarter), load<V>(p + 3 * quarter)));
            V px[4];
            pixelsOf(out, px);
            for (int i = 0; i < 4; ++i) storeThreeOfFour32(q + quarter * i, 16, px[i]);
        }
    });
}

// One direction of one image type.
template <class Form, class T, int N>
void convertRow(const T* src, T* dst, int n) {
    if constexpr (std::is_same_v<T, uint8_t>) {
        if constexpr (N == 3) {
            c3Bytes<Form>(src, dst, n);
        } else {
            ac4Bytes<Form>(src, dst, n);
        }
    } else if constexpr (std::is_same_v<T, float>) {
        if constexpr (N == 3) {
            c3Floats<Form>(src, dst, n);
        } else {
            ac4Floats<Form>(src, dst, n);
        }
    } else {
        if constexpr (N == 3) {
            c3Samples16<T, Form>(src, dst, n);
        } else {
            ac4Samples16<T, Form>(src, dst, n);
        }
    }
}

}  // namespace

template <class T, int N>
void toYcc(const px::Rows<Src<T, N>, 1>& src, const typename Dst<T, N>::Row& dst, int n) {
    convertRow<typename FormsOf<T>::Forward, T, N>(src[0].p, dst.p, n);
}

template <class T, int N>
void fromYcc(const typename Src<T, N>::Row& src, const px::Rows<Dst<T, N>, 1>& dst, int n) {
    convertRow<typename FormsOf<T>::Inverse, T, N>(src.p, dst[0].p, n);
}

#define VRQCC_PHOTOYCC_DEFINE(T, N)                                                       \
    template void toYcc<T, N>(const px::Rows<Src<T, N>, 1>&, const Dst<T, N>::Row&, int); \
    template void fromYcc<T, N>(const Src<T, N>::Row&, const px::Rows<Dst<T, N>, 1>&, int);
VRQCC_PHOTOYCC_KERNELS(VRQCC_PHOTOYCC_DEFINE)
#undef VRQCC_PHOTOYCC_DEFINE

}  // namespace vrqcc::VRQCC_LEVEL_NS::lc::ycc
