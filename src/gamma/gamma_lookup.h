// Gamma correction of 8u and 16u images: every converted sample s becomes
// Table[s], through one of the four tables of entry/gamma_tables.h. The
// sample's own value is its index, so the result of a sample depends on
// nothing else: in place and out of place give the same image, and a
// destination equal to its source behaves as the in-place form.
//
// Rows are addressed by byte steps also for 16-bit samples, and a 16-bit
// row may start at an odd address: its samples are read and written through
// byte copies, which the compiler turns into plain (unaligned) moves.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "entry/conventions.h"

namespace vrqcc::gamma {

// How the converted samples of a row lie: C3 rows are 3 w samples in a run,
// AC4 rows w pixels of which samples 0, 1, 2 are converted and the fourth is
// neither read nor written, P3 images three planes of w samples a row.
enum class Packing { C3, AC4 };

template <class T>
inline T sampleAt(const uint8_t* row, ptrdiff_t i) {
    T v;
    std::memcpy(&v, row + i * static_cast<ptrdiff_t>(sizeof(T)), sizeof(T));
    return v;
}
template <class T>
inline void setSample(uint8_t* row, ptrdiff_t i, T v) {
    std::memcpy(row + i * static_cast<ptrdiff_t>(sizeof(T)), &v, sizeof(T));
}

// n samples of a run: dst[i] = table[src[i]]; src may equal dst. Eight
// bytes are read, looked up sample by sample and written as one word, the
// rest of the run a sample at a time.
template <class T>
inline void lookupRun(const T* table, const uint8_t* src, uint8_t* dst, int64_t n) {
    constexpr int kPer = 8 / sizeof(T), kBits = 8 * sizeof(T);
    constexpr uint64_t kMask = (uint64_t{1} << kBits) - 1;
    int64_t i = 0;
    for (; i + kPer <= n; i += kPer) {
        uint64_t v, r = 0;
        std::memcpy(&v, src + i * static_cast<int64_t>(sizeof(T)), 8);
        for (int k = 0; k < kPer; ++k) r |= uint64_t{table[(v >> (k * kBits)) & kMask]} << (k * kBits);
        std::memcpy(dst + i * static_cast<int64_t>(sizeof(T)), &r, 8);
    }
    for (; i < n; ++i) setSample<T>(dst, i, table[sampleAt<T>(src, i)]);
}

// w four-sample pixels: samples 0, 1, 2 through the table, the fourth left
// alone in source and destination.
template <class T>
inline void lookupAC4(const T* table, const uint8_t* src, uint8_t* dst, int w) {
    for (int64_t x = 0; x < w; ++x) {
        const int64_t i = 4 * x;
        const T a = sampleAt<T>(src, i), b = sampleAt<T>(src, i + 1), c = sampleAt<T>(src, i + 2);
        setSample<T>(dst, i, table[a]);
        setSample<T>(dst, i + 1, table[b]);
        setSample<T>(dst, i + 2, table[c]);
    }
}

// One image of a packed layout, row by row (steps at least 1, checked by
// the exports).
template <class T, Packing P>
void lookupPacked(const T* table, const uint8_t* src, int32_t srcStep, uint8_t* dst, int32_t dstStep, RoiSize roi) {
    for (int32_t y = 0; y < roi.height; ++y) {
        const uint8_t* s = rowAt(src, srcStep, y);
        uint8_t* d = rowAt(dst, dstStep, y);
        if constexpr (P == Packing::C3)
            lookupRun<T>(table, s, d, 3 * static_cast<int64_t>(roi.width));
        else
            lookupAC4<T>(table, s, d, roi.width);
    }
}

// One plane of width samples a row.
template <class T>
void lookupPlane(const T* table, const uint8_t* src, int32_t srcStep, uint8_t* dst, int32_t dstStep, RoiSize roi) {
    for (int32_t y = 0; y < roi.height; ++y)
        lookupRun<T>(table, rowAt(src, srcStep, y), rowAt(dst, dstStep, y), roi.width);
}

}  // namespace vrqcc::gamma
