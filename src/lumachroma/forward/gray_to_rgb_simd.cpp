// Vector kernels of gray to RGB, at every processor level.
//
// A source block of gray samples (16 pixels of 8 bits, 8 of 16, 4 of 32)
// expands into N destination blocks. The kernels work destination first:
// every store writes one whole vector of consecutive destination bytes,
// each of its blocks shuffled from the source block that feeds it, loaded
// into every block of a vector. A C4 vector of any width takes its pixels
// from one source block; a C3 vector from one or two, consecutive. So a
// wider level stores a quarter or half as many vectors as blocks, and
// nothing but whole vectors of the step's own destination bytes is written:
// ordinary stores, none streaming.
#include "simd/layer.h"
// The layer first: the rest may include <immintrin.h> again.
#include <array>
#include <cstring>

#include "lumachroma/forward/gray_to_rgb_kernels.h"

namespace vrqcc::VRQCC_LEVEL_NS::lc::fwd::gray {
namespace {

using Mask = Block16;

constexpr Mask kNone = [] {
    Mask m{};
    for (auto& b : m) b = -1;
    return m;
}();

// Byte i of destination block `part` of a source block's expansion: the
// sample of its pixel, for pixels of N samples of `bytes` bytes; the fourth
// sample of a four-sample pixel is zero, for the alpha value to be or-ed in.
constexpr Mask expandMask(int n, int bytes, int part) {
    Mask m{};
    for (int i = 0; i < 16; ++i) {
        const int at = 16 * part + i, sample = at / bytes, pixel = sample / n;
        m[i] = n == 4 && sample % 4 == 3 ? int8_t{-1} : static_cast<int8_t>(pixel * bytes + at % bytes);
    }
    return m;
}

// The expansion of a group of source blocks into whole vectors of B blocks:
// one source block for C4, B of them (3 B destination blocks, 3 vectors)
// for C3. Destination block d of the group comes from source block d / N;
// vector j holds destination blocks j B .. j B + B - 1, from source block
// first(j) and, where it straddles two, first(j) + 1.
template <int N, int Bytes, int B>
struct ExpandPlan {
    static constexpr int kSources = N == 4 ? 1 : B;
    static constexpr int kVectors = kSources * N / B;
    static constexpr int first(int j) { return j * B / N; }
    static constexpr bool straddles(int j) { return (j * B + B - 1) / N != first(j); }
    // [vector][source first(j), first(j) + 1][block of the vector]
    static constexpr auto kMasks = [] {
        std::array<std::array<std::array<Mask, B>, 2>, kVectors> m{};
        for (int j = 0; j < kVectors; ++j)
            for (int k = 0; k < B; ++k) {
                const int d = j * B + k;
                const bool second = d / N != first(j);
                m[j][second ? 1 : 0][k] = expandMask(N, Bytes, d % N);
                m[j][second ? 0 : 1][k] = kNone;
            }
        return m;
    }();
};

// The fourth sample of every four-sample pixel of a block.
template <int Bytes>
constexpr Mask kFourth = [] {
    Mask m{};
    for (int i = 0; i < 16; ++i) m[i] = (i / Bytes) % 4 == 3 ? int8_t{-1} : int8_t{0};
    return m;
}();

// The alpha value in the fourth sample of every pixel of a block, zero
// elsewhere; its bits as they are (a float NaN's payload, a negative zero).
template <class V, class T>
V alphaLanes(T alpha) {
    uint32_t bits = 0;
    std::memcpy(&bits, &alpha, sizeof(T));
    const V value = sizeof(T) == 1   ? set8<V>(static_cast<int>(bits))
                    : sizeof(T) == 2 ? set16<V>(static_cast<int>(bits))
                                     : set32<V>(static_cast<int32_t>(bits));
    return and_(value, broadcast<V>(kFourth<sizeof(T)>));
}

// One group of ExpandPlan's source blocks at s into its destination at o.
template <int N, int Bytes, class V>
struct ExpandGroup {
    using Plan = ExpandPlan<N, Bytes, V::kBlocks>;
    static constexpr int kPixels = Plan::kSources * 16 / Bytes;
    V m[Plan::kVectors][2];
    V alpha;
    explicit ExpandGroup(V a) : alpha(a) {
        for (int j = 0; j < Plan::kVectors; ++j)
            for (int h = 0; h < 2; ++h) m[j][h] = perBlock<V>(Plan::kMasks[j][h].data());
    }
    void operator()(const uint8_t* s, uint8_t* o) const {
        V src[Plan::kSources];
        for (int p = 0; p < Plan::kSources; ++p) src[p] = loadBlocks<V>(s + 16 * p, 0);  // in every block
        for (int j = 0; j < Plan::kVectors; ++j) {
            V v = shuffleBytes(src[Plan::first(j)], m[j][0]);
            if (Plan::straddles(j)) v = or_(v, shuffleBytes(src[Plan::first(j) + 1], m[j][1]));
            if constexpr (N == 4) v = or_(v, alpha);
            store(o + 16 * V::kBlocks * j, v);
        }
    }
};

// Whole groups at every width, then, as the multiple of 4 leaves them, 8 and
// 4 pixels (8-bit) or 4 (16-bit) from a part of one source block: the
// leading destination blocks of its expansion, the last one stored only as
// far as its pixels reach.
template <class T, int N>
void expandRow(const T* src, T* dst, int n, T alphaValue) {
    constexpr int bytes = sizeof(T), out = N * bytes;  // destination bytes a pixel
    const auto* s = reinterpret_cast<const uint8_t*>(src);
    auto* d = reinterpret_cast<uint8_t*>(dst);
    int x = 0;
    forEachWidth([&]<class V>() {
        const ExpandGroup<N, bytes, V> group(alphaLanes<V>(alphaValue));
        constexpr int step = ExpandGroup<N, bytes, V>::kPixels;
        for (; x + step <= n; x += step)
            group(s + bytes * static_cast<ptrdiff_t>(x), d + out * static_cast<ptrdiff_t>(x));
    });
    if (x == n) return;
    const V128 alpha = alphaLanes<V128>(alphaValue);
    const auto part = [&](V128 g, int j) {
        const V128 v = shuffleBytes(g, broadcast<V128>(ExpandPlan<N, bytes, 1>::kMasks[j][0][0]));
        return N == 4 ? or_(v, alpha) : v;
    };
    if (bytes == 1 && x + 8 <= n) {  // 8 bytes to 24 or 32
        const V128 g = loadBlocks64<V128>(s + x, 0);
        uint8_t* o = d + out * static_cast<ptrdiff_t>(x);
        store(o, part(g, 0));
        if (N == 3) {
            storeBlocks64(o + 16, 0, part(g, 1));
        } else {
            store(o + 16, part(g, 1));
        }
        x += 8;
    }
    if (x < n) {  // 4 pixels: 4 bytes to 12 or 16, or 8 bytes to 24 or 32
        const uint8_t* p = s + bytes * static_cast<ptrdiff_t>(x);
        const V128 g = bytes == 1 ? loadBlocks32<V128>(p, 0) : loadBlocks64<V128>(p, 0);
        uint8_t* o = d + out * static_cast<ptrdiff_t>(x);
        if (bytes == 1 && N == 3) {
            const V128 v = part(g, 0);
            storeBlocks64(o, 0, v);
            storeBlocks32(o + 8, 0, bsrl<8>(v));
        } else if (bytes == 1) {
            store(o, part(g, 0));
        } else {
            store(o, part(g, 0));
            if (N == 3) {
                storeBlocks64(o + 16, 0, part(g, 1));
            } else {
                store(o + 16, part(g, 1));
            }
        }
    }
}

}  // namespace

template <>
void expandGray<uint8_t, 3>(const GraySrc<uint8_t>::Row& src, const ExpandedDst<uint8_t, 3>::Row& dst, int n) {
    expandRow<uint8_t, 3>(src.p[0], dst.p, n, 0);
}
template <>
void expandGray<uint8_t, 4>(const GraySrc<uint8_t>::Row& src, const ExpandedDst<uint8_t, 4>::Row& dst, int n) {
    expandRow<uint8_t, 4>(src.p[0], dst.p, n, dst.alpha.value);
}
template <>
void expandGray<uint16_t, 3>(const GraySrc<uint16_t>::Row& src, const ExpandedDst<uint16_t, 3>::Row& dst, int n) {
    expandRow<uint16_t, 3>(src.p[0], dst.p, n, 0);
}
template <>
void expandGray<uint16_t, 4>(const GraySrc<uint16_t>::Row& src, const ExpandedDst<uint16_t, 4>::Row& dst, int n) {
    expandRow<uint16_t, 4>(src.p[0], dst.p, n, dst.alpha.value);
}
template <>
void expandGray<float, 3>(const GraySrc<float>::Row& src, const ExpandedDst<float, 3>::Row& dst, int n) {
    expandRow<float, 3>(src.p[0], dst.p, n, 0.0f);
}
template <>
void expandGray<float, 4>(const GraySrc<float>::Row& src, const ExpandedDst<float, 4>::Row& dst, int n) {
    expandRow<float, 4>(src.p[0], dst.p, n, dst.alpha.value);
}

}  // namespace vrqcc::VRQCC_LEVEL_NS::lc::fwd::gray
