// Vector block stores of the fills: a 16-byte pattern stored in whole 16- and
// 64-byte blocks with ordinary or streaming (non-temporal) stores. Defined in
// fill_sse41.cpp only when VRQCC_SIMD is on; the fills use plain moves
// otherwise, which write the same bytes. The fence is vec::storeFence
// (copy_kernels.h).
#pragma once

#include <cstdint>

namespace vrqcc::vec {

// n 64-byte blocks, each four copies of the 16-byte pattern, at d (16-byte
// aligned), with aligned or streaming stores. No fence.
void fillBlocks64(uint8_t* d, const uint8_t* pattern16, int64_t n, bool streaming);

// n 16-byte copies of the pattern at d (16-byte aligned), aligned or
// streaming stores. No fence.
void fillPieces16(uint8_t* d, const uint8_t* pattern16, int64_t n, bool streaming);

}  // namespace vrqcc::vec
