// SSE4.1 kernels of RGB to YCbCr 4:2:0 (the rounding and truncating vector
// forms of ycbcr420_forms.h).
//
// One step converts 16 (or 8, or 4) columns of both rows of a row pair:
//   1. each row's pixels are regrouped by byte shuffles (see Split) into R, G
//      byte pairs and B bytes, and pmaddubsw with the byte weights (64, 0)
//      or (0, 64) takes the even or odd byte of each word: every channel of
//      pixels 0..7 and of pixels 8..15 as 16-bit lanes holding 64 times the
//      sample (the fourth byte of a four-byte pixel is never gathered);
//   2. luma is computed per pixel from those lanes and packed to bytes;
//   3. pavgw of the two rows' lanes gives 32 (top + bottom) exactly (the sum
//      of two multiples of 64 is even, so its rounding never acts), and
//      phaddw of adjacent lanes 32 times the 2x2 granule sums, in granule
//      order;
//   4. chroma is computed per granule and stored to the Cb and Cr planes or
//      interleaved as Cb, Cr pairs.
// Every load and store covers exactly the step's pixels.
#include "entry/conventions.h"

#if VRQCC_SIMD

#include <array>
#include <cstring>

#include "lumachroma/forward/ycbcr420_kernels.h"
#include "lumachroma/sse41_util.h"

namespace vrqcc::lc::fwd::ycbcr420 {
namespace {

using namespace vrqcc::lc::sse;

inline __m128i set16(int v) { return _mm_set1_epi16(static_cast<int16_t>(v)); }

// ---------------------------------------------------------------------------
// The forms' lanes. r, g, b hold 64 times the samples (0..16320), sr, sg, sb
// 32 times the granule sums (0..32640), one per 16-bit lane; the results are
// 16-bit lanes 0..255. The subtractions may pass through negative values,
// but every final sum is 0..32767, so wrapping arithmetic gives it exactly.
// ---------------------------------------------------------------------------

template <class Form>
struct Arith;

template <int L>
struct Arith<RoundingForm<L>> {
    // Luma weights doubled: pmulhrsw(64 x, 2 K) = (128 K x + 2^14) >> 15
    // = floor((K x + 128) / 256).
    __m128i yr = set16(2 * 4211), yg = set16(2 * 8258), yb = set16(2 * 1606), yl = set16(L);
    __m128i cbb = set16(7193), cbr = set16(2425), cbg = set16(4768);
    __m128i crr = set16(7193), crg = set16(6029), crb = set16(1163), co = set16(8194);

    // (floor((4211 R + 128)/256) + floor((8258 G + 128)/256) + floor((1606 B + 128)/256) + L) >> 6
    __m128i luma(__m128i r, __m128i g, __m128i b) const {
        const __m128i pr = _mm_mulhrs_epi16(r, yr);
        const __m128i pg = _mm_mulhrs_epi16(g, yg);
        const __m128i pb = _mm_mulhrs_epi16(b, yb);
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(pr, pg), _mm_add_epi16(pb, yl)), 6);
    }
    // pmulhrsw(32 S, K) = floor((K S + 512) / 1024):
    // (floor((7193 SB + 512)/1024) - floor((2425 SR + 512)/1024) - floor((4768 SG + 512)/1024) + 8194) >> 6
    // and Cr alike.
    void chroma(__m128i sr, __m128i sg, __m128i sb, __m128i& cb, __m128i& cr) const {
        cb = _mm_add_epi16(_mm_mulhrs_epi16(sb, cbb), co);
        cb = _mm_sub_epi16(cb, _mm_add_epi16(_mm_mulhrs_epi16(sr, cbr), _mm_mulhrs_epi16(sg, cbg)));
        cr = _mm_add_epi16(_mm_mulhrs_epi16(sr, crr), co);
        cr = _mm_sub_epi16(cr, _mm_add_epi16(_mm_mulhrs_epi16(sg, crg), _mm_mulhrs_epi16(sb, crb)));
        cb = _mm_srli_epi16(cb, 6);
        cr = _mm_srli_epi16(cr, 6);
    }
};

