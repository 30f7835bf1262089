// The planar kernel of every inverse vector form (inverse_kernels.h), at
// every processor level: built into the tests only.
#include "simd/layer.h"
// The layer first: the rest may include <immintrin.h> again.
#include "lumachroma/inverse/inverse_kernels.h"
#include "lumachroma/inverse/inverse_lanes.h"

namespace vrqcc::VRQCC_LEVEL_NS::lc::inv {

template <const Form& F>
void planarKernel(const YccP3Src::Row& src, const RgbP3Dst::Row& dst, int n) {
    vector444<F, YccP3Src, RgbP3Dst>(src, dst, n);
}

#define VRQCC_PLANAR_KERNEL(form) template void planarKernel<form>(const YccP3Src::Row&, const RgbP3Dst::Row&, int);
VRQCC_INVERSE_VECTOR_FORMS(VRQCC_PLANAR_KERNEL)
#undef VRQCC_PLANAR_KERNEL

}  // namespace vrqcc::VRQCC_LEVEL_NS::lc::inv
