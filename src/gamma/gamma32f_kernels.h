// The single-precision steps of the 32f gamma correction's C3 and planar
// rows, four samples a block, at every processor level (the forms are
// Curve<D, Precision::Single> of gamma32f_forms.h).
#pragma once

#include <cstdint>

#include "gamma/gamma32f_forms.h"
#include "simd/levels.h"

// n samples (a multiple of 4) of a destination row holding d = s - low, at
// any address: the power inputs into buf, and the branch results from the
// powers in buf back into the row.
VRQCC_DECLARE_IN_EVERY_LEVEL(namespace gamma {
    template <::vrqcc::gamma::Direction D>
    void gammaInputs(const uint8_t* row, float* buf, int32_t n, float r);
    template <::vrqcc::gamma::Direction D>
    void gammaResults(uint8_t * row, const float* buf, int32_t n, float r, float w);
})
