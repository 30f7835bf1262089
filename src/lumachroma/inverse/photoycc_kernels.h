// Vector kernels of RGB to PhotoYCC and back, built for every processor
// level. A kernel converts the first n pixels of a row (n a multiple of its
// block, chosen by the driver: 8 for 8u three-channel pixels, 4 otherwise)
// with exactly the results of its vector form in photoycc_forms.h: the 8-bit
// vector forms, the 16u and 16s rounding forms forward, the 16u rounding
// form and the 16s form back, and the 32f forms. Defined only when
// VRQCC_SIMD is on, for every sample type and channel count below.
#pragma once

#include <cstdint>

#include "pixel/views.h"
#include "pixel/walker.h"
#include "simd/levels.h"

namespace vrqcc::lc::ycc {

// RGB and PhotoYCC images: three samples a pixel, or four of which the fourth
// takes no part (AC4: never read in a source, never changed in a
// destination).
template <class T, int N>
using Src = px::Packed<const T, N>;
template <class T, int N>
using Dst = px::Packed<T, N>;

}  // namespace vrqcc::lc::ycc

// Every (sample type, channels) of the exports, once.
#define VRQCC_PHOTOYCC_KERNELS(X) \
    X(uint8_t, 3)                 \
    X(uint8_t, 4)                 \
    X(uint16_t, 3)                \
    X(uint16_t, 4)                \
    X(int16_t, 3)                 \
    X(int16_t, 4)                 \
    X(float, 3)                   \
    X(float, 4)

#define VRQCC_PHOTOYCC_DECLARE(T, N)                                                             \
    extern template void toYcc<T, N>(const px::Rows<Src<T, N>, 1>&, const Dst<T, N>::Row&, int); \
    extern template void fromYcc<T, N>(const Src<T, N>::Row&, const px::Rows<Dst<T, N>, 1>&, int);

VRQCC_DECLARE_IN_EVERY_LEVEL(namespace lc::ycc {
    using namespace ::vrqcc::lc::ycc;
    // RGB to PhotoYCC on columns 0..n-1 of a row.
    template <class T, int N>
    void toYcc(const px::Rows<Src<T, N>, 1>& src, const typename Dst<T, N>::Row& dst, int n);
    // PhotoYCC to RGB on columns 0..n-1 of a row.
    template <class T, int N>
    void fromYcc(const typename Src<T, N>::Row& src, const px::Rows<Dst<T, N>, 1>& dst, int n);
    VRQCC_PHOTOYCC_KERNELS(VRQCC_PHOTOYCC_DECLARE)
})
