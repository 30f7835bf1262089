// Vector kernels of YCbCr 4:2:0 to RGB and BGR, built for every processor
// level.
//
// A kernel converts columns 0..n-1 of one row pair (n a multiple of 4,
// chosen by the driver) with exactly the bytes of its vector form: 16
// columns a step and block, then one step of 8 and one of 4 as n leaves
// them. Each granule's chroma terms are
// computed once and serve its four pixels. Defined only when VRQCC_SIMD is
// on, for the instantiations listed below.
#pragma once

#include "lumachroma/images.h"
#include "lumachroma/inverse/inverse_forms.h"
#include "simd/levels.h"

// Every (form, source, destination) the exports use, once: declared here as
// extern instantiations, defined in ycbcr420_inverse_simd.cpp. Sources are
// three planes (always seen as Y, Cb, Cr; a Y, Cr, Cb caller's planes are
// exchanged), or luma with interleaved Cb, Cr or Cr, Cb pairs.
#define VRQCC_INV420_KERNELS(X)                        \
    X(roundingQ12, Planar420Src, BgrC3Dst)             \
    X(roundingQ12, Planar420Src, RgbC3Dst)             \
    X(biasedQ12_4769, Planar420Src, BgrC4Dst)          \
    X(q13Bt601, Planar420Src, RgbC4Dst)                \
    X(q13Csc709, Planar420Src, BgrC3Dst)               \
    X(q13Hdtv709, Planar420Src, BgrC4Dst)              \
    X(biasedQ12_4769, TwoPlane420Src, BgrC3Dst)        \
    X(biasedQ12_4769, TwoPlane420Src, BgrC4Dst)        \
    X(biasedQ12_4769, TwoPlane420Src, RgbC3Dst)        \
    X(biasedQ12_4769, TwoPlane420Src, RgbC4Dst)        \
    X(biasedQ12_4768, TwoPlane420C2FirstSrc, BgrC3Dst) \
    X(biasedQ12_4768, TwoPlane420C2FirstSrc, BgrC4Dst) \
    X(biasedQ12_4768, TwoPlane420C2FirstSrc, RgbC3Dst) \
    X(biasedQ12_4768, TwoPlane420C2FirstSrc, RgbC4Dst) \
    /* YUV 4:2:0 */                                    \
    X(halvedQ13Yuv, Planar420Src, RgbC3Dst)            \
    X(roundingQ13Yuv, Planar420Src, RgbC4Dst)          \
    X(halvedQ13Yuv9339, Planar420Src, BgrC3Dst)        \
    X(truncatingQ16Yuv, Planar420Src, RgbP3Dst)

#define VRQCC_INV420_DECLARE(form, src, dst) \
    extern template void kernel420<form, src, dst>(const src::Row&, const px::Rows<dst, 2>&, int);

VRQCC_DECLARE_IN_EVERY_LEVEL(namespace lc::inv::ycbcr420 {
    using namespace ::vrqcc::lc;
    using namespace ::vrqcc::lc::inv;
    template <const Form& F, class Src, class Dst>
    void kernel420(const typename Src::Row& src, const px::Rows<Dst, 2>& dst, int n);
    VRQCC_INV420_KERNELS(VRQCC_INV420_DECLARE)
})
