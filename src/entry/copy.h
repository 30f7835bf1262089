// The library's own copies: a byte copy with cache-aware streaming stores and
// the checked primitives over it, a strided block copy, a plane copy and a
// row copy whose caller decides about streaming stores.
//
// Every copy writes exactly the bytes of the source range into the
// destination range and nothing else, whichever path it takes; the paths
// differ in speed only. Source and destination ranges must not overlap
// (a range copied onto itself, src == dst, is left unchanged). Byte counts
// inside the copies are 64-bit, so no length, product of width and height or
// float count can wrap.
#pragma once

#include <cstdint>

#include "vrqcc.h"

namespace vrqcc {

// ---------------------------------------------------------------------------
// Checked primitives: NullPointer for a null pointer, then BadSize for a
// count below 1, before anything is written; else Success.
// ---------------------------------------------------------------------------

// length bytes.
StatusCode CopyBytes8u(const uint8_t* src, uint8_t* dst, int32_t length);
// n floats, bit patterns unchanged (negative zeros, NaN payloads).
StatusCode Copy32f(const float* src, float* dst, int32_t n);
// n floats, in pieces of 0x1ffffff8 floats while more than 0x1fffffff remain.
StatusCode CopyLarge32f(const float* src, float* dst, int32_t n);
// height rows of widthBytes bytes, srcStep and dstStep bytes apart (any
// sign); rows longer than 2^30 bytes go in pieces of 2^30 bytes.
StatusCode CopyBlock8u(const uint8_t* src, int32_t srcStep, uint8_t* dst, int32_t dstStep, int32_t widthBytes,
                       int32_t height);
// height rows of width bytes, srcStep and dstStep bytes apart.
StatusCode CopyPlane8u(const uint8_t* src, int32_t srcStep, uint8_t* dst, int32_t dstStep, int32_t width,
                       int32_t height);

// ---------------------------------------------------------------------------
// Kernels: no checks; the caller passes valid pointers and counts.
// ---------------------------------------------------------------------------

// Copies length bytes (length >= 0) and returns dst. Streams its stores when
// the copy is at least 1 MiB and at least half the largest cache.
void* CopyBytesKernel(const void* src, void* dst, int64_t length);

// Copies height rows of width bytes. Streams its stores when width x height
// passes INT32_MAX, or when it exceeds 128 KiB and half the largest cache
// with rows of at least 64 bytes.
void CopyPlaneKernel8u(const uint8_t* src, int32_t srcStep, uint8_t* dst, int32_t dstStep, int32_t width,
                       int32_t height);

// Copies length bytes (length <= 0 copies nothing). A non-zero nonTemporal
// asks for streaming stores, which are used unless the source starts 16 to
// 320 bytes below the destination modulo 64 KiB.
void CopyRow8u(const uint8_t* src, uint8_t* dst, int32_t length, int32_t nonTemporal);

// ---------------------------------------------------------------------------
// The piece loops of CopyLarge32f and CopyBlock8u with their limits as
// arguments, so that tests can run them with small limits.
// ---------------------------------------------------------------------------

// While more than `limit` floats remain, copies `piece` of them and advances;
// then copies the rest. CopyLarge32f: limit 0x1fffffff, piece 0x1ffffff8.
void copyFloatsInPieces(const float* src, float* dst, int64_t n, int64_t limit, int64_t piece);
// Copies length bytes in pieces of at most `piece` bytes with CopyBytes8u and
// returns the first status that is not Success (there is none once the
// caller's checks have passed). CopyBlock8u: piece 2^30.
StatusCode copyBytesInPieces(const uint8_t* src, uint8_t* dst, int32_t length, int32_t piece);

}  // namespace vrqcc
