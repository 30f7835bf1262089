// The vector kernel of every linear forward form at 4:4:4, built for every
// processor level: form F on the first n pixels of a row (n a multiple of 8,
// chosen by the driver), 16 pixels a step and block, then one step of 8.
// Defined only when VRQCC_SIMD is on, for the triples of the list below.
#pragma once

#include "lumachroma/forward/linear_forms.h"
#include "lumachroma/forward/ycbcr444_forms.h"
#include "lumachroma/forward/yuv444_forms.h"
#include "lumachroma/images.h"
#include "simd/levels.h"

// Every (form, source, destination) an export uses, once; the comments give
// each export's vector block.
#define VRQCC_LINEAR444_KERNELS(X)                               \
    X(yuv444::truncatingHighHalves, RgbC3Src, YccC3Dst) /* 16 */ \
    X(yuv444::truncatingHighHalves, RgbC3Src, YccP3Dst) /*  8 */ \
    X(yuv444::truncatingHighHalves, RgbP3Src, YccP3Dst) /* 16 */ \
    /* RGB to YCbCr 4:4:4 */                                     \
    X(ycbcr444::rounded, RgbC3Src, YccC3Dst)     /* 16 */        \
    X(ycbcr444::rounded, RgbAC4Src, YccAC4Dst)   /* 16 */        \
    X(ycbcr444::highHalves, RgbC3Src, YccP3Dst)  /*  8 */        \
    X(ycbcr444::highHalves, RgbAC4Src, YccP3Dst) /*  8 */        \
    X(ycbcr444::highHalves, RgbP3Src, YccP3Dst)  /*  8 */

#define VRQCC_LINEAR444_DECLARE(form, src, dst) \
    extern template void linear444<form, src, dst>(const px::Rows<src, 1>&, const dst::Row&, int);

VRQCC_DECLARE_IN_EVERY_LEVEL(namespace lc::fwd {
    using namespace ::vrqcc::lc;
    using namespace ::vrqcc::lc::fwd;
    template <const LinearForm& F, class Src, class Dst>
    void linear444(const px::Rows<Src, 1>& src, const typename Dst::Row& dst, int n);
    VRQCC_LINEAR444_KERNELS(VRQCC_LINEAR444_DECLARE)
})
