// Vector kernels of gray to RGB, at every processor level. Each step expands
// 16 pixels (8-bit), 8 pixels (16-bit) or 4 pixels (32f) of one 128-bit
// source block into three or four destination blocks; a wider vector expands
// one step per block, its destination blocks stored a step apart. Every
// store is an ordinary one of exactly the bytes of the pixels it expands.
#include "simd/layer.h"
// The layer first: the rest may include <immintrin.h> again.
#include <array>
#include <cstring>

#include "lumachroma/forward/gray_to_rgb_kernels.h"

namespace vrqcc::VRQCC_LEVEL_NS::lc::fwd::gray {
namespace {

using Mask = Block16;

// Byte i of destination block `part` of a step: the sample of its pixel,
// for pixels of `channels` samples of `bytes` bytes; the fourth sample of a
// four-sample pixel is zero, for the alpha value to be or-ed in.
constexpr Mask expandMask(int channels, int bytes, int part) {
    Mask m{};
    for (int i = 0; i < 16; ++i) {
        const int at = 16 * part + i, sample = at / bytes, pixel = sample / channels;
        m[i] = channels == 4 && sample % 4 == 3 ? int8_t{-1} : static_cast<int8_t>(pixel * bytes + at % bytes);
    }
    return m;
}

// Each destination block of a step, made at compile time.
template <int N, int Bytes>
constexpr std::array<Mask, N> kExpand = [] {
    std::array<Mask, N> m{};
    for (int j = 0; j < N; ++j) m[j] = expandMask(N, Bytes, j);
    return m;
}();

// The fourth sample of every four-sample pixel of a block.
template <int Bytes>
constexpr Mask kFourth = [] {
    Mask m{};
    for (int i = 0; i < 16; ++i) m[i] = (i / Bytes) % 4 == 3 ? int8_t{-1} : int8_t{0};
    return m;
}();

// The alpha value in the fourth sample of every pixel of a block, zero
// elsewhere.
template <class V, class T>
V alphaLanes(T alpha) {
    const V m = broadcast<V>(kFourth<sizeof(T)>);
    uint32_t bits = 0;
    std::memcpy(&bits, &alpha, sizeof(T));
    const V value = sizeof(T) == 1   ? set8<V>(static_cast<int>(bits))
                    : sizeof(T) == 2 ? set16<V>(static_cast<int>(bits))
                                     : set32<V>(static_cast<int32_t>(bits));
    return and_(value, m);
}

// The N destination blocks of one source block g of gray samples, each
// pixel's sample in N samples of the destination.
template <class T, int N, class V>
struct Expand {
    static constexpr int kParts = N;  // destination blocks a source block
    V m[4];
    V alpha;
    explicit Expand(T a) : alpha(N == 4 ? alphaLanes<V>(a) : zero<V>()) {
        for (int j = 0; j < kParts; ++j) m[j] = broadcast<V>(kExpand<N, sizeof(T)>[j]);
    }
    V part(V g, int j) const {
        const V v = shuffleBytes(g, m[j]);
        return N == 4 ? or_(v, alpha) : v;
    }
    // A whole step of V::kBlocks source blocks.
    void step(V g, uint8_t* o) const {
        for (int j = 0; j < kParts; ++j) storeBlocks(o + 16 * j, 16 * kParts, part(g, j));
    }
};

// 32f samples move as whole 32-bit lanes: R, G, B of pixels 0..3 of a block
// are lanes 0001, 1122, 2333 (three samples), or pixel j's lane in 0..2 and
// the alpha value in 3 (four samples).
template <int N, class V>
void expandFloats(V g, uint8_t* o, V keep, V alpha) {
    constexpr ptrdiff_t stride = 16 * N;
    if constexpr (N == 3) {
        storeBlocks(o, stride, shuffle32<0x40>(g));
        storeBlocks(o + 16, stride, shuffle32<0xA5>(g));
        storeBlocks(o + 32, stride, shuffle32<0xFE>(g));
    } else {
        storeBlocks(o, stride, or_(and_(shuffle32<0x00>(g), keep), alpha));
        storeBlocks(o + 16, stride, or_(and_(shuffle32<0x55>(g), keep), alpha));
        storeBlocks(o + 32, stride, or_(and_(shuffle32<0xAA>(g), keep), alpha));
        storeBlocks(o + 48, stride, or_(and_(shuffle32<0xFF>(g), keep), alpha));
    }
}

// 8-bit and 16-bit samples: whole steps of 16 / sizeof(T) pixels a block,
// then the steps of 8 and 4 pixels (8-bit) or of 4 (16-bit) that the
// multiple of 4 leaves.
template <class T, int N>
void expandBytes(const T* src, uint8_t* d, int n, T alpha) {
    constexpr int perBlock = 16 / static_cast<int>(sizeof(T));
    constexpr int out = N * static_cast<int>(sizeof(T));  // destination bytes a pixel
    const auto* s = reinterpret_cast<const uint8_t*>(src);
    int x = 0;
    forEachWidth([&]<class V>() {
        const Expand<T, N, V> e(alpha);
        for (; x + perBlock * V::kBlocks <= n; x += perBlock * V::kBlocks)
            e.step(load<V>(s + sizeof(T) * static_cast<ptrdiff_t>(x)), d + out * static_cast<ptrdiff_t>(x));
    });
    const Expand<T, N, V128> e(alpha);
    if (perBlock == 16 && x + 8 <= n) {  // 8 bytes to 24 or 32
        const V128 g = loadBlocks64<V128>(s + x, 0);
        uint8_t* o = d + out * static_cast<ptrdiff_t>(x);
        store(o, e.part(g, 0));
        if (N == 3) {
            storeBlocks64(o + 16, 0, e.part(g, 1));
        } else {
            store(o + 16, e.part(g, 1));
        }
        x += 8;
    }
    if (x < n) {  // 4 pixels: 4 bytes to 12 or 16, 8 bytes to 24 or 32
        const V128 g = perBlock == 16 ? loadBlocks32<V128>(s + x, 0)
                                      : loadBlocks64<V128>(s + sizeof(T) * static_cast<ptrdiff_t>(x), 0);
        uint8_t* o = d + out * static_cast<ptrdiff_t>(x);
        if (perBlock == 16 && N == 3) {
            const V128 v = e.part(g, 0);
            storeBlocks64(o, 0, v);
            storeBlocks32(o + 8, 0, bsrl<8>(v));
        } else if (perBlock == 16) {
            store(o, e.part(g, 0));
        } else if (N == 3) {
            store(o, e.part(g, 0));
            storeBlocks64(o + 16, 0, e.part(g, 1));
        } else {
            store(o, e.part(g, 0));
            store(o + 16, e.part(g, 1));
        }
    }
}

// 4 pixels a block; the alpha value moves as its 32 bits, a NaN's payload
// and a negative zero's sign included.
template <int N>
void expandGray32f(const float* src, float* dst, int n, float alpha) {
    const auto* s = reinterpret_cast<const uint8_t*>(src);
    auto* d = reinterpret_cast<uint8_t*>(dst);
    int x = 0;
    forEachWidth([&]<class V>() {
        const V k = andnot(broadcast<V>(kFourth<4>), set8<V>(-1)), a = alphaLanes<V>(alpha);
        for (; x + 4 * V::kBlocks <= n; x += 4 * V::kBlocks)
            expandFloats<N>(load<V>(s + 4 * static_cast<ptrdiff_t>(x)), d + 4 * N * static_cast<ptrdiff_t>(x), k, a);
    });
}

}  // namespace

template <>
void expandGray<uint8_t, 3>(const GraySrc<uint8_t>::Row& src, const ExpandedDst<uint8_t, 3>::Row& dst, int n) {
    expandBytes<uint8_t, 3>(src.p[0], dst.p, n, 0);
}
template <>
void expandGray<uint8_t, 4>(const GraySrc<uint8_t>::Row& src, const ExpandedDst<uint8_t, 4>::Row& dst, int n) {
    expandBytes<uint8_t, 4>(src.p[0], dst.p, n, dst.alpha.value);
}
template <>
void expandGray<uint16_t, 3>(const GraySrc<uint16_t>::Row& src, const ExpandedDst<uint16_t, 3>::Row& dst, int n) {
    expandBytes<uint16_t, 3>(src.p[0], reinterpret_cast<uint8_t*>(dst.p), n, 0);
}
template <>
void expandGray<uint16_t, 4>(const GraySrc<uint16_t>::Row& src, const ExpandedDst<uint16_t, 4>::Row& dst, int n) {
    expandBytes<uint16_t, 4>(src.p[0], reinterpret_cast<uint8_t*>(dst.p), n, dst.alpha.value);
}

template <>
void expandGray<float, 3>(const GraySrc<float>::Row& src, const ExpandedDst<float, 3>::Row& dst, int n) {
    expandGray32f<3>(src.p[0], dst.p, n, 0.0f);
}
template <>
void expandGray<float, 4>(const GraySrc<float>::Row& src, const ExpandedDst<float, 4>::Row& dst, int n) {
    expandGray32f<4>(src.p[0], dst.p, n, dst.alpha.value);
}

}  // namespace vrqcc::VRQCC_LEVEL_NS::lc::fwd::gray
