// The images of the v210 readers and their vector kernels, built for every
// processor level. A kernel converts the first n pixels of a row, n a whole
// number of groups (six pixels) chosen by the driver, with exactly the
// results of v210_forms.h. Defined only when VRQCC_SIMD is on.
#pragma once

#include <cstddef>
#include <cstdint>

#include "pixel/views.h"
#include "pixel/walker.h"
#include "simd/levels.h"

namespace vrqcc::lc::v210 {

// A v210 image: rows of 32-bit words, `step` words apart.
struct Words {
    const uint32_t* p;
    ptrdiff_t step;
    struct Row {
        const uint32_t* p;
    };
    Row row(int32_t y) const { return {p + static_cast<ptrdiff_t>(y) * step}; }
};

// A destination of N 16-bit elements a pixel, rows `step` elements apart.
template <int N>
struct Elements16 {
    uint16_t* p;
    ptrdiff_t step;
    struct Row {
        uint16_t* p;
    };
    Row row(int32_t y) const { return {p + static_cast<ptrdiff_t>(y) * step}; }
};
using Gray16 = Elements16<1>;
using Colour16 = Elements16<3>;

}  // namespace vrqcc::lc::v210

VRQCC_DECLARE_IN_EVERY_LEVEL(namespace lc::v210 {
    using namespace ::vrqcc::lc::v210;
    // The Y field of each pixel.
    void grayKernel(const Words::Row& src, const px::Rows<Gray16, 1>& dst, int n);
    // R, G, B of each pixel, each held to 0..1023, at the element positions
    // Order gives (px::InOrder: R, G, B; px::Reversed: B, G, R).
    template <class Order>
    void colourKernel(const Words::Row& src, const px::Rows<Colour16, 1>& dst, int n);
    extern template void colourKernel<px::InOrder>(const Words::Row&, const px::Rows<Colour16, 1>&, int);
    extern template void colourKernel<px::Reversed>(const Words::Row&, const px::Rows<Colour16, 1>&, int);
})
