// Pixel layouts of the luma-chroma to RGB conversions as small views, and
// the 4:4:4 row drivers over them.
//
// A source view reads one pixel's luma and chroma samples (load(x)); a
// destination view writes one pixel's R, G, B (store(x, rgb)); row(y, step)
// gives the view of row y. Channel order and the handling of a fourth byte are
// template parameters, resolved at compile time.
#pragma once

#include <cstdint>

#include "entry/conventions.h"
#include "lumachroma/inverse/inverse_forms.h"
#include "lumachroma/layouts.h"

namespace vrqcc::lc::inv {

// One pixel's samples: luma and the two chroma samples in the model's order
// (U, V or Cb, Cr).
struct Ycc {
    int y, c1, c2;
};

// N interleaved bytes a pixel (3, or 4 with a fourth byte that is never
// read); luma and chroma at byte offsets Yi, C1i, C2i.
template <int N, int Yi = 0, int C1i = 1, int C2i = 2>
struct PackedYccSrc {
    static_assert(N == 3 || N == 4);
    static constexpr int kBytes = N;
    const uint8_t* p;
    Ycc load(int x) const {
        const uint8_t* q = p + static_cast<ptrdiff_t>(x) * N;
        return {q[Yi], q[C1i], q[C2i]};
    }
    PackedYccSrc row(int32_t y, int32_t step) const { return {rowAt(p, step, y)}; }
};

// Three full-resolution planes (luma, first chroma, second chroma) sharing
// one step.
struct PlanarYccSrc {
    const uint8_t* y;
    const uint8_t* c1;
    const uint8_t* c2;
    Ycc load(int x) const { return {y[x], c1[x], c2[x]}; }
    PlanarYccSrc row(int32_t r, int32_t step) const {
        return {rowAt(y, step, r), rowAt(c1, step, r), rowAt(c2, step, r)};
    }
};

// Byte offsets of R, G and B in a destination pixel.
struct RgbOrder {
    static constexpr int r = 0, g = 1, b = 2;
};
struct BgrOrder {
    static constexpr int r = 2, g = 1, b = 0;
};

namespace detail {
template <class Order>
inline void storeRgb(uint8_t* q, Triple rgb) {
    q[Order::r] = rgb.c0;
    q[Order::g] = rgb.c1;
    q[Order::b] = rgb.c2;
}
}  // namespace detail

// Three bytes a pixel.
template <class Order = RgbOrder>
struct RgbDstC3 {
    using ChannelOrder = Order;
    uint8_t* p;
    void store(int x, Triple rgb) const { detail::storeRgb<Order>(p + static_cast<ptrdiff_t>(x) * 3, rgb); }
    RgbDstC3 row(int32_t y, int32_t step) const { return {rowAt(p, step, y)}; }
};

// Four bytes a pixel, the fourth written with `alpha` (also where the colour
// bytes saturate).
template <class Order = RgbOrder>
struct RgbDstC4 {
    using ChannelOrder = Order;
    uint8_t* p;
    uint8_t alpha;
    void store(int x, Triple rgb) const {
        uint8_t* q = p + static_cast<ptrdiff_t>(x) * 4;
        detail::storeRgb<Order>(q, rgb);
        q[3] = alpha;
    }
    RgbDstC4 row(int32_t y, int32_t step) const { return {rowAt(p, step, y), alpha}; }
};

// Four bytes a pixel, the fourth neither read nor written.
template <class Order = RgbOrder>
struct RgbDstAC4 {
    using ChannelOrder = Order;
    uint8_t* p;
    void store(int x, Triple rgb) const { detail::storeRgb<Order>(p + static_cast<ptrdiff_t>(x) * 4, rgb); }
    RgbDstAC4 row(int32_t y, int32_t step) const { return {rowAt(p, step, y)}; }
};

// Three planes R, G, B sharing one step.
struct RgbDstP3 {
    uint8_t* r;
    uint8_t* g;
    uint8_t* b;
    void store(int x, Triple rgb) const {
        r[x] = rgb.c0;
        g[x] = rgb.c1;
        b[x] = rgb.c2;
    }
    RgbDstP3 row(int32_t y, int32_t step) const { return {rowAt(r, step, y), rowAt(g, step, y), rowAt(b, step, y)}; }
};

// Converts columns x0..x1-1 of one row with form F, each pixel from its own
// samples.
template <const Form& F, class Src, class Dst>
inline void convertSpan(Src src, Dst dst, int x0, int x1) {
    for (int x = x0; x < x1; ++x) {
        const Ycc s = src.load(x);
        dst.store(x, evalForm<F>(s.y, s.c1, s.c2));
    }
}

// Luma-chroma to RGB 4:4:4 with the vector form on columns 0..V-1 and the
// scalar form on the rest (the split is walkRows444's).
template <int Block, const Form& VectorForm, auto VectorKernel, const Form& ScalarForm, class Src, class Dst>
inline void convertRows444(Src src, int32_t srcStep, Dst dst, int32_t dstStep, RoiSize roi) {
    static_assert(VectorForm.lanes == Lanes::Vector16 && ScalarForm.lanes == Lanes::Scalar32);
    walkRows444<Block, convertSpan<VectorForm, Src, Dst>, VectorKernel, convertSpan<ScalarForm, Src, Dst>>(
        src, srcStep, dst, dstStep, roi);
}

// A row driver for conversions with one scalar form on every pixel.
template <const Form& F, class Src, class Dst>
inline void convertRowsScalar(Src src, int32_t srcStep, Dst dst, int32_t dstStep, RoiSize roi) {
    for (int32_t y = 0; y < roi.height; ++y) convertSpan<F>(src.row(y, srcStep), dst.row(y, dstStep), 0, roi.width);
}

}  // namespace vrqcc::lc::inv
