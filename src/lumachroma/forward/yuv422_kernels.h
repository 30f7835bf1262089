// Vector kernels of RGB to YUV 4:2:2, built for every processor level. A
// kernel converts the first n pixels of a row (n a multiple of 16, chosen by
// the driver) with exactly the bytes of its pair form in yuv422_forms.h, 16
// pixels a step and block. Defined only when VRQCC_SIMD is on, for the
// (form, source, destination) triples of the list below.
#pragma once

#include "lumachroma/forward/yuv422_forms.h"
#include "lumachroma/images.h"
#include "simd/levels.h"

// Every (form, source, destination) the exports use, once; the comments name
// the exports.
#define VRQCC_YUV422_KERNELS(X)                                                           \
    X(HalvedRoundingPair, RgbC3Src, Packed422Dst)   /* C3C2R */                           \
    X(Q14RoundedPair, RgbC3Src, Planar422Dst)       /* C3P3R, aligned */                  \
    X(HalvedTruncatingPair, RgbC3Src, Planar422Dst) /* C3P3R, unaligned; C3P3 long row */ \
    X(WidenedSamplePair, RgbP3Src, Planar422Dst)    /* P3R, P3 */

#define VRQCC_YUV422_DECLARE(form, src, dst) \
    extern template void kernel422<form, src, dst>(const px::Rows<src, 1>&, const dst::Row&, int);

VRQCC_DECLARE_IN_EVERY_LEVEL(namespace lc::fwd::yuv422 {
    using namespace ::vrqcc::lc;
    using namespace ::vrqcc::lc::fwd::yuv422;
    template <class Form, class Src, class Dst>
    void kernel422(const px::Rows<Src, 1>& src, const typename Dst::Row& dst, int n);
    VRQCC_YUV422_KERNELS(VRQCC_YUV422_DECLARE)
})
