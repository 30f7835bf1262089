// Views and vector kernels of YCbCr 4:2:0 to RGB and BGR.
//
// A kernel converts columns 0..n-1 of one row pair (n a multiple of 8,
// chosen by the driver) with exactly the bytes of its vector form: 16
// columns a step, then one step of 8. Each granule's chroma terms are
// computed once and serve its four pixels. Defined only when VRQCC_SIMD is
// on, for the instantiations listed below.
#pragma once

#include "lumachroma/inverse/inverse_forms.h"
#include "lumachroma/inverse/inverse_layouts.h"
#include "lumachroma/rowpair.h"

namespace vrqcc::lc::inv::ycbcr420 {

// An RGB destination view as the row-pair driver stores into it:
// store(x, rgb, alpha). The four-byte views carry their alpha value
// themselves, so the driver's alpha argument is not needed here.
template <class View>
struct Dst420 : View {
    using Base = View;
    void store(int x, Triple rgb, int /*alpha*/) const { View::store(x, rgb); }
    Dst420 row(int32_t y, int32_t step) const { return {View::row(y, step)}; }
};

// Destinations: B,G,R or R,G,B bytes, three a pixel or four with alpha.
using BgrC3 = Dst420<RgbDstC3<BgrOrder>>;
using RgbC3 = Dst420<RgbDstC3<RgbOrder>>;
using BgrC4 = Dst420<RgbDstC4<BgrOrder>>;
using RgbC4 = Dst420<RgbDstC4<RgbOrder>>;

// Sources: three planes (always seen as Y, Cb, Cr; a Y, Cr, Cb caller's
// planes are exchanged), or luma with interleaved Cb, Cr or Cr, Cb pairs.
using Planes = Planar420<const uint8_t>;
using CbCrPairs = TwoPlane420<const uint8_t>;
using CrCbPairs = TwoPlane420<const uint8_t, true>;

template <const Form& F, class Src, class Dst>
void kernel420(typename Src::Row src, RowPair<Dst> dst, int n, int alpha);

// Every (form, source, destination) the exports use, once: declared here as
// extern instantiations, defined in ycbcr420_inverse_sse41.cpp.
#define VRQCC_KERNEL420_LIST(X)            \
    X(roundingQ12, Planes, BgrC3)          \
    X(roundingQ12, Planes, RgbC3)          \
    X(biasedQ12_4769, Planes, BgrC4)       \
    X(q13Bt601, Planes, RgbC4)             \
    X(q13Csc709, Planes, BgrC3)            \
    X(q13Hdtv709, Planes, BgrC4)           \
    X(biasedQ12_4769, CbCrPairs, BgrC3)    \
    X(biasedQ12_4769, CbCrPairs, BgrC4)    \
    X(biasedQ12_4769, CbCrPairs, RgbC3)    \
    X(biasedQ12_4769, CbCrPairs, RgbC4)    \
    X(biasedQ12_4768, CrCbPairs, BgrC3)    \
    X(biasedQ12_4768, CrCbPairs, BgrC4)    \
    X(biasedQ12_4768, CrCbPairs, RgbC3)    \
    X(biasedQ12_4768, CrCbPairs, RgbC4)

#define VRQCC_KERNEL420_DECLARE(form, src, dst) \
    extern template void kernel420<form, src, dst>(src::Row, RowPair<dst>, int, int);
VRQCC_KERNEL420_LIST(VRQCC_KERNEL420_DECLARE)
#undef VRQCC_KERNEL420_DECLARE

}  // namespace vrqcc::lc::inv::ycbcr420
