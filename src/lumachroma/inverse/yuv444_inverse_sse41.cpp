// SSE4.1 kernels of YUV 4:4:4 to RGB.
#include "entry/conventions.h"

#if VRQCC_SIMD

#include "lumachroma/inverse/inverse_sse41.h"
#include "lumachroma/inverse/yuv444_inverse_kernels.h"

namespace vrqcc::lc::inv::yuv444 {

void kernelC3C3(PackedYccSrc<3> src, RgbDstC3<> dst, int n) { sse::vector444<truncatingQ13Yuv9339>(src, dst, n); }

// Whether the rows are 16-byte aligned never changes the bytes, so one
// unaligned path serves every row.
void kernelC3C4(PackedYccSrc<3> src, RgbDstC4<> dst, int n) { sse::vector444<roundingQ12Yuv>(src, dst, n); }

void kernelP3C3(PlanarYccSrc src, RgbDstC3<> dst, int n) { sse::vector444<halvedQ13Yuv>(src, dst, n); }

}  // namespace vrqcc::lc::inv::yuv444

#endif  // VRQCC_SIMD
