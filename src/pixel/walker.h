// The granule walker: the one row walk of every conversion between a
// full-resolution image (pixel views, views.h) and a luma-chroma image at any
// subsampling (pixel views at 4:4:4, sampling.h otherwise), in both
// directions.
//
// The walk takes granule row i = 0 .. floor(h / kV) - 1: the full image's
// rows kV i .. kV i + kV - 1 and the subsampled image's row i. Each granule
// row is split the same way:
//   columns 0 .. V-1            the vector span, V = Span::columns(w), by the
//                               vector kernel (or, with SIMD off, by the
//                               scalar emulation of its lanes: the same bytes);
//   granules V/kH .. w/kH - 1   the scalar span, by the scalar form;
//   the last w mod kH pixels    a partial granule, through the partial hook
//                               (a family's rule; by default left as they are).
// V is decided from the width alone, once per call, so the same columns take
// the same form in every row; kernels never choose it. A last h mod kV rows
// are not walked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "entry/conventions.h"
#include "pixel/sampling.h"
#include "pixel/views.h"

namespace vrqcc::px {

// ---------------------------------------------------------------------------
// Span rules
// ---------------------------------------------------------------------------

// The vector span is the largest multiple of Block columns that fits the
// width; Block is a whole number of granules, so the span ends on a granule.
template <int Block>
struct Blocks {
    template <class S>
    static constexpr int columns(int width) {
        static_assert(Block % S::kH == 0, "a vector block is a whole number of granules");
        return Block * (width / Block);
    }
};

// No vector span: every granule by the scalar form.
struct NoVector {
    template <class S>
    static constexpr int columns(int) {
        return 0;
    }
};

// ---------------------------------------------------------------------------
// The walk
// ---------------------------------------------------------------------------

// The kV rows of one granule row of a full-resolution image.
template <class Image, int N>
struct Rows {
    using Row = typename Image::Row;
    Row r[N];
    const Row& operator[](int j) const { return r[j]; }
};

template <int N, class Image>
inline Rows<Image, N> rowsAt(const Image& image, int32_t i) {
    Rows<Image, N> rows;
    for (int j = 0; j < N; ++j) rows.r[j] = image.row(N * i + j);
    return rows;
}

// Leaves a partial last granule as it is.
struct NoPartial {};

// vector(f, s, V) over columns 0..V-1 when V > 0; scalar(f, s, k0, k1) over
// granules k0..k1-1; partial(f, s, k, n) over the first n pixels of granule k.
template <class S, class Span, class Full, class Sub, class Vector, class Scalar, class Partial>
inline void walkGranules(const Full& full, const Sub& sub, RoiSize roi, Vector vector, Scalar scalar, Partial partial) {
    const int v = Span::template columns<S>(roi.width);
    const int granules = roi.width / S::kH, rest = roi.width % S::kH;
    const int32_t rows = roi.height / S::kV;
    for (int32_t i = 0; i < rows; ++i) {
        const Rows<Full, S::kV> f = rowsAt<S::kV>(full, i);
        const auto s = sub.row(i);
        if (v > 0) vector(f, s, v);
        scalar(f, s, v / S::kH, granules);
        if (rest > 0) partial(f, s, granules, rest);
    }
}

// ---------------------------------------------------------------------------
// Granule loops
// ---------------------------------------------------------------------------
// A form for the full-to-subsampled direction (RGB to luma-chroma) has
//   encodePixel(Px) -> Px                    at 4:4:4 (the fourth channel as
//                                            the destination needs it), or
//   encode<S>(const Px (&)[S::kPixels]) -> Granule<S>  otherwise,
// and for the subsampled-to-full direction
//   decodePixel(y, c1, c2) -> Px             applied to each pixel of a
//                                            granule with the granule's chroma.

// Granules k0..k1-1: full-resolution pixels to subsampled samples.
template <class Form, class S, class Full, class SubRow>
inline void encodeGranules(const Rows<Full, S::kV>& f, const SubRow& s, int k0, int k1) {
    for (int k = k0; k < k1; ++k) {
        if constexpr (S::kPixels == 1) {
            s.store(k, Form::encodePixel(f[0].load(k)));
        } else {
            Px<> p[S::kPixels];
            for (int j = 0; j < S::kV; ++j)
                for (int i = 0; i < S::kH; ++i) p[j * S::kH + i] = f[j].load(S::kH * k + i);
            s.store(k, Form::template encode<S>(p));
        }
    }
}

// Granules k0..k1-1: subsampled samples to full-resolution pixels, each pixel
// with its granule's chroma.
template <class Form, class S, class SubRow, class Full>
inline void decodeGranules(const SubRow& s, const Rows<Full, S::kV>& f, int k0, int k1) {
    for (int k = k0; k < k1; ++k) {
        if constexpr (S::kPixels == 1) {
            const auto p = s.load(k);
            f[0].store(k, Form::decodePixel(p.c0, p.c1, p.c2));
        } else {
            const Granule<S> g = s.load(k);
            for (int j = 0; j < S::kV; ++j)
                for (int i = 0; i < S::kH; ++i)
                    f[j].store(S::kH * k + i, Form::decodePixel(g.y[j * S::kH + i], g.c1, g.c2));
        }
    }
}

// ---------------------------------------------------------------------------
// Drivers
// ---------------------------------------------------------------------------
// kernel(rows, subRow, V) converts the vector span of one granule row from
// full to subsampled, kernel(subRow, rows, V) from subsampled to full. It is
// given as a pointer (kernelFor below), so that a driver can be handed the
// kernel of the processor level in use; with SIMD off, or with no vector
// span (Span NoVector), it is nullptr and never called. Partial is a type with
// encode<S>(f, s, k, n) or decode<S>(s, f, k, n) for the first n pixels of
// granule k, or NoPartial.

template <class Src, class Dst, class S>
using EncodeKernel = void (*)(const Rows<Src, S::kV>&, const typename Dst::Row&, int);
template <class Src, class Dst, class S>
using DecodeKernel = void (*)(const typename Src::Row&, const Rows<Dst, S::kV>&, int);

template <class S, class Span, class VectorForm, class ScalarForm, class Partial = NoPartial, class Src, class Dst>
inline void encodeImage(const Src& src, const Dst& dst, RoiSize roi,
                        std::type_identity_t<EncodeKernel<Src, Dst, S>> kernel) {
    using F = Rows<Src, S::kV>;
    using D = typename Dst::Row;
    walkGranules<S, Span>(
        src, dst, roi,
        [kernel](const F& f, const D& s, int v) {
            if (kSimd && kernel) {
                kernel(f, s, v);
            } else {
                encodeGranules<VectorForm, S>(f, s, 0, v / S::kH);
            }
        },
        [](const F& f, const D& s, int k0, int k1) { encodeGranules<ScalarForm, S>(f, s, k0, k1); },
        [](const F& f, const D& s, int k, int n) {
            if constexpr (!std::is_same_v<Partial, NoPartial>) Partial::template encode<S>(f, s, k, n);
        });
}

template <class S, class Span, class VectorForm, class ScalarForm, class Partial = NoPartial, class Src, class Dst>
inline void decodeImage(const Src& src, const Dst& dst, RoiSize roi,
                        std::type_identity_t<DecodeKernel<Src, Dst, S>> kernel) {
    using F = Rows<Dst, S::kV>;
    using D = typename Src::Row;
    walkGranules<S, Span>(
        dst, src, roi,
        [kernel](const F& f, const D& s, int v) {
            if (kSimd && kernel) {
                kernel(s, f, v);
            } else {
                decodeGranules<VectorForm, S>(s, f, 0, v / S::kH);
            }
        },
        [](const F& f, const D& s, int k0, int k1) { decodeGranules<ScalarForm, S>(s, f, k0, k1); },
        [](const F& f, const D& s, int k, int n) {
            if constexpr (!std::is_same_v<Partial, NoPartial>) Partial::template decode<S>(s, f, k, n);
        });
}

}  // namespace vrqcc::px
