// One lane of the power function's vector routines: the kernel layer's
// operations on single values, each the scalar instruction of the same
// arithmetic (addss for addps, rsqrtss for rsqrtps, ...), and the lane forms
// of pow_lanes.inc over them. They are the kernels' scalar emulation and the
// routines' one-at-a-time path, so every element takes the same operations
// wherever it lies in the array.
#pragma once

#include <xmmintrin.h>

#include <bit>
#include <cstdint>

#include "gamma/pow_kernels.h"
#include "gamma/pow_tables_data.h"

namespace vrqcc::gamma::scalar {

struct SF {
    float v;
};
struct SI {
    int32_t v;
};

template <class T>
T setf(float v);
template <>
inline SF setf<SF>(float v) {
    return {v};
}
template <class T>
T set32(int32_t v);
template <>
inline SI set32<SI>(int32_t v) {
    return {v};
}

inline SI asInt(SF a) { return {std::bit_cast<int32_t>(a.v)}; }
inline SF asFloat(SI a) { return {std::bit_cast<float>(a.v)}; }

// Integer lanes wrap around, as the vector instructions do.
inline SI add32(SI a, SI b) { return {static_cast<int32_t>(static_cast<uint32_t>(a.v) + static_cast<uint32_t>(b.v))}; }
inline SI sub32(SI a, SI b) { return {static_cast<int32_t>(static_cast<uint32_t>(a.v) - static_cast<uint32_t>(b.v))}; }
inline SI and_(SI a, SI b) { return {a.v & b.v}; }
inline SI or_(SI a, SI b) { return {a.v | b.v}; }
inline SI cmpgt32(SI a, SI b) { return {a.v > b.v ? -1 : 0}; }
template <int N>
SI srl32(SI a) {
    return {static_cast<int32_t>(static_cast<uint32_t>(a.v) >> N)};
}
template <int N>
SI sll32(SI a) {
    return {static_cast<int32_t>(static_cast<uint32_t>(a.v) << N)};
}
inline SF toFloat32(SI a) { return {static_cast<float>(a.v)}; }

inline SF add32f(SF a, SF b) { return {a.v + b.v}; }
inline SF sub32f(SF a, SF b) { return {a.v - b.v}; }
inline SF mul32f(SF a, SF b) { return {a.v * b.v}; }
inline SF div32f(SF a, SF b) { return {a.v / b.v}; }
inline SF sqrt32f(SF a) { return {_mm_cvtss_f32(_mm_sqrt_ss(_mm_set_ss(a.v)))}; }
inline SF rsqrt32f(SF a) { return {_mm_cvtss_f32(_mm_rsqrt_ss(_mm_set_ss(a.v)))}; }
inline SF cmpeq32f(SF a, SF b) { return asFloat(SI{a.v == b.v ? -1 : 0}); }
// b where the mask's sign bit is set, else a.
inline SF blendv32f(SF a, SF b, SF mask) { return asInt(mask).v < 0 ? b : a; }

// PowLogTable's (A, B, R) of row k.
inline void gatherLog(SI k, SF& a, SF& b, SF& r) {
    const float* row = tables::kPowLog[k.v];
    a = {row[0]}, b = {row[1]}, r = {row[2]};
}

#include "gamma/pow_lanes.inc"

// One element through the lane form K: the result and whether it is flagged.
template <PowLanes K>
inline float lane(float x, const PowLaneArgs& a, bool& flagged) {
    SI f{0};
    const SF r = evalLanes<K, SF, SI>(SF{x}, a, f);
    flagged = f.v != 0;
    return r.v;
}

}  // namespace vrqcc::gamma::scalar
