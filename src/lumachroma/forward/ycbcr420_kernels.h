// Vector kernels of RGB to YCbCr 4:2:0. A kernel converts columns 0..n-1 of
// one row pair (n chosen by the driver: a multiple of 8 for the rounding
// form, of 4 for the truncating form) with exactly the bytes of its granule
// form in ycbcr420_forms.h, in steps of 16 pixels, then 8, then 4. Defined
// only when VRQCC_SIMD is on, for the instantiations listed below.
#pragma once

#include "lumachroma/forward/ycbcr420_forms.h"
#include "lumachroma/layouts.h"
#include "lumachroma/rowpair.h"

namespace vrqcc::lc::ycbcr420 {

// Source pixel layouts: B,G,R and R,G,B bytes, three or four to a pixel (the
// fourth takes no part).
using BgrC3 = InterleavedSrc<3, 2, 1, 0>;
using BgrC4 = InterleavedSrc<4, 2, 1, 0>;
using RgbC3 = InterleavedSrc<3, 0, 1, 2>;
using RgbC4 = InterleavedSrc<4, 0, 1, 2>;

// Destinations: three planes, or luma and interleaved Cb, Cr.
using PlanesOut = Planar420<uint8_t>;
using TwoPlaneOut = TwoPlane420<uint8_t>;

template <class Form, class Src, class DstRow>
void kernel420(RowPair<Src> src, DstRow dst, int n);

// The instantiations the exports use; n a multiple of 8 (rounding) or 4
// (truncating).
extern template void kernel420<RoundingForm<1056>, BgrC3, PlanesOut::Row>(RowPair<BgrC3>, PlanesOut::Row, int);
extern template void kernel420<RoundingForm<1026>, RgbC3, PlanesOut::Row>(RowPair<RgbC3>, PlanesOut::Row, int);
extern template void kernel420<TruncatingForm, BgrC4, PlanesOut::Row>(RowPair<BgrC4>, PlanesOut::Row, int);
extern template void kernel420<TruncatingForm, RgbC4, PlanesOut::Row>(RowPair<RgbC4>, PlanesOut::Row, int);
extern template void kernel420<RoundingForm<1026>, BgrC3, TwoPlaneOut::Row>(RowPair<BgrC3>, TwoPlaneOut::Row, int);
extern template void kernel420<RoundingForm<1026>, BgrC4, TwoPlaneOut::Row>(RowPair<BgrC4>, TwoPlaneOut::Row, int);
extern template void kernel420<RoundingForm<1026>, RgbC3, TwoPlaneOut::Row>(RowPair<RgbC3>, TwoPlaneOut::Row, int);
extern template void kernel420<RoundingForm<1026>, RgbC4, TwoPlaneOut::Row>(RowPair<RgbC4>, TwoPlaneOut::Row, int);

}  // namespace vrqcc::lc::ycbcr420
