// Vector kernels of RGB to YCbCr 4:2:0, built for every processor level. A
// kernel converts columns 0..n-1 of one row pair (n chosen by the driver: a
// multiple of 8 for the rounding form, of 4 for the truncating form) with
// exactly the bytes of its granule form in ycbcr420_forms.h, in steps of 16
// pixels a block, then 8, then 4. Defined only when VRQCC_SIMD is on, for the
// triples of the list below.
#pragma once

#include "lumachroma/forward/ycbcr420_forms.h"
#include "lumachroma/images.h"
#include "simd/levels.h"

// Every (form, source, destination) the exports use, once: declared here,
// defined in ycbcr420_simd.cpp.
#define VRQCC_FWD420_KERNELS(X)                \
    X(rounding1056, BgrC3Src, Planar420Dst)    \
    X(rounding1026, RgbC3Src, Planar420Dst)    \
    X(truncatingForm, BgrAC4Src, Planar420Dst) \
    X(truncatingForm, RgbAC4Src, Planar420Dst) \
    X(rounding1026, BgrC3Src, TwoPlane420Dst)  \
    X(rounding1026, BgrAC4Src, TwoPlane420Dst) \
    X(rounding1026, RgbC3Src, TwoPlane420Dst)  \
    X(rounding1026, RgbAC4Src, TwoPlane420Dst)

#define VRQCC_FWD420_DECLARE(form, src, dst) \
    extern template void kernel420<form, src, dst>(const px::Rows<src, 2>&, const dst::Row&, int);

VRQCC_DECLARE_IN_EVERY_LEVEL(namespace lc::fwd::ycbcr420 {
    using namespace ::vrqcc::lc;
    using namespace ::vrqcc::lc::fwd;
    using namespace ::vrqcc::lc::fwd::ycbcr420;
    template <const LinearForm& Form, class Src, class Dst>
    void kernel420(const px::Rows<Src, 2>& src, const typename Dst::Row& dst, int n);
    VRQCC_FWD420_KERNELS(VRQCC_FWD420_DECLARE)
})
