// Vector kernels of the two-stage RGB to YUV 4:4:4 forms, built for every
// processor level. A kernel converts the first n pixels of a row (n a
// multiple of its block, chosen by the driver) with exactly the bytes of its
// form in yuv444_forms.h. Defined only when VRQCC_SIMD is on, for the (form, source,
// destination) triples of the list below.
#pragma once

#include "lumachroma/forward/yuv444_forms.h"
#include "lumachroma/images.h"
#include "simd/levels.h"

namespace vrqcc::lc::fwd::yuv444 {
using Form = Triple (*)(int, int, int);
}  // namespace vrqcc::lc::fwd::yuv444

// The kernels of the two-stage forms (the luma first, the chroma from the
// differences B - Y and R - Y), each its own arithmetic; the linear forms'
// kernel is linear444 (linear444_kernels.h). The rounding difference is the
// 32-bit scalar arithmetic; its kernel computes it exactly, so it serves as
// the vector span of an export whose every pixel takes that form. The
// comments give each export's vector block.
#define VRQCC_YUV444_KERNELS(X)                         \
    X(roundingDifference, RgbAC4Src, YccAC4Dst) /* 8 */ \
    X(halved, RgbaC4Src, YccaP4Dst)             /* 8 */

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
