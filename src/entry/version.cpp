// The library's version record.
#include "vrqcc.h"

namespace {

// The version string repeats the first four numbers, so change both together.
constexpr LibraryVersionInfo kVersion = {
    2021,
    12,
    0,
    0x9b172c15u,
    {'q', '4', '\0', '\0'},
    "vrqCC SSE4.2 (q4)",
    "2021.12.0 (r0x9b172c15)",
    "Apr 25 2024",
};

}  // namespace

// The record is static, so callers never free it.
extern "C" VRQCC_API const LibraryVersionInfo* vrqccGetLibVersion(void) { return &kVersion; }
