// The 4:2:0 row-pair driver, shared by the conversions in both directions.
//
// A 4:2:0 image is a luma plane and, for every 2x2 granule of pixels, one Cb
// and one Cr sample:
//
//        column 2k  2k+1                 chroma row i, sample k
//   row 2i   [ Y0 ][ Y1 ]   <-- granule -->   Cb, Cr
//   row 2i+1 [ Y2 ][ Y3 ]
//
// Only whole granules are converted: row pairs 0..floor(h/2)-1 and columns
// 0..2 floor(w/2)-1. With an odd width the last column, with an odd height
// the last row, is neither read nor written, and the call returns
// OddSizeWarning.
//
// The driver walks the row pairs and splits each one into a vector span,
// columns 0..V-1, and a scalar span, the remaining granules. V is computed
// once from the width by the export's span rule and is the same in every row
// pair; kernels never choose it. With SIMD off the vector span runs the
// scalar emulation of the kernel's lanes, which gives the same bytes.
//
// Two sides meet in every conversion:
//   the full-resolution side, an RGB row view with row(y, step) (layouts.h);
//   the 4:2:0 side, a view with pair(i) giving the row pair's two luma rows
//   and its chroma row, with load(k) / store(k, granule) of granule k.
// RGB to 4:2:0 reads the first and writes the second (encodeRowPairs420);
// 4:2:0 to RGB reads the second and writes the first (decodeRowPairs420).
#pragma once

#include <cstdint>

#include "lumachroma/layouts.h"

namespace vrqcc::lc {

// The samples of one granule: luma of its top-left, top-right, bottom-left
// and bottom-right pixels, and its two chroma samples.
struct Granule420 {
    uint8_t y[4];
    uint8_t cb, cr;
};

// Rows 2i and 2i+1 of a full-resolution image.
template <class Row>
struct RowPair {
    Row top;
    Row bottom;
};

template <class Row>
inline RowPair<Row> rowPairAt(Row image, int32_t step, int32_t i) {
    return {image.row(2 * i, step), image.row(2 * i + 1, step)};
}

// Three planes Y, Cb, Cr with a step each (the caller's PlaneSteps).
// Byte is uint8_t for a destination, const uint8_t for a source. Chroma row i
// holds the floor(w/2) samples of row pair i. A plane order Y, Cr, Cb is this
// view with the two chroma planes (and their steps) exchanged.
template <class Byte>
struct Planar420 {
    Byte* y;
    int32_t yStep;
    Byte* cb;
    int32_t cbStep;
    Byte* cr;
    int32_t crStep;

    struct Row {
        Byte* y0;  // luma row 2i
        Byte* y1;  // luma row 2i+1
        Byte* cb;  // chroma rows i
        Byte* cr;
        Granule420 load(int k) const { return {{y0[2 * k], y0[2 * k + 1], y1[2 * k], y1[2 * k + 1]}, cb[k], cr[k]}; }
        void store(int k, const Granule420& g) const {
            y0[2 * k] = g.y[0];
            y0[2 * k + 1] = g.y[1];
            y1[2 * k] = g.y[2];
            y1[2 * k + 1] = g.y[3];
            cb[k] = g.cb;
            cr[k] = g.cr;
        }
    };
    Row pair(int32_t i) const {
        return {rowAt(y, yStep, 2 * i), rowAt(y, yStep, 2 * i + 1), rowAt(cb, cbStep, i), rowAt(cr, crStep, i)};
    }
};

// A luma plane and an interleaved chroma plane, each with its step. Chroma
// row i holds floor(w/2) pairs of bytes, one pair per granule:
//   Cb0 Cr0 Cb1 Cr1 ...   (CrFirst: Cr0 Cb0 Cr1 Cb1 ...)
template <class Byte, bool CrFirst = false>
struct TwoPlane420 {
    Byte* y;
    int32_t yStep;
    Byte* c;
    int32_t cStep;

    static constexpr int kCb = CrFirst ? 1 : 0;
    static constexpr int kCr = CrFirst ? 0 : 1;

