// Every inverse vector form on three planes to three planes: the plainest
// kernel of each form (16 pixels a step, then one step of 8), through which
// the form's lane arithmetic is checked against its scalar emulation
// (evalForm). Defined for every vector form of inverse_forms.h, only when
// VRQCC_SIMD is on.
#pragma once

#include "lumachroma/images.h"
#include "lumachroma/inverse/inverse_forms.h"

namespace vrqcc::lc::inv {

// Columns 0..n-1 with form F; n a multiple of 8.
template <const Form& F>
void planarKernel(const YccP3Src::Row& src, const RgbP3Dst::Row& dst, int n);

}  // namespace vrqcc::lc::inv
