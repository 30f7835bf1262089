// Vector kernels of RGB to YUV 4:2:0, built for every processor level. A
// kernel converts columns 0..n-1 of one row pair (n chosen by the driver: a
// multiple of 8 for the three-byte sources, of 16 for the four-byte ones)
// with exactly the bytes of its block form in yuv420_forms.h, 16 pixels a
// step and block, then one step of 8. Defined only when VRQCC_SIMD is on,
// for the triples of the list below.
#pragma once

#include "lumachroma/forward/yuv420_forms.h"
#include "lumachroma/images.h"
#include "simd/levels.h"

// Every (form, source, destination) the exports use, once; the comments name
// the exports.
#define VRQCC_YUV420_KERNELS(X)                                         \
    X(Q14RoundedBlock, RgbC3Src, Planar420Dst)    /* RGB C3P3R, C3P3 */ \
    X(FourChannelBlock, BgrAC4Src, Planar420Dst)  /* BGR AC4P3R */      \
    X(TruncatingQ16Block, RgbP3Src, Planar420Dst) /* RGB P3R, P3 */

#define VRQCC_YUV420_DECLARE(form, src, dst) \
    extern template void kernel420<form, src, dst>(const px::Rows<src, 2>&, const dst::Row&, int);

VRQCC_DECLARE_IN_EVERY_LEVEL(namespace lc::fwd::yuv420 {
    using namespace ::vrqcc::lc;
    using namespace ::vrqcc::lc::fwd::yuv420;
    template <class Form, class Src, class Dst>
    void kernel420(const px::Rows<Src, 2>& src, const typename Dst::Row& dst, int n);
    VRQCC_YUV420_KERNELS(VRQCC_YUV420_DECLARE)
})
