// Vector kernels of YUV 4:4:4 to RGB. Each converts the first n pixels of a
// row (n a multiple of the kernel's block, chosen by the driver) with exactly
// the bytes of its form. Defined only when VRQCC_SIMD is on.
#pragma once

#include "lumachroma/inverse/inverse_layouts.h"

namespace vrqcc::lc::inv::yuv444 {

// truncating Q13 YUV (9339), packed YUV to packed RGB; n a multiple of 8.
void kernelC3C3(PackedYccSrc<3> src, RgbDstC3<> dst, int n);
// rounding Q12 YUV, packed YUV to RGB with an alpha value; n a multiple of 8.
void kernelC3C4(PackedYccSrc<3> src, RgbDstC4<> dst, int n);
// halved Q13 YUV, three planes to packed RGB; n a multiple of 16.
void kernelP3C3(PlanarYccSrc src, RgbDstC3<> dst, int n);

}  // namespace vrqcc::lc::inv::yuv444
