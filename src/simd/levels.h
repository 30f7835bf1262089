// The processor levels the vector kernels are built for, and the namespaces
// their builds live in.
//
// Every src/**/*_simd.cpp is compiled once per level, with that level's
// instruction flags and with VRQCC_LEVEL (1, 2, 3) and VRQCC_LEVEL_NS
// (sse41, avx2, avx512) defined; all of its code, the kernel layer included,
// lives in namespace vrqcc::VRQCC_LEVEL_NS. An inline function or template
// instantiated by a kernel is then a distinct symbol per level, so the
// linker can never hand a baseline caller a copy built with wider
// instructions.
//
// This header holds only a type and macros: a *_simd.cpp may include it (to
// declare its kernels) without emitting anything outside its own namespace.
#pragma once

namespace vrqcc::simd {

// The order is the order of width: a higher level can run everything a
// lower one can.
enum class Level : int {
    Sse41 = 1,   // SSE4.1 kernels on 128-bit vectors, in the SSE4.2 baseline build
    Avx2 = 2,    // AVX2: 128- and 256-bit vectors
    Avx512 = 3,  // AVX-512 F, BW, VL and DQ: 128-, 256- and 512-bit vectors
};

}  // namespace vrqcc::simd

// Declares the same entities in the three level namespaces, at namespace
// scope outside any namespace:
//   VRQCC_DECLARE_IN_EVERY_LEVEL(void kernel(const uint8_t* src, uint8_t* dst, int n);)
//   VRQCC_DECLARE_IN_EVERY_LEVEL(template <class Src, class Dst> void kernel(Src, Dst, int);)
// Each *_simd.cpp defines them (or explicitly instantiates the templates)
// inside namespace vrqcc::VRQCC_LEVEL_NS, and a driver picks one per call
// with VRQCC_DISPATCH (simd/dispatch.h).
#define VRQCC_DECLARE_IN_EVERY_LEVEL(...) \
    namespace vrqcc::sse41 {              \
    __VA_ARGS__                           \
    }                                     \
    namespace vrqcc::avx2 {               \
    __VA_ARGS__                           \
    }                                     \
    namespace vrqcc::avx512 {             \
    __VA_ARGS__                           \
    }
