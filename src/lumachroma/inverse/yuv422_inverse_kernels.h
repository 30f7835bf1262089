// Vector kernels of YUV 4:2:2 to RGB, built for every processor level. A
// kernel converts the first n pixels of a row (n a multiple of 4, chosen by
// the driver) with exactly the bytes of its vector form: 16 pixels a step
// and block, then one step of 8 and one of 4 as n leaves them. Each pair's
// chroma terms are computed once and serve its two pixels. Defined only when
// VRQCC_SIMD is on, for the triples of the list below.
#pragma once

#include "lumachroma/images.h"
#include "lumachroma/inverse/inverse_forms.h"
#include "simd/levels.h"

// Every (form, source, destination) the exports use, once; the comments name
// the exports.
#define VRQCC_INV422_KERNELS(X)                                 \
    X(halvedQ13Yuv, Packed422Src, RgbC3Dst)   /* C2C3R */       \
    X(halvedQ13Yuv, Planar422Src, RgbP3Dst)   /* P3R, P3 */     \
    X(halvedQ13Yuv, Planar422Src, RgbC3Dst)   /* P3C3R, P3C3 */ \
    X(roundingQ13Yuv, Planar422Src, RgbC4Dst) /* P3AC4R, alpha 0 */

#define VRQCC_INV422_DECLARE(form, src, dst) \
    extern template void kernel422<form, src, dst>(const src::Row&, const px::Rows<dst, 1>&, int);

VRQCC_DECLARE_IN_EVERY_LEVEL(namespace lc::inv::yuv422 {
    using namespace ::vrqcc::lc;
    using namespace ::vrqcc::lc::inv;
    template <const Form& F, class Src, class Dst>
    void kernel422(const typename Src::Row& src, const px::Rows<Dst, 1>& dst, int n);
    VRQCC_INV422_KERNELS(VRQCC_INV422_DECLARE)
})
