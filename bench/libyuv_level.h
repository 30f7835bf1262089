// libyuv's processor level for one benchmark: its default, or SSE-level code
// only (the level this library is built for).
#pragma once

#include <libyuv.h>

namespace vrqcc::bench {

// Every AVX-level flag of libyuv's CPU mask, for the SSE-level runs.
constexpr int kLibyuvAvxFlags = libyuv::kCpuHasAVX | libyuv::kCpuHasAVX2 | libyuv::kCpuHasFMA3 | libyuv::kCpuHasF16C |
                                libyuv::kCpuHasGFNI | libyuv::kCpuHasAVX512BW | libyuv::kCpuHasAVX512VL |
                                libyuv::kCpuHasAVX512VNNI | libyuv::kCpuHasAVX512VBMI | libyuv::kCpuHasAVX512VBMI2 |
                                libyuv::kCpuHasAVX512VBITALG | libyuv::kCpuHasAVX512VPOPCNTDQ;

struct LibyuvLevel {
    explicit LibyuvLevel(bool sse) { libyuv::MaskCpuFlags(sse ? ~kLibyuvAvxFlags : -1); }
    ~LibyuvLevel() { libyuv::MaskCpuFlags(-1); }
};

}  // namespace vrqcc::bench
