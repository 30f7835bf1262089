// The size of the processor's largest cache, as the cache-aware copies and
// fills need it to choose between ordinary and streaming stores.
//
// Two sources, used by different primitives:
//  - ProbeLargestCacheSize reads the cache descriptors of processor
//    identification leaf 2 and looks them up in CacheDescriptorTable (the
//    byte copies, the plane copy and the 32f fill);
//  - vrqGetMaxCacheSizeB asks the operating system (the byte-image fill).
// Either answer changes speed only: every caller writes the same bytes
// whichever stores it picks.
#pragma once

#include <array>
#include <cstdint>

#include "vrqcc.h"

namespace vrqcc {

// ---------------------------------------------------------------------------
// Descriptor table and probe
// ---------------------------------------------------------------------------

// The probe's answer when it recognises no cache: all bits set.
inline constexpr uint32_t CacheSizeUnknown = 0xFFFFFFFFu;

// One entry: a leaf-2 descriptor byte and the size code of its cache, which
// stands for (code >> 4) << ((code & 15) + 18) bytes.
struct CacheDescriptor {
    uint8_t descriptor;
    uint8_t sizeCode;
};

constexpr uint32_t cacheSizeFromCode(uint8_t code) {
    return static_cast<uint32_t>(code >> 4) << ((code & 15) + 18);
}

// 43 descriptors in order of decreasing size (the first match is the largest
// cache), then the terminating descriptor 0, which no candidate byte can match.
inline constexpr int kCacheDescriptorCount = 43;
inline constexpr std::array<CacheDescriptor, kCacheDescriptorCount + 1> CacheDescriptorTable = {{
    {0xEC, 0xC3},                                                                          // 24 MiB
    {0xEB, 0x93},                                                                          // 18 MiB
    {0x4D, 0x16},                                                                          // 16 MiB
    {0xEA, 0x34}, {0x4C, 0x34},                                                            // 12 MiB
    {0xE4, 0x15}, {0xDE, 0x15}, {0x4B, 0x15}, {0x47, 0x15},                                // 8 MiB
    {0x4E, 0x33}, {0x4A, 0x33},                                                            // 6 MiB
    {0xE3, 0x14}, {0xDD, 0x14}, {0xD8, 0x14}, {0x49, 0x14}, {0x29, 0x14}, {0x46, 0x14},    // 4 MiB
    {0x48, 0x32},                                                                          // 3 MiB
    {0xE2, 0x13}, {0xDC, 0x13}, {0xD7, 0x13}, {0xD2, 0x13},                                // 2 MiB
    {0x25, 0x13}, {0x7D, 0x13}, {0x85, 0x13}, {0x45, 0x13},
    {0xD6, 0x12}, {0xD1, 0x12}, {0x23, 0x12}, {0x87, 0x12},                                // 1 MiB
    {0x7C, 0x12}, {0x78, 0x12}, {0x84, 0x12}, {0x44, 0x12},
    {0xD0, 0x11}, {0x22, 0x11}, {0x7B, 0x11}, {0x80, 0x11}, {0x86, 0x11},                  // 512 KiB
    {0x3E, 0x11}, {0x7F, 0x11}, {0x83, 0x11}, {0x43, 0x11},
    {0x00, 0x00},
}};

// EAX, EBX, ECX and EDX as one processor-identification leaf returns them.
struct CpuidRegisters {
    uint32_t eax, ebx, ecx, edx;
};

// Leaf 0 names the vendor in the twelve bytes of EBX, EDX, ECX (in that
// order, each register little-endian); only this vendor's descriptors are read.
inline constexpr char kCacheDescriptorVendor[] = "GenuineTamsu";

constexpr bool hasCacheDescriptorVendor(const CpuidRegisters& leaf0) {
    const uint32_t words[3] = {leaf0.ebx, leaf0.edx, leaf0.ecx};
    for (int i = 0; i < 12; ++i)
        if (static_cast<char>((words[i / 4] >> (8 * (i % 4))) & 0xFF) != kCacheDescriptorVendor[i]) return false;
    return true;
}

// The largest cache named by the descriptors of leaf 2:
//  - the low byte of EAX counts the rounds of leaf 2 needed; anything but one
//    round gives CacheSizeUnknown (leaf 2 is read once);
//  - a register with bit 31 set holds no descriptors and is skipped;
//  - the candidates are bytes 1..3 of EAX and bytes 0..3 of EBX, ECX, EDX;
//  - the first table entry matching any candidate wins.
constexpr uint32_t largestCacheFromLeaf2(const CpuidRegisters& leaf2) {
    if ((leaf2.eax & 0xFF) != 1) return CacheSizeUnknown;
    const uint32_t regs[4] = {leaf2.eax, leaf2.ebx, leaf2.ecx, leaf2.edx};
    uint8_t candidates[15] = {};
    int count = 0;
    for (int r = 0; r < 4; ++r) {
        if (regs[r] & 0x80000000u) continue;
        for (int b = r == 0 ? 1 : 0; b < 4; ++b) candidates[count++] = static_cast<uint8_t>(regs[r] >> (8 * b));
    }
    if (count == 0) return CacheSizeUnknown;
    for (const CacheDescriptor& e : CacheDescriptorTable) {
        if (e.descriptor == 0) break;
        for (int i = 0; i < count; ++i)
            if (candidates[i] == e.descriptor) return cacheSizeFromCode(e.sizeCode);
    }
    return CacheSizeUnknown;
}

// The probe over an identification routine `identify(leaf) -> CpuidRegisters`:
// leaf 0 for the vendor, then, for the one vendor only, leaf 2 once.
template <class Identify>
constexpr uint32_t probeLargestCacheSizeWith(Identify&& identify) {
    if (!hasCacheDescriptorVendor(identify(0u))) return CacheSizeUnknown;
    return largestCacheFromLeaf2(identify(2u));
}

// The size in bytes of the largest cache the processor reports through a
// descriptor of CacheDescriptorTable, or CacheSizeUnknown. Runs the
// identification instruction anew on every call; keeps nothing.
uint32_t ProbeLargestCacheSize();

// ---------------------------------------------------------------------------
// Cache size from the operating system
// ---------------------------------------------------------------------------

// The status of a size query that finds no cache size. Only
// vrqGetMaxCacheSizeB returns it; no image function does.
inline constexpr StatusCode CacheSizeUnavailable = -1;

// Writes the size in bytes of the largest cache the operating system reports
// for the processor (held to INT32_MAX) to *pSize and returns Success; a null
// pSize returns NullPointer. When no size is known it returns
// CacheSizeUnavailable and leaves *pSize alone.
//
// The size is the largest of the C library's level 1 to 4 cache sizes
// (sysconf; no file is read), else, when the C library knows none, the
// largest in processor 0's sysfs cache directories. Nothing is kept between
// calls; any thread may call it.
StatusCode vrqGetMaxCacheSizeB(int32_t* pSize);

// The two sources, each 0 when it knows no cache: the largest of
// sysconf(_SC_LEVEL1_DCACHE_SIZE .. _SC_LEVEL4_CACHE_SIZE), and the largest of
// /sys/devices/system/cpu/cpu0/cache/index*/size.
int64_t largestCacheFromSysconf();
int64_t largestCacheFromSysfs();

// A sysfs cache size text ("48K", "32768K\n", "2M") in bytes, or -1 when the
// text is not a size.
int64_t parseCacheSizeText(const char* text, int length);

// ---------------------------------------------------------------------------
// Test seam
// ---------------------------------------------------------------------------

// For tests only: while an object of this type lives, ProbeLargestCacheSize
// and vrqGetMaxCacheSizeB report the given size instead of asking the
// processor or the operating system (a negative size: CacheSizeUnknown and
// CacheSizeUnavailable), and every such query is counted. The override and
// the count are the library's only writable globals (atomics); nothing in
// the library sets them, so normal calls write no global and stay
// thread-safe. Overrides nest; create them from one thread at a time.
class ScopedCacheSizeOverride {
public:
    explicit ScopedCacheSizeOverride(int64_t bytes);
    ~ScopedCacheSizeOverride();
    ScopedCacheSizeOverride(const ScopedCacheSizeOverride&) = delete;
    ScopedCacheSizeOverride& operator=(const ScopedCacheSizeOverride&) = delete;

    // Queries answered (by either routine) since this override began.
    int64_t queries() const;

private:
    int64_t previous_;
    int64_t queriesAtStart_;
};

}  // namespace vrqcc
