// Vector kernels of YUV 4:4:4 to RGB, built for every processor level. A
// kernel converts the first n pixels of a row (n a multiple of its block,
// chosen by the driver) with exactly the bytes of its form. Defined only when
// VRQCC_SIMD is on, for the triples of the list below.
#pragma once

#include "lumachroma/images.h"
#include "lumachroma/inverse/inverse_forms.h"
#include "simd/levels.h"

// Every (form, source, destination) the exports use, once; the comments give
// each export's vector block.
#define VRQCC_INV444_KERNELS(X)                         \
    X(truncatingQ13Yuv9339, YccC3Src, RgbC3Dst) /* 8 */ \
    X(roundingQ12Yuv, YccC3Src, RgbC4Dst)       /* 8 */ \
    X(halvedQ13Yuv, YccP3Src, RgbC3Dst)         /* 16 */

#define VRQCC_INV444_DECLARE(form, src, dst) \
    extern template void kernel444<form, src, dst>(const src::Row&, const px::Rows<dst, 1>&, int);

VRQCC_DECLARE_IN_EVERY_LEVEL(namespace lc::inv::yuv444 {
    using namespace ::vrqcc::lc;
    using namespace ::vrqcc::lc::inv;
    template <const Form& F, class Src, class Dst>
    void kernel444(const typename Src::Row& src, const px::Rows<Dst, 1>& dst, int n);
    VRQCC_INV444_KERNELS(VRQCC_INV444_DECLARE)
})
