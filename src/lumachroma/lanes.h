// Lane helpers of the luma-chroma kernels: loads of three channels from every
// 8-bit pixel layout into 16-bit lanes, and stores of three channels of
// 16-bit lanes into every layout. Level code: included only by *_simd.cpp
// files, after simd/layer.h, and defined in the level's namespace.
//
// Every helper works per 128-bit block, on the 16 pixels (or 8) that one
// block of an SSE step holds; a wider vector converts one such step per
// block, its blocks loaded from and stored to addresses a step apart. The
// channels are the image's logical ones (R, G, B or Y, C1, C2, as its view
// orders them), whatever their byte positions.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>

#include "lumachroma/images.h"

namespace vrqcc::VRQCC_LEVEL_NS::lc {

using Mask = Block16;

// Mask that gathers channel `ch` of N-byte pixels first..first+7 from the
// 16-byte block `block` into eight 16-bit lanes, each sample in the high byte
// of its lane (the lane holds the sample times 256).
constexpr Mask gatherWordsHighMask(int n, int ch, int block, int first) {
    Mask m{};
    for (int i = 0; i < 8; ++i) {
        const int src = (first + i) * n + ch;
        m[2 * i] = -1;
        m[2 * i + 1] = src / 16 == block ? static_cast<int8_t>(src % 16) : int8_t{-1};
    }
    return m;
}

// The three channels of 16 packed three-byte pixels (48 bytes in the blocks
// a, b, d of one step) as 16-bit lanes with the sample in the high byte:
// lo(i) gathers pixels 0..7 and hi(i) pixels 8..15 of the channel at byte
// offset Ci, each from its two blocks with one shuffle apiece.
template <class V, int C0, int C1, int C2>
struct GatherWords3x16 {
    static constexpr int kCh[3] = {C0, C1, C2};
    // [channel][lo from a, lo from b, hi from b, hi from d], built at compile time.
    static constexpr Mask kMasks[3][4] = {
        {gatherWordsHighMask(3, kCh[0], 0, 0), gatherWordsHighMask(3, kCh[0], 1, 0),
         gatherWordsHighMask(3, kCh[0], 1, 8), gatherWordsHighMask(3, kCh[0], 2, 8)},
        {gatherWordsHighMask(3, kCh[1], 0, 0), gatherWordsHighMask(3, kCh[1], 1, 0),
         gatherWordsHighMask(3, kCh[1], 1, 8), gatherWordsHighMask(3, kCh[1], 2, 8)},
        {gatherWordsHighMask(3, kCh[2], 0, 0), gatherWordsHighMask(3, kCh[2], 1, 0),
         gatherWordsHighMask(3, kCh[2], 1, 8), gatherWordsHighMask(3, kCh[2], 2, 8)},
    };
    V m[3][4];
    GatherWords3x16() {
        for (int c = 0; c < 3; ++c)
            for (int i = 0; i < 4; ++i) m[c][i] = broadcast<V>(kMasks[c][i]);
    }
    // With eight pixels only (24 bytes), b may hold just its low 8 bytes.
    V lo(int c, V a, V b) const { return or_(shuffleBytes(a, m[c][0]), shuffleBytes(b, m[c][1])); }
    V hi(int c, V b, V d) const { return or_(shuffleBytes(b, m[c][2]), shuffleBytes(d, m[c][3])); }
};

// The 48 bytes of 16 packed three-byte pixels at p, as the three blocks of
// one step in every block: block k from p + 48 k.
template <class V>
struct Packed3x16 {
    V a, b, d;
    explicit Packed3x16(const uint8_t* p)
        : a(loadBlocks<V>(p, 48)), b(loadBlocks<V>(p + 16, 48)), d(loadBlocks<V>(p + 32, 48)) {}
};

// Three channels of eight pixels a block, as 16-bit lanes.
template <class V>
struct Lanes3 {
    V c0, c1, c2;
};

// ---------------------------------------------------------------------------
// Loads: sixteen pixels a block from column x of a row (blocks a step
// apart), as lo (pixels 0..7 of each block's step) and hi (8..15), or, with
// V128, eight pixels from column x; each lane the sample times 256 (the
// sample in the high byte). A loader holds its shuffle masks in registers of
// its width: build it once, outside the step loop.
// ---------------------------------------------------------------------------
template <class Src, class V>
struct Loader;

// Three planes: an unpack with zero puts each byte in the high half of its lane.
template <class V>
struct Loader<px::Planes<const uint8_t, 3>, V> {
    using Row = px::Planes<const uint8_t, 3>::Row;
    void load16(const Row& s, int x, Lanes3<V>& lo, Lanes3<V>& hi) const {
        const V z = zero<V>();
        const V a = load<V>(s.p[0] + x), b = load<V>(s.p[1] + x), c = load<V>(s.p[2] + x);
        lo = {unpacklo8(z, a), unpacklo8(z, b), unpacklo8(z, c)};
        hi = {unpackhi8(z, a), unpackhi8(z, b), unpackhi8(z, c)};
    }
    void load8(const Row& s, int x, Lanes3<V>& lo) const {
        static_assert(V::kBlocks == 1);
        const V z = zero<V>();
        lo = {unpacklo8(z, loadBlocks64<V>(s.p[0] + x, 0)), unpacklo8(z, loadBlocks64<V>(s.p[1] + x, 0)),
              unpacklo8(z, loadBlocks64<V>(s.p[2] + x, 0))};
    }
};

// Packed three-byte pixels: each lane vector of eight pixels is gathered
// from two 16-byte blocks with one shuffle each, straight into the high
// bytes of the lanes.
template <int I0, int I1, int I2, class V>
struct Loader<px::Packed<const uint8_t, 3, px::Order<I0, I1, I2>>, V> {
    using Row = typename px::Packed<const uint8_t, 3, px::Order<I0, I1, I2>>::Row;
    const GatherWords3x16<V, I0, I1, I2> g;
    // 16 pixels, 48 bytes a block.
    void load16(const Row& s, int x, Lanes3<V>& l, Lanes3<V>& h) const {
        const Packed3x16<V> in(s.p + 3 * static_cast<ptrdiff_t>(x));
        l = {g.lo(0, in.a, in.b), g.lo(1, in.a, in.b), g.lo(2, in.a, in.b)};
        h = {g.hi(0, in.b, in.d), g.hi(1, in.b, in.d), g.hi(2, in.b, in.d)};
    }
    // 8 pixels, 24 bytes read as 16 + 8: nothing past the last pixel.
    void load8(const Row& s, int x, Lanes3<V>& l) const {
        static_assert(V::kBlocks == 1);
        const uint8_t* p = s.p + 3 * static_cast<ptrdiff_t>(x);
        const V a = load<V>(p), b = loadBlocks64<V>(p + 16, 0);
        l = {g.lo(0, a, b), g.lo(1, a, b), g.lo(2, a, b)};
    }
};

// Four four-byte pixels gathered by channel: channel positions I0, I1, I2
// of pixels 0..3 in bytes 0..3, 4..7 and 8..11.
constexpr Mask quadByChannel(int i0, int i1, int i2) {
    Mask m{};
    const int pos[3] = {i0, i1, i2};
    for (int c = 0; c < 3; ++c)
        for (int i = 0; i < 4; ++i) m[4 * c + i] = static_cast<int8_t>(4 * i + pos[c]);
    for (int j = 12; j < 16; ++j) m[j] = -1;
    return m;
}

// Packed four-byte pixels, the fourth byte never gathered: each block of
// four pixels gathered by channel with one shuffle, two blocks' channels
// paired by 32-bit unpacks, and each channel of eight pixels widened into
// the high bytes of its lanes by an unpack with zero.
template <int I0, int I1, int I2, px::Fourth F, class V>
struct Loader<px::Packed<const uint8_t, 4, px::Order<I0, I1, I2>, F>, V> {
    using Row = typename px::Packed<const uint8_t, 4, px::Order<I0, I1, I2>, F>::Row;
    V gather = broadcast<V>(quadByChannel(I0, I1, I2));
    void eight(const uint8_t* p, ptrdiff_t stride, Lanes3<V>& out) const {
        const V a = shuffleBytes(loadBlocks<V>(p, stride), gather);
        const V b = shuffleBytes(loadBlocks<V>(p + 16, stride), gather);
        const V c01 = unpacklo32(a, b);  // [channel 0 of pixels 0..7 | channel 1 of pixels 0..7]
        const V c2 = unpackhi32(a, b);   // [channel 2 of pixels 0..7 | -]
        const V z = zero<V>();
        out = {unpacklo8(z, c01), unpackhi8(z, c01), unpacklo8(z, c2)};
    }
    // 16 pixels, 64 bytes a block.
    void load16(const Row& s, int x, Lanes3<V>& l, Lanes3<V>& h) const {
        const uint8_t* p = s.p + 4 * static_cast<ptrdiff_t>(x);
        eight(p, 64, l);
        eight(p + 32, 64, h);
    }
    void load8(const Row& s, int x, Lanes3<V>& l) const {
        static_assert(V::kBlocks == 1);
        eight(s.p + 4 * static_cast<ptrdiff_t>(x), 0, l);
    }
};

// ---------------------------------------------------------------------------
// Stores, one per destination image, into a row: three channels of 16-bit
// lanes, each held to 0..255 by packing with unsigned saturation. A storer,
// like a loader, is built once for its width, outside the step loop.
// ---------------------------------------------------------------------------
template <class Dst, class V>
struct Storer;

// The three channels in the order of the destination's bytes.
template <class Order, class V>
inline void byPosition(const Lanes3<V>& v, V out[3]) {
    out[Order::c0] = v.c0;
    out[Order::c1] = v.c1;
    out[Order::c2] = v.c2;
}

// Where byte j of 16-byte block `block` of packed three-byte pixels comes
// from, given the packed registers
//   P0 = [position 0 of pixels 0..7 | position 1 of pixels 0..7]
//   P1 = [position 2 of pixels 0..7 | position 2 of pixels 8..15]
//   P2 = [position 0 of pixels 8..15 | position 1 of pixels 8..15]
constexpr Mask c3ScatterMask(int block, int reg) {
    Mask m{};
    for (int j = 0; j < 16; ++j) {
        const int g = 16 * block + j, px = g / 3, pos = g % 3;
        int from, byte;
        if (pos == 2) {
            from = 1, byte = px;
        } else {
            from = px < 8 ? 0 : 2, byte = 8 * pos + px % 8;
        }
        m[j] = from == reg ? static_cast<int8_t>(byte) : int8_t{-1};
    }
    return m;
}

// Packed three-byte pixels. Of 16 pixels (48 bytes), block 0 holds pixels
// 0..5 (from P0, P1), block 1 pixels 5..10 (P0, P1, P2), block 2 pixels
// 10..15 (P1, P2).
template <class Order, class V>
struct Storer<px::Packed<uint8_t, 3, Order>, V> {
    using Dst = typename px::Packed<uint8_t, 3, Order>::Row;
    static constexpr Mask kMasks[7] = {c3ScatterMask(0, 0), c3ScatterMask(0, 1), c3ScatterMask(1, 0),
                                       c3ScatterMask(1, 1), c3ScatterMask(1, 2), c3ScatterMask(2, 1),
                                       c3ScatterMask(2, 2)};
    V m[7];
    explicit Storer(const Dst&) {
        for (int i = 0; i < 7; ++i) m[i] = broadcast<V>(kMasks[i]);
    }
    void store16(const Dst& dst, int x, const Lanes3<V>& lo, const Lanes3<V>& hi) const {
        uint8_t* d = dst.p + 3 * static_cast<ptrdiff_t>(x);
        V l[3], h[3];
        byPosition<Order>(lo, l);
        byPosition<Order>(hi, h);
        const V p0 = packus16(l[0], l[1]);
        const V p1 = packus16(l[2], h[2]);
        const V p2 = packus16(h[0], h[1]);
        storeBlocks(d, 48, or_(shuffleBytes(p0, m[0]), shuffleBytes(p1, m[1])));
        storeBlocks(d + 16, 48, or_(or_(shuffleBytes(p0, m[2]), shuffleBytes(p1, m[3])), shuffleBytes(p2, m[4])));
        storeBlocks(d + 32, 48, or_(shuffleBytes(p1, m[5]), shuffleBytes(p2, m[6])));
    }
    // 8 pixels, 24 bytes written as 16 + 8.
    void store8(const Dst& dst, int x, const Lanes3<V>& v) const {
        static_assert(V::kBlocks == 1);
        uint8_t* d = dst.p + 3 * static_cast<ptrdiff_t>(x);
        V l[3];
        byPosition<Order>(v, l);
        const V p0 = packus16(l[0], l[1]);
        const V p1 = packus16(l[2], l[2]);
        store(d, or_(shuffleBytes(p0, m[0]), shuffleBytes(p1, m[1])));
        storeBlocks64(d + 16, 0, or_(shuffleBytes(p0, m[2]), shuffleBytes(p1, m[3])));
    }
    // 4 pixels (lanes 0..3), 12 bytes written as 8 + 4.
    void store4(const Dst& dst, int x, const Lanes3<V>& v) const {
        static_assert(V::kBlocks == 1);
        uint8_t* d = dst.p + 3 * static_cast<ptrdiff_t>(x);
        V l[3];
        byPosition<Order>(v, l);
        const V block0 = or_(shuffleBytes(packus16(l[0], l[1]), m[0]), shuffleBytes(packus16(l[2], l[2]), m[1]));
        storeBlocks64(d, 0, block0);
        storeBlocks32(d + 8, 0, bsrl<8>(block0));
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

// Four-byte pixels: with an alpha value in every fourth byte, or with the
// fourth byte neither read nor written. 16 pixels a block take one pack per
// channel ([position 0 of 0..15], [1 of 0..15], [2 of 0..15] and the alpha
// bytes) and two rounds of unpacks; 8 pixels two packs and two rounds.
template <class Order, px::Fourth F, class V>
struct Storer<px::Packed<uint8_t, 4, Order, F>, V> {
    static_assert(F == px::Fourth::Alpha || F == px::Fourth::Untouched);
    using Dst = typename px::Packed<uint8_t, 4, Order, F>::Row;
    V alpha8, alpha16;
    explicit Storer(const Dst& d) {
        int a = 0;
        if constexpr (F == px::Fourth::Alpha) a = d.alpha.value;
        alpha8 = set8<V>(a);
        alpha16 = set16<V>(a);
    }
    // 16 bytes of pixels to p (blocks `stride` apart).
    static void put(uint8_t* p, ptrdiff_t stride, V v) {
        if constexpr (F == px::Fourth::Alpha) {
            storeBlocks(p, stride, v);
        } else {
            storeThreeOfFour(p, stride, v);
        }
    }
    void store16(const Dst& dst, int x, const Lanes3<V>& lo, const Lanes3<V>& hi) const {
        uint8_t* d = dst.p + 4 * static_cast<ptrdiff_t>(x);
        V l[3], h[3];
        byPosition<Order>(lo, l);
        byPosition<Order>(hi, h);
        const V p0 = packus16(l[0], h[0]), p1 = packus16(l[1], h[1]);
        const V p2 = packus16(l[2], h[2]);
        const V q01lo = unpacklo8(p0, p1), q01hi = unpackhi8(p0, p1);
        const V q23lo = unpacklo8(p2, alpha8), q23hi = unpackhi8(p2, alpha8);
        const V a = unpacklo16(q01lo, q23lo), b = unpackhi16(q01lo, q23lo);
        const V c = unpacklo16(q01hi, q23hi), e = unpackhi16(q01hi, q23hi);
        if constexpr (F == px::Fourth::Alpha) {
            storeBlocks4(d, a, b, c, e);  // whole 64-byte steps
        } else {
            put(d, 64, a);
            put(d + 16, 64, b);
            put(d + 32, 64, c);
            put(d + 48, 64, e);
        }
    }
    void store8(const Dst& dst, int x, const Lanes3<V>& v) const {
        static_assert(V::kBlocks == 1);
        uint8_t* d = dst.p + 4 * static_cast<ptrdiff_t>(x);
        V l[3];
        byPosition<Order>(v, l);
        const V a = packus16(l[0], l[2]);     // [position 0 | position 2]
        const V b = packus16(l[1], alpha16);  // [position 1 | alpha]
        const V p01 = unpacklo8(a, b);        // positions 0, 1 of pixels 0..7
        const V p23 = unpackhi8(a, b);        // position 2, alpha of pixels 0..7
        put(d, 0, unpacklo16(p01, p23));
        put(d + 16, 0, unpackhi16(p01, p23));
    }
    // 4 pixels (lanes 0..3), 16 bytes.
    void store4(const Dst& dst, int x, const Lanes3<V>& v) const {
        static_assert(V::kBlocks == 1);
        V l[3];
        byPosition<Order>(v, l);
        const V a = packus16(l[0], l[2]), b = packus16(l[1], alpha16);
        put(dst.p + 4 * static_cast<ptrdiff_t>(x), 0, unpacklo16(unpacklo8(a, b), unpackhi8(a, b)));
    }
};

// Three planes.
template <class V>
struct Storer<px::Planes<uint8_t, 3>, V> {
    using Dst = px::Planes<uint8_t, 3>::Row;
    explicit Storer(const Dst&) {}
    void store16(const Dst& d, int x, const Lanes3<V>& lo, const Lanes3<V>& hi) const {
        store(d.p[0] + x, packus16(lo.c0, hi.c0));
        store(d.p[1] + x, packus16(lo.c1, hi.c1));
        store(d.p[2] + x, packus16(lo.c2, hi.c2));
    }
    void store8(const Dst& d, int x, const Lanes3<V>& v) const {
        static_assert(V::kBlocks == 1);
        storeBlocks64(d.p[0] + x, 0, packus16(v.c0, v.c0));
        storeBlocks64(d.p[1] + x, 0, packus16(v.c1, v.c1));
        storeBlocks64(d.p[2] + x, 0, packus16(v.c2, v.c2));
    }
    void store4(const Dst& d, int x, const Lanes3<V>& v) const {
        static_assert(V::kBlocks == 1);
        storeBlocks32(d.p[0] + x, 0, packus16(v.c0, v.c0));
        storeBlocks32(d.p[1] + x, 0, packus16(v.c1, v.c1));
        storeBlocks32(d.p[2] + x, 0, packus16(v.c2, v.c2));
    }
};

// ---------------------------------------------------------------------------
// Packed pixels split into their channels by byte shuffles and pmaddubsw:
// 16-bit lanes of the sample times a scale of 1..127 (64 unless the kernel
// asks for another), for arithmetic that takes the samples so scaled.
// ---------------------------------------------------------------------------

// The channels of one row's step as lanes of the scale times the sample:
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
    V even, odd;                   // pmaddubsw byte weights (scale, 0) and (0, scale): the even or odd byte, scaled
    explicit Split(int scale = 64) : even(set16<V>(scale)), odd(set16<V>(scale << 8)) {}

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
// Images with one chroma pair for every two pixels across (4:2:2 and 4:2:0,
// pixel/sampling.h). A step takes 16 pixels of a row a block and their 8
// granules, or, with V128, 8 pixels and 4 granules, or 4 pixels and 2; x
// is the step's first column (even), its granules x/2 onwards. Luma goes as
// bytes (pixel i of the step in byte i of its block) or as 16-bit lanes of
// pixels 0..7 (lo) and 8..15 (hi); chroma as 16-bit lanes, granule i of the
// step in lane i of its block.
// ---------------------------------------------------------------------------

// Byte positions of Y0, C1, Y1, C2 in a packed 4:2:2 group, as an array.
template <class O>
inline constexpr int kGroup422[4] = {O::y0, O::c1, O::y1, O::c2};

// Reads of 4:2:2 sources: the luma of the step as bytes, the chroma as lanes
// of the sample times 256 (the sample in the high byte), as the inverse
// forms' lanes take them (inverse_lanes.h). Nothing past the step's pixels
// and granules is read.
template <class Src, class V>
struct Loader422;

template <class V>
struct Loader422<px::SampledPlanes<px::S422, const uint8_t>, V> {
    using Row = px::SampledPlanes<px::S422, const uint8_t>::Row;
    void load16(const Row& s, int x, V& y, V& c1, V& c2) const {
        const V z = zero<V>();
        y = loadBlocks<V>(s.y[0] + x, 16);
        c1 = unpacklo8(z, loadBlocks64<V>(s.c1 + x / 2, 8));
        c2 = unpacklo8(z, loadBlocks64<V>(s.c2 + x / 2, 8));
    }
    void load8(const Row& s, int x, V& y, V& c1, V& c2) const {
        static_assert(V::kBlocks == 1);
        const V z = zero<V>();
        y = loadBlocks64<V>(s.y[0] + x, 0);
        c1 = unpacklo8(z, loadBlocks32<V>(s.c1 + x / 2, 0));
        c2 = unpacklo8(z, loadBlocks32<V>(s.c2 + x / 2, 0));
    }
    // Two chroma bytes of a plane: granules x/2 and x/2 + 1 in lanes 0 and 1
    // (the lanes above repeat them).
    static V twoGranules(const uint8_t* c) { return set32<V>(c[0] << 8 | c[1] << 24); }
    void load4(const Row& s, int x, V& y, V& c1, V& c2) const {
        static_assert(V::kBlocks == 1);
        y = loadBlocks32<V>(s.y[0] + x, 0);
        c1 = twoGranules(s.c1 + x / 2);
        c2 = twoGranules(s.c2 + x / 2);
    }
};

// Packed groups: a block of 16 bytes holds 4 groups (8 pixels); the luma
// bytes and each chroma sample are gathered by one shuffle a block.
template <class O, class V>
struct Loader422<px::Packed422<const uint8_t, O>, V> {
    using Row = typename px::Packed422<const uint8_t, O>::Row;
    // Luma of the 4 groups of a block into bytes 8 half .. 8 half + 7.
    static constexpr Mask lumaMask(int half) {
        Mask m{};
        for (int j = 0; j < 16; ++j) m[j] = -1;
        for (int k = 0; k < 4; ++k) {
            m[8 * half + 2 * k] = static_cast<int8_t>(4 * k + O::y0);
            m[8 * half + 2 * k + 1] = static_cast<int8_t>(4 * k + O::y1);
        }
        return m;
    }
    // Chroma byte `pos` of the 4 groups into the high bytes of lanes 4 half .. 4 half + 3.
    static constexpr Mask chromaMask(int pos, int half) {
        Mask m{};
        for (int j = 0; j < 16; ++j) m[j] = -1;
        for (int k = 0; k < 4; ++k) m[2 * (4 * half + k) + 1] = static_cast<int8_t>(4 * k + pos);
        return m;
    }
    V my[2], mc1[2], mc2[2];
    Loader422() {
        for (int h = 0; h < 2; ++h) {
            my[h] = broadcast<V>(lumaMask(h));
            mc1[h] = broadcast<V>(chromaMask(O::c1, h));
            mc2[h] = broadcast<V>(chromaMask(O::c2, h));
        }
    }
    // 32 bytes a block, block k from 2 x + 32 k.
    void load16(const Row& s, int x, V& y, V& c1, V& c2) const {
        const uint8_t* p = s.p + 2 * static_cast<ptrdiff_t>(x);
        const V a = loadBlocks<V>(p, 32), b = loadBlocks<V>(p + 16, 32);
        y = or_(shuffleBytes(a, my[0]), shuffleBytes(b, my[1]));
        c1 = or_(shuffleBytes(a, mc1[0]), shuffleBytes(b, mc1[1]));
        c2 = or_(shuffleBytes(a, mc2[0]), shuffleBytes(b, mc2[1]));
    }
    void gather(V a, V& y, V& c1, V& c2) const {
        y = shuffleBytes(a, my[0]);
        c1 = shuffleBytes(a, mc1[0]);
        c2 = shuffleBytes(a, mc2[0]);
    }
    void load8(const Row& s, int x, V& y, V& c1, V& c2) const {
        static_assert(V::kBlocks == 1);
        gather(load<V>(s.p + 2 * static_cast<ptrdiff_t>(x)), y, c1, c2);
    }
    void load4(const Row& s, int x, V& y, V& c1, V& c2) const {
        static_assert(V::kBlocks == 1);
        gather(loadBlocks64<V>(s.p + 2 * static_cast<ptrdiff_t>(x), 0), y, c1, c2);
    }
};

// Writes of subsampled destinations from 16-bit lanes, each held to 0..255
// by packing with unsigned saturation.
template <class Dst, class V>
struct SubStorer;

// Planes: a luma row (j of the granule row's kV rows) and the chroma planes
// apart; store16 / store8 write a 4:2:2 step whole.
template <class S, class V>
struct SubStorer<px::SampledPlanes<S, uint8_t>, V> {
    using Row = typename px::SampledPlanes<S, uint8_t>::Row;
    static void luma16(const Row& d, int j, int x, V lo, V hi) { storeBlocks(d.y[j] + x, 16, packus16(lo, hi)); }
    static void chroma8(const Row& d, int x, V c1, V c2) {
        const V bytes = packus16(c1, c2);  // C1 in bytes 0..7, C2 in bytes 8..15 of each block
        storeBlocks64(d.c1 + x / 2, 8, bytes);
        storeBlocksHigh64(d.c2 + x / 2, 8, bytes);
    }
    static void luma8(const Row& d, int j, int x, V y) {
        static_assert(V::kBlocks == 1);
        storeBlocks64(d.y[j] + x, 0, packus16(y, y));
    }
    static void chroma4(const Row& d, int x, V c1, V c2) {
        static_assert(V::kBlocks == 1);
        const V bytes = packus16(c1, c2);
        storeBlocks32(d.c1 + x / 2, 0, bytes);
        storeBlocks32(d.c2 + x / 2, 0, bsrl<8>(bytes));
    }
    void store16(const Row& d, int x, V lo, V hi, V c1, V c2) const {
        static_assert(S::kV == 1);
        luma16(d, 0, x, lo, hi);
        chroma8(d, x, c1, c2);
    }
    void store8(const Row& d, int x, V y, V c1, V c2) const {
        static_assert(S::kV == 1);
        luma8(d, 0, x, y);
        chroma4(d, x, c1, c2);
    }
};

// Packed groups: the luma bytes interleaved with C1, C2 pairs give the
// groups in the order Y0 C1 Y1 C2, which one shuffle a block turns into the
// view's order.
template <class O, class V>
struct SubStorer<px::Packed422<uint8_t, O>, V> {
    using Row = typename px::Packed422<uint8_t, O>::Row;
    static constexpr bool kInOrder = O::y0 == 0 && O::c1 == 1 && O::y1 == 2 && O::c2 == 3;
    static constexpr Mask orderMask() {
        Mask m{};
        for (int k = 0; k < 4; ++k)
            for (int i = 0; i < 4; ++i) m[4 * k + kGroup422<O>[i]] = static_cast<int8_t>(4 * k + i);
        return m;
    }
    V order;
    SubStorer() : order(broadcast<V>(orderMask())) {}
    V inOrder(V groups) const {
        if constexpr (kInOrder) {
            return groups;
        } else {
            return shuffleBytes(groups, order);
        }
    }
    // 32 bytes a block, block k to 2 x + 32 k.
    void store16(const Row& d, int x, V lo, V hi, V c1, V c2) const {
        uint8_t* p = d.p + 2 * static_cast<ptrdiff_t>(x);
        const V y = packus16(lo, hi);
        const V c = packus16(c1, c2);                    // C1 of granules 0..7 | C2 of granules 0..7
        const V pairs = unpacklo8(c, unpackhi64(c, c));  // C1 C2 of granule 0, of granule 1, ...
        storeBlocks(p, 32, inOrder(unpacklo8(y, pairs)));
        storeBlocks(p + 16, 32, inOrder(unpackhi8(y, pairs)));
    }
    void store8(const Row& d, int x, V y, V c1, V c2) const {
        static_assert(V::kBlocks == 1);
        const V c = packus16(c1, c2);  // C1 of granules 0..3 in bytes 0..3, C2 in bytes 8..11
        store(d.p + 2 * static_cast<ptrdiff_t>(x), inOrder(unpacklo8(packus16(y, y), unpacklo8(c, unpackhi64(c, c)))));
    }
};

// ---------------------------------------------------------------------------
// Four pixels into three planes, for a last step of 4 columns: lanes 0..3 of
// each channel's block held to 0..255 and stored, 4 bytes a plane; nothing
// past the fourth column is written.
// ---------------------------------------------------------------------------
inline void storePlanes4(const px::Planes<uint8_t, 3>::Row& d, int x, const Lanes3<V128>& v) {
    storeBlocks32(d.p[0] + x, 0, packus16(v.c0, v.c0));
    storeBlocks32(d.p[1] + x, 0, packus16(v.c1, v.c1));
    storeBlocks32(d.p[2] + x, 0, packus16(v.c2, v.c2));
}

// ---------------------------------------------------------------------------
// Byte-masked stores (the untouched fourth byte at the AVX-512 level) that
// miss the first-level cache measured several times slower than plain ones,
// also when the stores run in sequence along a row; a kernel writing such a
// destination touches it kMaskedStoreAhead pixels ahead of each step, as
// long as those pixels lie within its span.
// ---------------------------------------------------------------------------
template <class Dst>
inline constexpr bool kByteMaskedStores = false;
#if VRQCC_LEVEL >= 3
template <class Order>
inline constexpr bool kByteMaskedStores<px::Packed<uint8_t, 4, Order, px::Fourth::Untouched>> = true;
#endif
inline constexpr int kMaskedStoreAhead = 64;

// Before the step of 16 pixels a block at column x of a span of n columns.
template <class Dst, class V>
inline void touchAhead(const typename Dst::Row& d, int x, int n) {
    if constexpr (kByteMaskedStores<Dst>) {
        const int at = x + kMaskedStoreAhead;
        if (at + 16 * V::kBlocks <= n)
            for (int k = 0; k < V::kBlocks; ++k) prefetch(d.p + 4 * static_cast<ptrdiff_t>(at + 16 * k));
    }
}

}  // namespace vrqcc::VRQCC_LEVEL_NS::lc
