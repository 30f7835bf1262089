// The power function's vector routines on the kernel layer: the lane forms of
// pow_lanes.inc over 4, 8 or 16 lanes, widest first, with per-lane flags.
#include "simd/layer.h"
// The layer first: the rest may include <immintrin.h> again.
#include <bit>
#include <cstring>

#include "gamma/pow_kernels.h"
#include "gamma/pow_tables_data.h"

namespace vrqcc::VRQCC_LEVEL_NS::gamma {

using ::vrqcc::gamma::PowLaneArgs;
using ::vrqcc::gamma::PowLanes;

// PowLogTable's (A, B, R) of each lane's row k (0 to 64), lane by lane.
template <int B>
inline void gatherLog(Vi<B> k, Vf<B>& a, Vf<B>& b, Vf<B>& r) {
    alignas(64) int32_t index[4 * B];
    alignas(64) float ta[4 * B], tb[4 * B], tr[4 * B];
    store(index, k);
    for (int i = 0; i < 4 * B; ++i) {
        const float* row = ::vrqcc::gamma::tables::kPowLog[index[i]];
        ta[i] = row[0], tb[i] = row[1], tr[i] = row[2];
    }
    a = load<Vf<B>>(ta), b = load<Vf<B>>(tb), r = load<Vf<B>>(tr);
}

#include "gamma/pow_lanes.inc"

template <PowLanes K>
void powLanes(const float* src, float* dst, int32_t n, const PowLaneArgs* args, uint8_t* flags) {
    constexpr bool kFlags = ::vrqcc::gamma::flagsLanes(K);
    if constexpr (kFlags) std::memset(flags, 0, static_cast<size_t>(n + 7) / 8);
    int32_t i = 0;
    forEachWidth([&]<class V>() {
        constexpr int B = V::kBlocks;
        for (; i + 4 * B <= n; i += 4 * B) {
            const Vf<B> x = load<Vf<B>>(src + i);
            Vi<B> flag;
            Vf<B> r = evalLanes<K, Vf<B>, Vi<B>>(x, *args, flag);
            if constexpr (kFlags) {
                alignas(64) int32_t lanes[4 * B];
                store(lanes, flag);
                uint64_t any = 0;
                for (int j = 0; j < 2 * B; ++j) {
                    uint64_t w;
                    std::memcpy(&w, lanes + 2 * j, 8);
                    any |= w;
                }
                if (any) {
                    // A flagged slot keeps the element for the recomputation.
                    r = blendv32f(r, x, asFloat(flag));
                    for (int j = 0; j < 4 * B; ++j)
                        if (lanes[j]) flags[(i + j) >> 3] |= static_cast<uint8_t>(1u << ((i + j) & 7));
                }
            }
            store(dst + i, r);
        }
    });
}

#define VRQCC_POW_LANES(X)                                                                                       \
    X(General)                                                                                                   \
    X(Reciprocal) X(SquareRoot) X(ReciprocalSqrt) X(ThreeHalves) X(Product2) X(Product3) X(Product4) X(Product5) \
        X(Product6) X(Product7) X(Product8) X(Product9)
#define VRQCC_INSTANTIATE(k) \
    template void powLanes<PowLanes::k>(const float*, float*, int32_t, const PowLaneArgs*, uint8_t*);
VRQCC_POW_LANES(VRQCC_INSTANTIATE)
#undef VRQCC_INSTANTIATE
#undef VRQCC_POW_LANES

}  // namespace vrqcc::VRQCC_LEVEL_NS::gamma
