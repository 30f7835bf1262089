// The vector evaluation of the linear forward forms (linear_forms.h): one
// channel of a form on 16-bit lanes, from lanes that hold the samples (or the
// channel sums) times 2^LaneScale. Level code: included only by *_simd.cpp
// files, after simd/layer.h.
//
// Each term is the high half of one 16-bit product, as planTerm lays it out
// (the lane shifted, the weight scaled); the terms are added to the bias in
// wrapping lane arithmetic, which gives the sum exactly because its range
// fits the lane; then the shift (logical for a sum that is never negative,
// arithmetic otherwise), the offset and the clamp. A form whose terms or sum
// do not fit 16-bit lanes fails to compile.
#pragma once

#include "lumachroma/forward/linear_forms.h"

namespace vrqcc::VRQCC_LEVEL_NS::lc::fwd {

using namespace ::vrqcc::lc::fwd;

// Channel Ch (0 luma, 1 and 2 chroma) of form F on lanes of scale 2^LaneScale.
template <const LinearForm& F, int Ch, int LaneScale>
struct ChannelLanes {
    static constexpr LinearChannel C = Ch == 0 ? F.y : Ch == 1 ? F.c1 : F.c2;
    static_assert(C.product != Product::Exact, "a scalar form has no lanes");
    static constexpr TermPlan kPlan[3] = {planTerm(C, C.kr, LaneScale), planTerm(C, C.kg, LaneScale),
                                          planTerm(C, C.kb, LaneScale)};
    static constexpr int kWeight[3] = {C.kr, C.kg, C.kb};
    static_assert(kPlan[0].valid && kPlan[1].valid && kPlan[2].valid, "every term fits a 16-bit product");
    static constexpr SumRange kRange = linearSumRange(C);
    static_assert(kRange.lo >= -32768 && kRange.hi <= 65535 && (kRange.lo >= 0 || kRange.hi <= 32767),
                  "the sum fits a 16-bit lane");
    static_assert((kRange.hi >> C.shift) + C.offset <= 32767 && (kRange.lo >> C.shift) + C.offset >= -32768,
                  "the shifted value fits a signed lane");
    // The offset joins the bias, as offset 2^shift, where the sum still fits
    // a lane: (s >> shift) + offset = (s + offset 2^shift) >> shift exactly.
    static constexpr int64_t kFolded = int64_t{C.offset} * (int64_t{1} << C.shift);
    static constexpr bool kFold = C.offset != 0 && kRange.lo + kFolded >= -32768 && kRange.hi + kFolded <= 65535 &&
                                  (kRange.lo + kFolded >= 0 || kRange.hi + kFolded <= 32767);
    static constexpr int kBias = kFold ? static_cast<int>(C.bias + kFolded) : C.bias;
    static constexpr int kOffset = kFold ? 0 : C.offset;
    static constexpr bool kUnsignedSum = kRange.lo + (kFold ? kFolded : 0) >= 0;

    // acc +- the term of channel input I (0 R, 1 G, 2 B), from its lane x.
    template <int I, class V>
    static V term(V acc, V x) {
        constexpr TermPlan p = kPlan[I];
        if constexpr (kWeight[I] == 0) {
            return acc;
        } else {
            V X = x;
            if constexpr (p.laneShift > 0) X = sll16<p.laneShift>(x);
            if constexpr (p.laneShift < 0) X = srl16<-p.laneShift>(x);
            const V k = set16<V>(p.weight);
            V product;
            if constexpr (p.mul == LaneMul::Unsigned) {
                product = mulhi16u(X, k);
            } else if constexpr (p.mul == LaneMul::Signed) {
                product = mulhi16(X, k);
            } else {
                product = mulhrs16(X, k);
            }
            if constexpr (p.subtract) {
                return sub16(acc, product);
            } else {
                return add16(acc, product);
            }
        }
    }

    // The channel's values as 16-bit lanes, ready for a saturating pack.
    template <class V>
    static V eval(V r, V g, V b) {
        V acc = set16<V>(kBias);
        acc = term<0>(acc, r);
        acc = term<1>(acc, g);
        acc = term<2>(acc, b);
        V v;
        if constexpr (kUnsignedSum) {
            v = srl16<C.shift>(acc);
        } else {
            v = sra16<C.shift>(acc);
        }
        if constexpr (kOffset != 0) v = add16(v, set16<V>(kOffset));
        // 0..255 is the pack's own saturation; other ranges are held here.
        if constexpr (C.lo != 0) v = max16(v, set16<V>(C.lo));
        if constexpr (C.hi != 255) v = min16(v, set16<V>(C.hi));
        return v;
    }
};

}  // namespace vrqcc::VRQCC_LEVEL_NS::lc::fwd
