// Vector kernels of colour to gray (gray_forms.h), built for every processor
// level. A kernel converts the first n pixels of a row, n a multiple of its
// block (4 for C3 and 8 for AC4 8-bit sources, 4 for the others), chosen by
// the driver: the 8-bit kernels by the vector form, the 16-bit and 32f ones
// by the type's single form, with exactly the bytes of the form.
#pragma once

#include <cstdint>

#include "lumachroma/forward/gray_forms.h"
#include "simd/levels.h"

namespace vrqcc::lc::fwd::gray {

// The weights a kernel of sample type T takes: Q15 for 8 bits, floats for
// the others.
template <class T>
struct KernelWeightsOf {
    using Type = Weights<float>;
};
template <>
struct KernelWeightsOf<uint8_t> {
    using Type = GrayWeightsQ15;
};
template <class T>
using KernelWeights = typename KernelWeightsOf<T>::Type;

}  // namespace vrqcc::lc::fwd::gray

// Every (sample type, source channels) of the exports, once.
#define VRQCC_GRAY_KERNELS(X) \
    X(uint8_t, 3)             \
    X(uint8_t, 4)             \
    X(uint16_t, 3)            \
    X(uint16_t, 4)            \
    X(int16_t, 3)             \
    X(int16_t, 4)             \
    X(float, 3)               \
    X(float, 4)

#define VRQCC_GRAY_DECLARE(T, N) \
    template <>                  \
    void toGray<T, N>(const ColourSrc<T, N>::Row&, const GrayDst<T>::Row&, int n, const KernelWeights<T>&);

VRQCC_DECLARE_IN_EVERY_LEVEL(namespace lc::fwd::gray {
    using namespace ::vrqcc::lc::fwd::gray;
    template <class T, int N>
    void toGray(const typename ColourSrc<T, N>::Row& src, const typename GrayDst<T>::Row& dst, int n,
                const KernelWeights<T>& w);
    VRQCC_GRAY_KERNELS(VRQCC_GRAY_DECLARE)
})
