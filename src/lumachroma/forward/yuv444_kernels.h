// Vector kernels of RGB to YUV 4:4:4. Each converts the first n pixels of a
// row (n a multiple of the kernel's block, chosen by the driver) with exactly
// the bytes of its form in yuv444_forms.h. Defined only when VRQCC_SIMD is on.
#pragma once

#include "lumachroma/layouts.h"

namespace vrqcc::lc::yuv444 {

// Form D, packed RGB to packed YUV; n a multiple of 16.
void kernelD_C3C3(InterleavedSrc<3> src, InterleavedDst<3> dst, int n);
// Form D, packed RGB to three planes; n a multiple of 8.
void kernelD_C3P3(InterleavedSrc<3> src, PlanarDst3 dst, int n);
// Form D, three planes to three planes; n a multiple of 16.
void kernelD_P3P3(PlanarSrc3 src, PlanarDst3 dst, int n);
// Form A, RGBA to YUVA keeping the destination's fourth byte; n a multiple
// of 8. Form A is the 32-bit rounding arithmetic; the kernel computes it
// exactly, so every pixel of the row gives form A's bytes.
void kernelA_AC4AC4(InterleavedSrc<4> src, InterleavedDst<4> dst, int n);
// Form E, RGBA to four planes; n a multiple of 8.
void kernelE_AC4P4(InterleavedSrc<4> src, PlanarDst4 dst, int n);

}  // namespace vrqcc::lc::yuv444
