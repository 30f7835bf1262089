// libyuv's processor level for one benchmark: its default, or SSE-level code
// only (the level of this library's baseline).
#pragma once

#include <libyuv.h>

#include <memory>

#include "bench_common.h"

namespace vrqcc::bench {

// Every AVX-level flag of libyuv's CPU mask, for the SSE-level runs.
constexpr int kLibyuvAvxFlags = libyuv::kCpuHasAVX | libyuv::kCpuHasAVX2 | libyuv::kCpuHasFMA3 | libyuv::kCpuHasF16C |
                                libyuv::kCpuHasGFNI | libyuv::kCpuHasAVX512BW | libyuv::kCpuHasAVX512VL |
                                libyuv::kCpuHasAVX512VNNI | libyuv::kCpuHasAVX512VBMI | libyuv::kCpuHasAVX512VBMI2 |
                                libyuv::kCpuHasAVX512VBITALG | libyuv::kCpuHasAVX512VPOPCNTDQ;

// The level guard of registerPeer for libyuv: masks its AVX flags for an SSE
// run and clears the mask when the run ends.
inline std::shared_ptr<void> libyuvLevel(PeerLevel level) {
    libyuv::MaskCpuFlags(level == PeerLevel::Sse ? ~kLibyuvAvxFlags : -1);
    return std::shared_ptr<void>(nullptr, [](void*) { libyuv::MaskCpuFlags(-1); });
}

// A libyuv peer at its default and at SSE level.
#define LIBYUV_BENCH(exportName, label, ...)             \
    PEER_BENCH(exportName, "libyuv_" label, __VA_ARGS__, \
               {::vrqcc::bench::PeerLevel::Default, ::vrqcc::bench::PeerLevel::Sse}, ::vrqcc::bench::libyuvLevel)

}  // namespace vrqcc::bench