    struct Row {
        Byte* y0;
        Byte* y1;
        Byte* c;
        Granule420 load(int k) const {
            return {{y0[2 * k], y0[2 * k + 1], y1[2 * k], y1[2 * k + 1]}, c[2 * k + kCb], c[2 * k + kCr]};
        }
        void store(int k, const Granule420& g) const {
            y0[2 * k] = g.y[0];
            y0[2 * k + 1] = g.y[1];
            y1[2 * k] = g.y[2];
            y1[2 * k + 1] = g.y[3];
            c[2 * k + kCb] = g.cb;
            c[2 * k + kCr] = g.cr;
        }
    };
    Row pair(int32_t i) const { return {rowAt(y, yStep, 2 * i), rowAt(y, yStep, 2 * i + 1), rowAt(c, cStep, i)}; }
};

// The status after the whole granules are converted.
constexpr StatusCode granuleStatus420(RoiSize roi) {
    return roi.width % 2 != 0 || roi.height % 2 != 0 ? StatusCode{OddSizeWarning} : StatusCode{Success};
}

// Span rule: the vector span is the largest multiple of Block columns that
// fits the width (Block even, so the span ends on a granule boundary).
template <int Block>
constexpr int wholeBlocks(int width) {
    static_assert(Block % 2 == 0);
    return Block * (width / Block);
}

// The walk itself, for both directions: for every row pair, vector(f, s, V)
// over columns 0..V-1 when V > 0, then scalar(f, s, V/2, floor(w/2)) over the
// remaining granules. f is the full-resolution row pair, s the 4:2:0 row
// pair. Nothing is called for a width or height below 2.
template <class Full, class Sub, class Vector, class Scalar>
inline void walkRowPairs420(Full full, int32_t fullStep, Sub sub, RoiSize roi, int vectorColumns, Vector vector,
                            Scalar scalar) {
    const int granules = roi.width / 2;
    const int32_t pairs = roi.height / 2;
    for (int32_t i = 0; i < pairs; ++i) {
        const RowPair<Full> f = rowPairAt(full, fullStep, i);
        const auto s = sub.pair(i);
        if (vectorColumns > 0) vector(f, s, vectorColumns);
        scalar(f, s, vectorColumns / 2, granules);
    }
}

// ---------------------------------------------------------------------------
// RGB to 4:2:0
// ---------------------------------------------------------------------------

// A granule form: luma(R, G, B) of one pixel, cb and cr of the channel sums
// over the granule's four pixels (0..1020 each).
template <class Form, class Src, class DstRow>
inline void encodeGranules(RowPair<Src> src, DstRow dst, int k0, int k1) {
    for (int k = k0; k < k1; ++k) {
        const Rgba p[4] = {src.top.load(2 * k), src.top.load(2 * k + 1), src.bottom.load(2 * k),
                           src.bottom.load(2 * k + 1)};
        const int sr = p[0].r + p[1].r + p[2].r + p[3].r;
        const int sg = p[0].g + p[1].g + p[2].g + p[3].g;
        const int sb = p[0].b + p[1].b + p[2].b + p[3].b;
        Granule420 g;
        for (int j = 0; j < 4; ++j) g.y[j] = Form::luma(p[j].r, p[j].g, p[j].b);
        g.cb = Form::cb(sr, sg, sb);
        g.cr = Form::cr(sr, sg, sb);
        dst.store(k, g);
    }
}

// RGB to 4:2:0 over the whole granules: columns 0..V-1 of every row pair
// (V = VectorColumns(w)) by the vector kernel, or with SIMD off by the
// granule form it accelerates, VectorForm; the remaining granules by
// ScalarForm. VectorKernel(RowPair<Src>, Dst::Row, V) converts V columns.
// Returns OddSizeWarning for an odd width or height, Success otherwise.
template <int (*VectorColumns)(int), class VectorForm, auto VectorKernel, class ScalarForm, class Src, class Dst>
inline StatusCode encodeRowPairs420(Src src, int32_t srcStep, Dst dst, RoiSize roi) {
    walkRowPairs420(
        src, srcStep, dst, roi, VectorColumns(roi.width),
        [](RowPair<Src> s, typename Dst::Row d, int v) {
            if constexpr (kSimd) {
                VectorKernel(s, d, v);
            } else {
                encodeGranules<VectorForm>(s, d, 0, v / 2);
            }
        },
        [](RowPair<Src> s, typename Dst::Row d, int k0, int k1) { encodeGranules<ScalarForm>(s, d, k0, k1); });
    return granuleStatus420(roi);
}

// ---------------------------------------------------------------------------
// 4:2:0 to RGB
// ---------------------------------------------------------------------------

// A pixel form Form(Y, Cb, Cr) -> R, G, B (as Triple c0, c1, c2) applied to
// the four pixels of each granule with the granule's chroma unchanged; the
// destination view stores each pixel with the alpha value (layouts.h).
template <auto Form, class SrcRow, class Dst>
inline void decodeGranules(SrcRow src, RowPair<Dst> dst, int k0, int k1, int alpha) {
    for (int k = k0; k < k1; ++k) {
        const Granule420 g = src.load(k);
        dst.top.store(2 * k, Form(g.y[0], g.cb, g.cr), alpha);
        dst.top.store(2 * k + 1, Form(g.y[1], g.cb, g.cr), alpha);
        dst.bottom.store(2 * k, Form(g.y[2], g.cb, g.cr), alpha);
        dst.bottom.store(2 * k + 1, Form(g.y[3], g.cb, g.cr), alpha);
    }
}

// 4:2:0 to RGB over the whole granules, the mirror of encodeRowPairs420:
// VectorKernel(Src::Row, RowPair<Dst>, V, alpha) converts columns 0..V-1,
// VectorForm is its emulation with SIMD off, ScalarForm converts the rest.
// A conversion with one arithmetic on every pixel takes the span rule
// wholeBlocks<2> (every granule in the vector span; its kernel then steps
// down to single granules) and names that form for both.
template <int (*VectorColumns)(int), auto VectorForm, auto VectorKernel, auto ScalarForm, class Src, class Dst>
inline StatusCode decodeRowPairs420(Src src, Dst dst, int32_t dstStep, RoiSize roi, int alpha) {
    walkRowPairs420(
        dst, dstStep, src, roi, VectorColumns(roi.width),
        [alpha](RowPair<Dst> d, typename Src::Row s, int v) {
            if constexpr (kSimd) {
                VectorKernel(s, d, v, alpha);
            } else {
                decodeGranules<VectorForm>(s, d, 0, v / 2, alpha);
            }
        },
        [alpha](RowPair<Dst> d, typename Src::Row s, int k0, int k1) {
            decodeGranules<ScalarForm>(s, d, k0, k1, alpha);
        });
    return granuleStatus420(roi);
}

}  // namespace vrqcc::lc
