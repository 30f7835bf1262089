// Vector kernels of the 32f image statistics: the block steps of
// stats32f_lanes.h on SSE registers, with the same bits. Each takes the lanes,
// the first byte of the blocks and the number of whole blocks (chosen by the
// driver). Defined only when VRQCC_SIMD is on.
#pragma once

#include <cstddef>

#include "entry/stats32f_lanes.h"

namespace vrqcc::stats {

// maxBlocks8 on two registers (P, Q).
void maxBlocks8Sse(MaxLanes& m, const unsigned char* row, ptrdiff_t blocks);
// sumBlocks16 on four registers (A, B, C, D).
void sumBlocks16Sse(SumLanes& s, const unsigned char* row, ptrdiff_t blocks);
// sumBlocks4 on one register (A).
void sumBlocks4Sse(SumLanes& s, const unsigned char* row, ptrdiff_t blocks);
// pairBlocks8 on five registers of two doubles (e0e1, e2e3, e4e5, e6e7, o0o1).
void pairBlocks8Sse(PairLanes& s, const unsigned char* row, ptrdiff_t blocks);

}  // namespace vrqcc::stats
