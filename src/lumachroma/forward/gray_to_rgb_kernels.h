// Vector kernels of gray to RGB, built for every processor level. A kernel
// expands the first n pixels of a row, n a multiple of 4 chosen by the
// driver: each gray sample copied into R, G and B, and for a four-channel
// destination the view's alpha value into the fourth element.
#pragma once

#include <cstdint>

#include "lumachroma/images.h"
#include "simd/levels.h"

namespace vrqcc::lc::fwd::gray {

// A gray source; R, G, B destinations of three samples, or four with the
// alpha value in the fourth.
template <class T>
using GraySrc = px::Gray<const T>;
template <class T, int N>
using ExpandedDst = px::Packed<T, N, px::InOrder, N == 3 ? px::Fourth::None : px::Fourth::Alpha>;

}  // namespace vrqcc::lc::fwd::gray

// Every (sample type, destination channels) of the exports, once.
#define VRQCC_GRAY_TO_RGB_KERNELS(X) \
    X(uint8_t, 3)                    \
    X(uint8_t, 4)                    \
    X(uint16_t, 3)                   \
    X(uint16_t, 4)                   \
    X(float, 3)                      \
    X(float, 4)

#define VRQCC_GRAY_TO_RGB_DECLARE(T, N) \
    template <>                         \
    void expandGray<T, N>(const GraySrc<T>::Row&, const ExpandedDst<T, N>::Row&, int n);

VRQCC_DECLARE_IN_EVERY_LEVEL(namespace lc::fwd::gray {
    using namespace ::vrqcc::lc::fwd::gray;
    template <class T, int N>
    void expandGray(const typename GraySrc<T>::Row& src, const typename ExpandedDst<T, N>::Row& dst, int n);
    VRQCC_GRAY_TO_RGB_KERNELS(VRQCC_GRAY_TO_RGB_DECLARE)
})
