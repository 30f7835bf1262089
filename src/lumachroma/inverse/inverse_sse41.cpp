// The planar kernel of every inverse vector form (inverse_kernels.h).
#include "entry/conventions.h"

#if VRQCC_SIMD

#include "lumachroma/inverse/inverse_kernels.h"
#include "lumachroma/inverse/inverse_sse41.h"

namespace vrqcc::lc::inv {

// With n = 24, columns 0..15 go in one 16-pixel step and 16..23 in one 8-pixel step. An n of 12
// would still load and store columns 0..15, past the span.
template <const Form& F>
void planarKernel(const YccP3Src::Row& src, const RgbP3Dst::Row& dst, int n) {
    sse::vector444<F, YccP3Src, RgbP3Dst>(src, dst, n);
}

// The template body is defined in this .cpp, so a form used from another one needs its line here
// to link. Instantiation also checks VectorForm's static_asserts, such as Vector16 lanes.
#define VRQCC_PLANAR_KERNEL(form) template void planarKernel<form>(const YccP3Src::Row&, const RgbP3Dst::Row&, int)
VRQCC_PLANAR_KERNEL(roundingQ12Yuv);
VRQCC_PLANAR_KERNEL(roundingQ13Yuv);
VRQCC_PLANAR_KERNEL(truncatingQ13Yuv9339);
VRQCC_PLANAR_KERNEL(halvedQ13Yuv);
VRQCC_PLANAR_KERNEL(halvedQ13Yuv9339);
VRQCC_PLANAR_KERNEL(roundingQ12);
VRQCC_PLANAR_KERNEL(truncatingQ12);
VRQCC_PLANAR_KERNEL(truncatingQ12_4767);
VRQCC_PLANAR_KERNEL(biasedQ12_4769);
VRQCC_PLANAR_KERNEL(biasedQ12_4768);
VRQCC_PLANAR_KERNEL(truncatingBiasedQ12_4768);
VRQCC_PLANAR_KERNEL(q13Bt601);
VRQCC_PLANAR_KERNEL(q13Bt601NegativeG);
VRQCC_PLANAR_KERNEL(truncatingQ13_9536);
VRQCC_PLANAR_KERNEL(q13Csc709);
VRQCC_PLANAR_KERNEL(q13Csc709SubtractedG);
VRQCC_PLANAR_KERNEL(q13Hdtv709);
VRQCC_PLANAR_KERNEL(q13Hdtv709NegativeG);
#undef VRQCC_PLANAR_KERNEL

}  // namespace vrqcc::lc::inv

#endif  // VRQCC_SIMD
