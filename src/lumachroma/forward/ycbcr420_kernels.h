// Vector kernels of RGB to YCbCr 4:2:0. A kernel converts columns 0..n-1 of
// one row pair (n chosen by the driver: a multiple of 8 for the rounding
// form, of 4 for the truncating form) with exactly the bytes of its granule
// form in ycbcr420_forms.h, in steps of 16 pixels, then 8, then 4. Defined
// only when VRQCC_SIMD is on, for the triples of the list below.
#pragma once

#include "lumachroma/forward/ycbcr420_forms.h"
#include "lumachroma/images.h"

namespace vrqcc::lc::fwd::ycbcr420 {

template <class Form, class Src, class Dst>
void kernel420(const px::Rows<Src, 2>& src, const typename Dst::Row& dst, int n);

// Every (form, source, destination) the exports use, once: declared here,
// defined in ycbcr420_sse41.cpp.
#define VRQCC_FWD420_KERNELS(X)                      \
    X(RoundingForm<1056>, BgrC3Src, Planar420Dst)    \
    X(RoundingForm<1026>, RgbC3Src, Planar420Dst)    \
    X(TruncatingForm, BgrAC4Src, Planar420Dst)       \
    X(TruncatingForm, RgbAC4Src, Planar420Dst)       \
    X(RoundingForm<1026>, BgrC3Src, TwoPlane420Dst)  \
    X(RoundingForm<1026>, BgrAC4Src, TwoPlane420Dst) \
    X(RoundingForm<1026>, RgbC3Src, TwoPlane420Dst)  \
    X(RoundingForm<1026>, RgbAC4Src, TwoPlane420Dst)

#define VRQCC_FWD420_DECLARE(form, src, dst) \
    extern template void kernel420<form, src, dst>(const px::Rows<src, 2>&, const dst::Row&, int);
VRQCC_FWD420_KERNELS(VRQCC_FWD420_DECLARE)
#undef VRQCC_FWD420_DECLARE

}  // namespace vrqcc::lc::fwd::ycbcr420
