// The tone mapping's 16-pixel step on the kernel layer: four groups of four
// products, truncated (cvttps2dq), packed with signed then unsigned
// saturation into 16 bytes. A wider vector converts one step a block, its
// blocks 64 source bytes apart.
#include "simd/layer.h"
// The layer first: the rest may include <immintrin.h> again.
#include "gamma/tonemap_kernels.h"

namespace vrqcc::VRQCC_LEVEL_NS::gamma {

void toneMapRun(const uint8_t* src, uint8_t* dst, int32_t n, float scale) {
    int32_t i = 0;
    forEachWidth([&]<class V>() {
        constexpr int B = V::kBlocks;
        const Vf<B> k = setf<Vf<B>>(scale);
        for (; i + 16 * B <= n; i += 16 * B) {
            const uint8_t* s = src + 4 * static_cast<ptrdiff_t>(i);
            // Block b of group g: the four floats at 16 b + 4 g.
            const V g0 = toInt32Trunc(mul32f(asFloat(loadBlocks<V>(s, 64)), k));
            const V g1 = toInt32Trunc(mul32f(asFloat(loadBlocks<V>(s + 16, 64)), k));
            const V g2 = toInt32Trunc(mul32f(asFloat(loadBlocks<V>(s + 32, 64)), k));
            const V g3 = toInt32Trunc(mul32f(asFloat(loadBlocks<V>(s + 48, 64)), k));
            store(dst + i, packus16(packs32(g0, g1), packs32(g2, g3)));
        }
    });
}

}  // namespace vrqcc::VRQCC_LEVEL_NS::gamma
