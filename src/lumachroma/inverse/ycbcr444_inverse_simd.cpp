// Vector kernels of YCbCr 4:4:4 to RGB and BGR, at every processor level:
// the 4:4:4 vector span of each listed form, and a last step of 4 pixels
// where the destination is three planes. Whether the rows are 16-byte
// aligned never changes the bytes, so one unaligned path serves every row.
#include "simd/layer.h"
// The layer first: the rest may include <immintrin.h> again.
#include <type_traits>

#include "lumachroma/inverse/inverse_lanes.h"
#include "lumachroma/inverse/ycbcr444_inverse_kernels.h"

namespace vrqcc::VRQCC_LEVEL_NS::lc::inv::ycbcr444 {

template <const Form& F, class Src, class Dst>
void kernel444(const typename Src::Row& src, const px::Rows<Dst, 1>& dst, int n) {
    const int n8 = n & ~7;
    vector444<F, Src, Dst>(src, dst[0], n8);
    if constexpr (std::is_same_v<Src, YccP3Src> && std::is_same_v<Dst, RgbP3Dst>) {
        if (n8 < n) storePlanes4(dst[0], n8, VectorForm<F, V128>::eval(loadPlanes4(src, n8)));
    }
}

#define VRQCC_INV_YCBCR444_DEFINE(form, src, dst) \
    template void kernel444<form, src, dst>(const src::Row&, const px::Rows<dst, 1>&, int);
VRQCC_INV_YCBCR444_KERNELS(VRQCC_INV_YCBCR444_DEFINE)
#undef VRQCC_INV_YCBCR444_DEFINE

}  // namespace vrqcc::VRQCC_LEVEL_NS::lc::inv::ycbcr444