template <>
struct Arith<TruncatingForm> {
    // The unsigned high half of (64 x)(4 K) is floor(K x / 256) for R and B;
    // 4 * 16515 does not fit 16 bits, so G is first shifted to 256 x.
    __m128i yr = set16(4 * 8422), yg = set16(16515), yb = set16(4 * 3212), yl = set16(2112);
    __m128i cbb = set16(28770), cbr = set16(9699), cbg = set16(19071);
    __m128i crr = set16(28770), crg = set16(24117), crb = set16(4653), co = set16(16400);

    // (floor(8422 R/256) + floor(16515 G/256) + floor(3212 B/256) + 2112) >> 7
    __m128i luma(__m128i r, __m128i g, __m128i b) const {
        const __m128i pr = _mm_mulhi_epu16(r, yr);
        const __m128i pg = _mm_mulhi_epu16(_mm_slli_epi16(g, 2), yg);
        const __m128i pb = _mm_mulhi_epu16(b, yb);
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(pr, pg), _mm_add_epi16(pb, yl)), 7);
    }
    // The unsigned high half of (32 S) K is floor(K S / 2048):
    // (floor(28770 SB/2048) - floor(9699 SR/2048) - floor(19071 SG/2048) + 16400) >> 7 and Cr alike.
    void chroma(__m128i sr, __m128i sg, __m128i sb, __m128i& cb, __m128i& cr) const {
        cb = _mm_add_epi16(_mm_mulhi_epu16(sb, cbb), co);
        cb = _mm_sub_epi16(cb, _mm_add_epi16(_mm_mulhi_epu16(sr, cbr), _mm_mulhi_epu16(sg, cbg)));
        cr = _mm_add_epi16(_mm_mulhi_epu16(sr, crr), co);
        cr = _mm_sub_epi16(cr, _mm_add_epi16(_mm_mulhi_epu16(sg, crg), _mm_mulhi_epu16(sb, crb)));
        cb = _mm_srli_epi16(cb, 7);
        cr = _mm_srli_epi16(cr, 7);
    }
};

// ---------------------------------------------------------------------------
// Channel split
// ---------------------------------------------------------------------------

// The channels of one row's step as lanes of 64 times the sample:
// [0] pixels 0..7, [1] pixels 8..15.
struct Channels {
    __m128i r[2], g[2], b[2];
};

template <class Src>
struct Split;

// Each group of four pixels is shuffled into one vector as
//   R0 G0 R1 G1 R2 G2 R3 G3 | B0 0 B1 0 B2 0 B3 0
// and the 64-bit halves of two groups make R, G of eight pixels (as byte
// pairs) and B of eight pixels (as 16-bit lanes). A four-byte group is one
// source vector; of the three-byte groups at bytes 0, 12, 24 and 36 of a
// 16-pixel step, the middle two straddle two source vectors and are aligned
// with palignr first.
template <int N, int Ri, int Gi, int Bi, px::Fourth F>
struct Split<px::Packed<const uint8_t, N, px::Order<Ri, Gi, Bi>, F>> {
    static constexpr int kPixelBytes = N;

    // The group shuffle for a group starting at byte `first` of its vector.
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
    __m128i m0, m4;                         // groups at byte 0 and (three-byte pixels) at byte 4
    __m128i even = _mm_set1_epi16(64);      // pmaddubsw byte weights (64, 0): the even byte, times 64
    __m128i odd = _mm_set1_epi16(64 << 8);  // (0, 64): the odd byte, times 64
    Split() {
        static constexpr Mask k0 = mask(0), k4 = mask(4);
        m0 = load(k0);
        m4 = load(k4);
    }

