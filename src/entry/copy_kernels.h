// Vector block movers of the copies: whole 16- and 64-byte blocks with
// ordinary or streaming (non-temporal) stores. Defined in copy_sse41.cpp only
// when VRQCC_SIMD is on; the copies use plain moves otherwise, which write the
// same bytes.
#pragma once

#include <cstdint>

namespace vrqcc::vec {

// n 64-byte blocks from s to d with aligned stores; d is 16-byte aligned. The
// loads are aligned when s is 16-byte aligned, unaligned otherwise. With
// `backwards` the last block is copied first (the bytes are the same; only
// the order of the stores differs).
void copyBlocks64(const uint8_t* s, uint8_t* d, int64_t n, bool backwards);

// n 16-byte pieces from s to d with streaming stores; d is 16-byte aligned.
// No fence: the caller fences once after its last streaming store.
void streamPieces16(const uint8_t* s, uint8_t* d, int64_t n);

// n 64-byte blocks from s to d with streaming stores; d is 16-byte aligned.
// No fence.
void streamBlocks64(const uint8_t* s, uint8_t* d, int64_t n);

// Orders every streaming store issued so far before any later store.
void storeFence();

}  // namespace vrqcc::vec
