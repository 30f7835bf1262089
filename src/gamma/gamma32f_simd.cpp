// The single-precision row steps of the 32f gamma correction on the kernel
// layer: the same operations, in the same order, as Curve<D, Single>; both
// branches computed and one selected per lane by the comparison (false for a
// NaN position, which takes the power branch).
#include "simd/layer.h"
// The layer first: the rest may include <immintrin.h> again.
#include "gamma/gamma32f_kernels.h"

namespace vrqcc::VRQCC_LEVEL_NS::gamma {

using ::vrqcc::gamma::Direction;
namespace k = ::vrqcc::gamma;

template <Direction D>
void gammaInputs(const uint8_t* row, float* buf, int32_t n, float r) {
    int32_t i = 0;
    forEachWidth([&]<class V>() {
        using F = Vf<V::kBlocks>;
        const F vr = setf<F>(r);
        for (; i + 4 * V::kBlocks <= n; i += 4 * V::kBlocks) {
            const F y = mul32f(load<F>(row + 4 * static_cast<ptrdiff_t>(i)), vr);
            if constexpr (D == Direction::Forward)
                store(buf + i, y);
            else
                store(buf + i, mul32f(add32f(y, setf<F>(k::kOffset)), setf<F>(k::kInvGain)));
        }
    });
}

template <Direction D>
void gammaResults(uint8_t* row, const float* buf, int32_t n, float r, float w) {
    int32_t i = 0;
    forEachWidth([&]<class V>() {
        using F = Vf<V::kBlocks>;
        const F vr = setf<F>(r), vw = setf<F>(w);
        for (; i + 4 * V::kBlocks <= n; i += 4 * V::kBlocks) {
            uint8_t* p = row + 4 * static_cast<ptrdiff_t>(i);
            const F d = load<F>(p);
            const F pw = load<F>(buf + i);
            F linear, power, threshold;
            if constexpr (D == Direction::Forward) {
                linear = mul32f(setf<F>(k::kSlope), d);
                power = mul32f(sub32f(mul32f(pw, setf<F>(k::kGain)), setf<F>(k::kOffset)), vw);
                threshold = setf<F>(k::kFwdThreshold);
            } else {
                linear = mul32f(d, setf<F>(k::kInvSlope));
                power = mul32f(pw, vw);
                threshold = setf<F>(k::kInvThreshold);
            }
            store(p, blendv32f(power, linear, cmplt32f(mul32f(d, vr), threshold)));
        }
    });
}

template void gammaInputs<Direction::Forward>(const uint8_t*, float*, int32_t, float);
template void gammaInputs<Direction::Inverse>(const uint8_t*, float*, int32_t, float);
template void gammaResults<Direction::Forward>(uint8_t*, const float*, int32_t, float, float);
template void gammaResults<Direction::Inverse>(uint8_t*, const float*, int32_t, float, float);

}  // namespace vrqcc::VRQCC_LEVEL_NS::gamma
