// Vector kernels of RGB to YUV 4:4:4, built for every processor level. A
// kernel converts the first n pixels of a row (n a multiple of its block,
// chosen by the driver) with exactly the bytes of its form in
// yuv444_forms.h. Defined only when VRQCC_SIMD is on, for the (form, source,
// destination) triples of the list below.
#pragma once

#include "lumachroma/forward/yuv444_forms.h"
#include "lumachroma/images.h"
#include "simd/levels.h"

namespace vrqcc::lc::fwd::yuv444 {
using Form = Triple (*)(int, int, int);
}  // namespace vrqcc::lc::fwd::yuv444

// Every (form, source, destination) the exports use, once. The rounding
// difference is the 32-bit scalar arithmetic; its kernel computes it
// exactly, so it serves as the vector span of an export whose every pixel
// takes that form. The comments give each export's vector block.
#define VRQCC_YUV444_KERNELS(X)                          \
    X(truncatingHighHalves, RgbC3Src, YccC3Dst) /* 16 */ \
    X(truncatingHighHalves, RgbC3Src, YccP3Dst) /*  8 */ \
    X(truncatingHighHalves, RgbP3Src, YccP3Dst) /* 16 */ \
    X(roundingDifference, RgbAC4Src, YccAC4Dst) /*  8 */ \
    X(halved, RgbaC4Src, YccaP4Dst)             /*  8 */

#define VRQCC_YUV444_DECLARE(form, src, dst) \
    template <>                              \
    void kernel444<form, src, dst>(const px::Rows<src, 1>&, const dst::Row&, int);

VRQCC_DECLARE_IN_EVERY_LEVEL(namespace lc::fwd::yuv444 {
    using namespace ::vrqcc::lc;
    using namespace ::vrqcc::lc::fwd::yuv444;
    template <Form F, class Src, class Dst>
    void kernel444(const px::Rows<Src, 1>& src, const typename Dst::Row& dst, int n);
    VRQCC_YUV444_KERNELS(VRQCC_YUV444_DECLARE)
})
