// Pixel layouts of the luma-chroma conversions as small views.
//
// A view addresses one row of an image: load(x) reads pixel x, store(x, ...)
// writes it, row(y, step) gives the view of row y. Drivers and scalar spans
// are written once over views; the layout and channel order are template
// parameters, resolved at compile time.
#pragma once

#include <cstdint>

#include "entry/conventions.h"

namespace vrqcc::lc {

// One colour pixel as read from a source: R, G, B and, for four-channel
// sources, the fourth byte.
struct Rgba {
    int r, g, b, a;
};

// Three output samples of one pixel: Y and the two chroma samples in the
// model's order (U, V or Cb, Cr), or R, G, B for the inverse direction.
struct Triple {
    uint8_t c0, c1, c2;
};

// N interleaved channels; red, green and blue at byte offsets Ri, Gi, Bi.
template <int N, int Ri = 0, int Gi = 1, int Bi = 2>
struct InterleavedSrc {
    static_assert(N == 3 || N == 4);
    const uint8_t* p;
    Rgba load(int x) const {
        const uint8_t* q = p + static_cast<ptrdiff_t>(x) * N;
        return {q[Ri], q[Gi], q[Bi], N == 4 ? q[3] : 0};
    }
    InterleavedSrc row(int32_t y, int32_t step) const { return {rowAt(p, step, y)}; }
};

// Three planes R, G, B sharing one step.
struct PlanarSrc3 {
    const uint8_t* r;
    const uint8_t* g;
    const uint8_t* b;
    Rgba load(int x) const { return {r[x], g[x], b[x], 0}; }
    PlanarSrc3 row(int32_t y, int32_t step) const {
        return {rowAt(r, step, y), rowAt(g, step, y), rowAt(b, step, y)};
    }
};

// N interleaved channels written c0, c1, c2; with N == 4 the fourth byte
// keeps its contents.
template <int N>
struct InterleavedDst {
    static_assert(N == 3 || N == 4);
    uint8_t* p;
    void store(int x, Triple t, int /*alpha*/) const {
        uint8_t* q = p + static_cast<ptrdiff_t>(x) * N;
        q[0] = t.c0;
        q[1] = t.c1;
        q[2] = t.c2;
    }
    InterleavedDst row(int32_t y, int32_t step) const { return {rowAt(p, step, y)}; }
};

// Three planes c0, c1, c2 sharing one step.
struct PlanarDst3 {
    uint8_t* p0;
    uint8_t* p1;
    uint8_t* p2;
    void store(int x, Triple t, int /*alpha*/) const {
        p0[x] = t.c0;
        p1[x] = t.c1;
        p2[x] = t.c2;
    }
    PlanarDst3 row(int32_t y, int32_t step) const {
        return {rowAt(p0, step, y), rowAt(p1, step, y), rowAt(p2, step, y)};
    }
};

// Four planes c0, c1, c2 and alpha sharing one step; the alpha plane takes the
// source pixel's fourth byte.
struct PlanarDst4 {
    uint8_t* p0;
    uint8_t* p1;
    uint8_t* p2;
    uint8_t* p3;
    void store(int x, Triple t, int alpha) const {
        p0[x] = t.c0;
        p1[x] = t.c1;
        p2[x] = t.c2;
        p3[x] = static_cast<uint8_t>(alpha);
    }
    PlanarDst4 row(int32_t y, int32_t step) const {
        return {rowAt(p0, step, y), rowAt(p1, step, y), rowAt(p2, step, y), rowAt(p3, step, y)};
    }
};

// Converts columns x0..x1-1 of one row with a per-pixel form.
template <auto Form, class Src, class Dst>
inline void convertSpan(Src src, Dst dst, int x0, int x1) {
    for (int x = x0; x < x1; ++x) {
        const Rgba px = src.load(x);
        dst.store(x, Form(px.r, px.g, px.b), px.a);
    }
}

// The split row walk of every 4:4:4 conversion, both directions: per row,
// columns 0..V-1 by the vector kernel and the rest by ScalarSpan, where
// V = Block * floor(w / Block) is decided here and nowhere else. With SIMD off
// the vector span is VectorSpan, the scalar emulation of the kernel's lanes,
// which gives the same bytes. The spans are span(src, dst, x0, x1) functions
// over one row's views; the kernel is kernel(src, dst, V).
template <int Block, auto VectorSpan, auto VectorKernel, auto ScalarSpan, class Src, class Dst>
inline void walkRows444(Src src, int32_t srcStep, Dst dst, int32_t dstStep, RoiSize roi) {
    const int v = Block * (roi.width / Block);
    for (int32_t y = 0; y < roi.height; ++y) {
        const Src s = src.row(y, srcStep);
        const Dst d = dst.row(y, dstStep);
        if (v > 0) {
            if constexpr (kSimd) {
                VectorKernel(s, d, v);
            } else {
                VectorSpan(s, d, 0, v);
            }
        }
        ScalarSpan(s, d, v, roi.width);
    }
}

// RGB to luma-chroma 4:4:4 with per-pixel forms (walkRows444).
template <int Block, auto VectorForm, auto VectorKernel, auto ScalarForm, class Src, class Dst>
inline void convertRows444(Src src, int32_t srcStep, Dst dst, int32_t dstStep, RoiSize roi) {
    walkRows444<Block, convertSpan<VectorForm, Src, Dst>, VectorKernel, convertSpan<ScalarForm, Src, Dst>>(
        src, srcStep, dst, dstStep, roi);
}

// A row driver for conversions with one form on every pixel.
template <auto Form, class Src, class Dst>
inline void convertRowsScalar(Src src, int32_t srcStep, Dst dst, int32_t dstStep, RoiSize roi) {
    for (int32_t y = 0; y < roi.height; ++y) {
        convertSpan<Form>(src.row(y, srcStep), dst.row(y, dstStep), 0, roi.width);
    }
}

}  // namespace vrqcc::lc