    // Eight pixels from their two shuffled groups into lanes [h].
    void eight(__m128i q0, __m128i q1, Channels& c, int h) const {
        const __m128i rg = _mm_unpacklo_epi64(q0, q1), b = _mm_unpackhi_epi64(q0, q1);
        c.r[h] = _mm_maddubs_epi16(rg, even);
        c.g[h] = _mm_maddubs_epi16(rg, odd);
        c.b[h] = _mm_maddubs_epi16(b, even);
    }
    void sixteen(const uint8_t* p, Channels& c) const {
        if constexpr (N == 4) {
            eight(_mm_shuffle_epi8(loadu(p), m0), _mm_shuffle_epi8(loadu(p + 16), m0), c, 0);
            eight(_mm_shuffle_epi8(loadu(p + 32), m0), _mm_shuffle_epi8(loadu(p + 48), m0), c, 1);
        } else {
            const __m128i v0 = loadu(p), v1 = loadu(p + 16), v2 = loadu(p + 32);
            eight(_mm_shuffle_epi8(v0, m0), _mm_shuffle_epi8(_mm_alignr_epi8(v1, v0, 12), m0), c, 0);
            eight(_mm_shuffle_epi8(_mm_alignr_epi8(v2, v1, 8), m0), _mm_shuffle_epi8(v2, m4), c, 1);
        }
    }
    // `count` pixels (4 or 8) into lanes [0], reading exactly N count bytes.
    void few(const uint8_t* p, int count, Channels& c) const {
        const __m128i q1 = count == 8 ? _mm_shuffle_epi8(group(p + 4 * N), m0) : _mm_setzero_si128();
        eight(_mm_shuffle_epi8(group(p), m0), q1, c, 0);
    }
    // The 4 N bytes of one group.
    static __m128i group(const uint8_t* p) {
        if constexpr (N == 4) {
            return loadu(p);
        } else {
            int32_t last;
            std::memcpy(&last, p + 8, 4);
            return _mm_insert_epi32(loadl(p), last, 2);
        }
    }
};

// ---------------------------------------------------------------------------
// Stores
// ---------------------------------------------------------------------------

// The low `bytes` bytes of v (2, 4, 8 or 16) to p.
inline void storeBytes(uint8_t* p, __m128i v, int bytes) {
    if (bytes == 16) {
        storeu(p, v);
    } else if (bytes == 8) {
        storel(p, v);
    } else if (bytes == 4) {
        const int32_t x = _mm_cvtsi128_si32(v);
        std::memcpy(p, &x, 4);
    } else {
        const uint16_t x = static_cast<uint16_t>(_mm_cvtsi128_si32(v));
        std::memcpy(p, &x, 2);
    }
}

// Chroma of `count` granules (2, 4 or 8; Cb and Cr in lanes 0..count-1) to
// granules k0 onwards of the destination's chroma row.
inline void storeChroma(const Planar420Dst::Row& d, int k0, __m128i cb, __m128i cr, int count) {
    const __m128i bytes = _mm_packus_epi16(cb, cr);  // Cb in bytes 0..7, Cr in bytes 8..15
    if (count == 8) {
        storel(d.c1 + k0, bytes);
        _mm_storeh_pi(reinterpret_cast<__m64*>(d.c2 + k0), _mm_castsi128_ps(bytes));  // movhps
    } else {
        storeBytes(d.c1 + k0, bytes, count);
        storeBytes(d.c2 + k0, _mm_srli_si128(bytes, 8), count);
    }
}
inline void storeChroma(const TwoPlane420Dst::Row& d, int k0, __m128i cb, __m128i cr, int count) {
    // Cb in the low byte of each lane, Cr in the high byte: Cb0 Cr0 Cb1 Cr1 ...
    storeBytes(d.c + 2 * k0, _mm_or_si128(cb, _mm_slli_epi16(cr, 8)), 2 * count);
}

}  // namespace

// How far ahead of the step each source row is prefetched. A row pair reads
// two source rows and writes four destination rows at once, which the
// hardware prefetchers follow poorly when the frame comes from memory; a
// software prefetch of the two source rows raised 1080p rates by 15 to 30
// percent in measurement and costs nothing when the rows are in cache.
constexpr int kPrefetchBytes = 1024;

