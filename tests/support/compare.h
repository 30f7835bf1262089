// Sample comparison with a first-mismatch report.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace vrqcc::test {

// Compares width x height pixels of `channels` samples of type T. Steps are
// in bytes. On failure reports the first mismatch (x, y, channel, got, want)
// and the number of mismatching samples.
template <class T>
::testing::AssertionResult samplesEqual(const std::string& what, const void* got, ptrdiff_t gotStep,
                                        const void* want, ptrdiff_t wantStep, int width, int height,
                                        int channels) {
    long mismatches = 0;
    std::ostringstream first;
    for (int y = 0; y < height; ++y) {
        const auto* g = reinterpret_cast<const unsigned char*>(got) + y * gotStep;
        const auto* w = reinterpret_cast<const unsigned char*>(want) + y * wantStep;
        for (int i = 0; i < width * channels; ++i) {
            T a, b;
            std::memcpy(&a, g + i * sizeof(T), sizeof(T));
            std::memcpy(&b, w + i * sizeof(T), sizeof(T));
            if (std::memcmp(&a, &b, sizeof(T)) != 0) {
                if (mismatches++ == 0) {
                    first << what << ": first mismatch at x=" << i / channels << " y=" << y
                          << " channel=" << i % channels << ": got " << +a << ", want " << +b;
                }
            }
        }
    }
    if (mismatches == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << first.str() << " (" << mismatches << " samples differ)";
}

// Tightly packed bytes against tightly packed bytes.
inline ::testing::AssertionResult bytesEqual(const std::string& what, const std::vector<uint8_t>& got,
                                             const std::vector<uint8_t>& want, int width, int height,
                                             int channels) {
    if (got.size() != want.size())
        return ::testing::AssertionFailure() << what << ": size " << got.size() << " != " << want.size();
    return samplesEqual<uint8_t>(what, got.data(), static_cast<ptrdiff_t>(width) * channels, want.data(),
                                 static_cast<ptrdiff_t>(width) * channels, width, height, channels);
}

}  // namespace vrqcc::test
