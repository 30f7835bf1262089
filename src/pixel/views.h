// Pixel-side views: an image of interleaved or planar pixels, over any sample
// type, as drivers and scalar spans address it.
//
// An image view holds its pointer(s) and byte step(s) (a caller's 32-bit
// step, or one derived from the width, held in ptrdiff_t); row(y) gives a row
// view, which holds only pointers, and whose load(x) / store(x, px) read and
// write pixel x. Channel order, channel count, sample type and what a fourth
// channel is are template parameters, resolved at compile time. A vector
// kernel receives row views and reads their fields (p, or the plane
// pointers) directly.
//
// Every family converting between colour models and layouts uses these: an
// RGB image, a 4:4:4 luma-chroma image and a gray image are all pixel views;
// only subsampled luma-chroma images have views of their own (sampling.h).
#pragma once

#include <cstdint>
#include <type_traits>
#include <utility>

#include "entry/conventions.h"

namespace vrqcc::px {

// The value type that arithmetic on samples of type T uses: int for the
// integer types (8u, 16u, 16s and 32s all fit), the type itself for 32f and
// 64f.
template <class T>
using Wide = std::conditional_t<std::is_floating_point_v<std::remove_const_t<T>>, std::remove_const_t<T>, int>;

// One pixel: three channels in the image's logical order (R, G, B, or Y and
// the two chroma samples) and a fourth.
template <class W = int>
struct Px {
    W c0, c1, c2, c3;
};

// Where channels 0, 1 and 2 of a pixel lie in an interleaved pixel: one index
// triple serves every channel order.
template <int I0, int I1, int I2>
struct Order {
    static constexpr int c0 = I0, c1 = I1, c2 = I2;
};
using InOrder = Order<0, 1, 2>;   // R,G,B; Y,U,V; Y,Cb,Cr
using Reversed = Order<2, 1, 0>;  // B,G,R

// What the fourth channel of a four-channel pixel is.
enum class Fourth {
    None,       // three channels a pixel
    Untouched,  // neither read (source) nor written (destination): AC4
    Alpha,      // destination: the view's alpha value written into every pixel
    Carried,    // source: read as c3; destination: written from c3
};

// The alpha value of a destination whose fourth channel is Fourth::Alpha;
// empty otherwise.
template <class S, Fourth F>
struct AlphaValue {};
template <class S>
struct AlphaValue<S, Fourth::Alpha> {
    S value;
};

namespace detail {
template <class T, class W>
inline T narrow(W v) {
    return static_cast<T>(v);
}
}  // namespace detail

// N interleaved samples of type T a pixel (T const for a source).
template <class T, int N, class O = InOrder, Fourth F = N == 3 ? Fourth::None : Fourth::Untouched>
struct Packed {
    static_assert(N == 3 || N == 4);
    static_assert((N == 3) == (F == Fourth::None));
    using Sample = std::remove_const_t<T>;
    using W = Wide<T>;
    using Order = O;
    static constexpr int kChannels = N;
    static constexpr Fourth kFourth = F;

    T* p;
    ptrdiff_t step;
    [[no_unique_address]] AlphaValue<Sample, F> alpha = {};

    struct Row {
        T* p;
        [[no_unique_address]] AlphaValue<Sample, F> alpha = {};

        T* at(int x) const { return p + static_cast<ptrdiff_t>(x) * N; }
        Px<W> load(int x) const {
            const T* q = at(x);
            W c3{};
            if constexpr (F == Fourth::Carried) c3 = q[3];
            return {q[O::c0], q[O::c1], q[O::c2], c3};
        }
        void store(int x, const Px<W>& v) const {
            T* q = at(x);
            q[O::c0] = detail::narrow<Sample>(v.c0);
            q[O::c1] = detail::narrow<Sample>(v.c1);
            q[O::c2] = detail::narrow<Sample>(v.c2);
            if constexpr (F == Fourth::Alpha) q[3] = alpha.value;
            if constexpr (F == Fourth::Carried) q[3] = detail::narrow<Sample>(v.c3);
        }
    };
    Row row(int32_t y) const { return {rowAt(p, step, y), alpha}; }
};

// N planes of type T, one plane per channel, each with its own byte step (the
// caller's one shared step, or its PlaneSteps). With N == 4 the fourth plane
// is Carried: read as c3, written from c3.
template <class T, int N>
struct Planes {
    static_assert(N == 1 || N == 3 || N == 4);
    using Sample = std::remove_const_t<T>;
    using W = Wide<T>;
    static constexpr int kChannels = N;

    T* p[N];
    ptrdiff_t step[N];

    struct Row {
        T* p[N];
        Px<W> load(int x) const {
            if constexpr (N == 1) {
                return {p[0][x], 0, 0, 0};
            } else {
                W c3{};
                if constexpr (N == 4) c3 = p[3][x];
                return {p[0][x], p[1][x], p[2][x], c3};
            }
        }
        void store(int x, const Px<W>& v) const {
            p[0][x] = detail::narrow<Sample>(v.c0);
            if constexpr (N > 1) {
                p[1][x] = detail::narrow<Sample>(v.c1);
                p[2][x] = detail::narrow<Sample>(v.c2);
            }
            if constexpr (N == 4) p[3][x] = detail::narrow<Sample>(v.c3);
        }
    };
    Row row(int32_t y) const {
        Row r;
        for (int i = 0; i < N; ++i) r.p[i] = rowAt(p[i], step[i], y);
        return r;
    }
};

// Planes from a caller's plane-pointer array and one shared step, in the
// caller's plane order or with planes 1 and 2 exchanged (a Y, Cr, Cb caller
// seen as Y, Cb, Cr).
template <class T, int N, class Ptr>
inline Planes<T, N> planesOf(Ptr const* ptrs, int32_t step) {
    Planes<T, N> v;
    for (int i = 0; i < N; ++i) v.p[i] = ptrs[i], v.step[i] = step;
    return v;
}
template <class T, int N, class Ptr>
inline Planes<T, N> planesSwapped12(Ptr const* ptrs, int32_t step) {
    Planes<T, N> v = planesOf<T, N>(ptrs, step);
    std::swap(v.p[1], v.p[2]);
    return v;
}

// One plane of one channel: a gray image.
template <class T>
using Gray = Planes<T, 1>;

}  // namespace vrqcc::px
