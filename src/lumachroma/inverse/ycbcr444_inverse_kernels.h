// Vector kernels of YCbCr 4:4:4 to RGB and BGR, built for every processor
// level. A kernel converts the first n pixels of a row (n chosen by the
// driver: a multiple of 8, of 4 for the planar destination, of 16 for the
// scalar form) with exactly the bytes of its form: 16 pixels a step and
// block, then one step of 8, then one of 4. Defined only when VRQCC_SIMD is
// on, for the triples of the list below.
#pragma once

#include "lumachroma/images.h"
#include "lumachroma/inverse/inverse_forms.h"
#include "simd/levels.h"

// Every (form, source, destination) the exports use, once; the comments give
// each export's vector block. The truncating Q16 BT.601 form is the 32-bit
// scalar arithmetic; its kernel computes it exactly, so it serves as the
// vector span of the export whose every pixel takes that form.
#define VRQCC_INV_YCBCR444_KERNELS(X)                    \
    X(roundingQ12, YccC3Src, RgbC3Dst)          /*  8 */ \
    X(roundingQ12, YccP3Src, RgbC3Dst)          /*  8 */ \
    X(roundingQ12, YccP3Src, BgrC3Dst)          /*  8 */ \
    X(q13Bt601, YccP3Src, RgbC4Dst)             /*  8 */ \
    X(q13Bt601, YccP3Src, BgrC4Dst)             /*  8 */ \
    X(q13Csc709, YccP3Src, BgrC3Dst)            /*  8 */ \
    X(q13Csc709SubtractedG, YccP3Src, BgrC4Dst) /*  8 */ \
    X(truncatingQ13_9536, YccP3Src, RgbP3Dst)   /*  4 */ \
    X(truncatingQ16Bt601, YccAC4Src, RgbAC4Dst) /* 16 */

#define VRQCC_INV_YCBCR444_DECLARE(form, src, dst) \
    extern template void kernel444<form, src, dst>(const src::Row&, const px::Rows<dst, 1>&, int);

VRQCC_DECLARE_IN_EVERY_LEVEL(namespace lc::inv::ycbcr444 {
    using namespace ::vrqcc::lc;
    using namespace ::vrqcc::lc::inv;
    template <const Form& F, class Src, class Dst>
    void kernel444(const typename Src::Row& src, const px::Rows<Dst, 1>& dst, int n);
    VRQCC_INV_YCBCR444_KERNELS(VRQCC_INV_YCBCR444_DECLARE)
})
