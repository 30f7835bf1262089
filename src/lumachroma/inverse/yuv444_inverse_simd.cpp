// Vector kernels of YUV 4:4:4 to RGB, at every processor level: the 4:4:4
// vector span of each listed form. Whether the rows are 16-byte aligned
// never changes the bytes, so one unaligned path serves every row.
#include "simd/layer.h"
// The layer first: the rest may include <immintrin.h> again.
#include "lumachroma/inverse/inverse_lanes.h"
#include "lumachroma/inverse/yuv444_inverse_kernels.h"

namespace vrqcc::VRQCC_LEVEL_NS::lc::inv::yuv444 {

template <const Form& F, class Src, class Dst>
void kernel444(const typename Src::Row& src, const px::Rows<Dst, 1>& dst, int n) {
    vector444<F, Src, Dst>(src, dst[0], n);
}

#define VRQCC_INV444_DEFINE(form, src, dst) \
    template void kernel444<form, src, dst>(const src::Row&, const px::Rows<dst, 1>&, int);
VRQCC_INV444_KERNELS(VRQCC_INV444_DEFINE)
#undef VRQCC_INV444_DEFINE

}  // namespace vrqcc::VRQCC_LEVEL_NS::lc::inv::yuv444