template <class Form, class Src, class Dst>
void kernel420(const px::Rows<Src, 2>& src, const typename Dst::Row& dst, int n) {
    constexpr int N = Split<Src>::kPixelBytes;
    constexpr int ahead = kPrefetchBytes / N;  // pixels
    const Arith<Form> f;
    const Split<Src> split;
    const auto step16 = [&](int x) {
        Channels t, b;
        split.sixteen(src[0].p + N * static_cast<ptrdiff_t>(x), t);
        storeu(dst.y[0] + x, _mm_packus_epi16(f.luma(t.r[0], t.g[0], t.b[0]), f.luma(t.r[1], t.g[1], t.b[1])));
        split.sixteen(src[1].p + N * static_cast<ptrdiff_t>(x), b);
        storeu(dst.y[1] + x, _mm_packus_epi16(f.luma(b.r[0], b.g[0], b.b[0]), f.luma(b.r[1], b.g[1], b.b[1])));
        // 32 (top + bottom) per column, then adjacent columns: 32 times the granule sums.
        const __m128i sr = _mm_hadd_epi16(_mm_avg_epu16(t.r[0], b.r[0]), _mm_avg_epu16(t.r[1], b.r[1]));
        const __m128i sg = _mm_hadd_epi16(_mm_avg_epu16(t.g[0], b.g[0]), _mm_avg_epu16(t.g[1], b.g[1]));
        const __m128i sb = _mm_hadd_epi16(_mm_avg_epu16(t.b[0], b.b[0]), _mm_avg_epu16(t.b[1], b.b[1]));
        __m128i cb, cr;
        f.chroma(sr, sg, sb, cb, cr);
        storeChroma(dst, x / 2, cb, cr, 8);
    };
    int x = 0;
    // Prefetches stay inside the span's own source bytes.
    for (; x + ahead + 16 <= n; x += 16) {
        _mm_prefetch(reinterpret_cast<const char*>(src[0].p + N * static_cast<ptrdiff_t>(x + ahead)), _MM_HINT_T0);
        _mm_prefetch(reinterpret_cast<const char*>(src[1].p + N * static_cast<ptrdiff_t>(x + ahead)), _MM_HINT_T0);
        step16(x);
    }
    for (; x + 16 <= n; x += 16) step16(x);
    // One step of 8 pixels, then one of 4, as the span's length leaves them.
    for (const int count : {8, 4}) {
        if (x + count > n) continue;
        Channels t, b;
        split.few(src[0].p + N * static_cast<ptrdiff_t>(x), count, t);
        split.few(src[1].p + N * static_cast<ptrdiff_t>(x), count, b);
        const __m128i yt = f.luma(t.r[0], t.g[0], t.b[0]), yb = f.luma(b.r[0], b.g[0], b.b[0]);
        storeBytes(dst.y[0] + x, _mm_packus_epi16(yt, yt), count);
        storeBytes(dst.y[1] + x, _mm_packus_epi16(yb, yb), count);
        const __m128i vr = _mm_avg_epu16(t.r[0], b.r[0]), vg = _mm_avg_epu16(t.g[0], b.g[0]);
        const __m128i vb = _mm_avg_epu16(t.b[0], b.b[0]);
        __m128i cb, cr;
        f.chroma(_mm_hadd_epi16(vr, vr), _mm_hadd_epi16(vg, vg), _mm_hadd_epi16(vb, vb), cb, cr);
        storeChroma(dst, x / 2, cb, cr, count / 2);
        x += count;
    }
}

#define VRQCC_FWD420_DEFINE(form, src, dst) \
    template void kernel420<form, src, dst>(const px::Rows<src, 2>&, const dst::Row&, int);
VRQCC_FWD420_KERNELS(VRQCC_FWD420_DEFINE)
#undef VRQCC_FWD420_DEFINE

}  // namespace vrqcc::lc::fwd::ycbcr420

#endif  // VRQCC_SIMD
