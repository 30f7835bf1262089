// Every inverse vector form on three planes to three planes, at every
// processor level: the plainest kernel of each form (16 pixels a step and
// block, then one step of 8), through which the form's lane arithmetic is
// checked against its scalar emulation (evalForm). Built only into the tests
// (tests/lumachroma/inverse/inverse_forms_simd.cpp), for every vector form of
// inverse_forms.h.
#pragma once

#include "lumachroma/images.h"
#include "lumachroma/inverse/inverse_forms.h"
#include "simd/levels.h"

// clang-format off
#define VRQCC_INVERSE_VECTOR_FORMS(X) \
    X(roundingQ12Yuv)                 \
    X(roundingQ13Yuv)                 \
    X(truncatingQ13Yuv9339)           \
    X(halvedQ13Yuv)                   \
    X(halvedQ13Yuv9339)               \
    X(roundingQ12)                    \
    X(truncatingQ12)                  \
    X(truncatingQ12_4767)             \
    X(biasedQ12_4769)                 \
    X(biasedQ12_4768)                 \
    X(truncatingBiasedQ12_4768)       \
    X(q13Bt601)                       \
    X(q13Bt601NegativeG)              \
    X(truncatingQ13_9536)             \
    X(q13Csc709)                      \
    X(q13Csc709SubtractedG)           \
    X(q13Hdtv709)                     \
    X(q13Hdtv709NegativeG)
// clang-format on

VRQCC_DECLARE_IN_EVERY_LEVEL(namespace lc::inv {
    using namespace ::vrqcc::lc;
    using namespace ::vrqcc::lc::inv;
    // Columns 0..n-1 with form F; n a multiple of 8.
    template <const Form& F>
    void planarKernel(const YccP3Src::Row& src, const RgbP3Dst::Row& dst, int n);
})
