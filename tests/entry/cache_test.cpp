// The cache descriptor table, the probe over chosen identification
// registers, the operating system's cache size and the test override.
#include <cpuid.h>

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "entry/cache.h"

namespace {

using namespace vrqcc;

constexpr uint32_t KiB = 1024, MiB = 1024 * 1024;

// Leaf 0 registers naming a vendor: EBX, EDX, ECX hold its 12 bytes.
CpuidRegisters vendorLeaf(const char (&name)[13]) {
    auto word = [&](int at) {
        return static_cast<uint32_t>(static_cast<uint8_t>(name[at])) |
               static_cast<uint32_t>(static_cast<uint8_t>(name[at + 1])) << 8 |
               static_cast<uint32_t>(static_cast<uint8_t>(name[at + 2])) << 16 |
               static_cast<uint32_t>(static_cast<uint8_t>(name[at + 3])) << 24;
    };
    return {4, word(0), word(8), word(4)};
}

TEST(CacheDescriptorTable, ListsEachDescriptorOnceByDecreasingSize) {
    ASSERT_EQ(CacheDescriptorTable.size(), 44u);
    EXPECT_EQ(CacheDescriptorTable.back().descriptor, 0);
    std::set<int> seen;
    for (int i = 0; i < kCacheDescriptorCount; ++i) {
        const CacheDescriptor& e = CacheDescriptorTable[i];
        EXPECT_NE(e.descriptor, 0) << "entry " << i;
        EXPECT_TRUE(seen.insert(e.descriptor).second) << "descriptor " << +e.descriptor << " twice";
        if (i > 0) {
            EXPECT_LE(cacheSizeFromCode(e.sizeCode), cacheSizeFromCode(CacheDescriptorTable[i - 1].sizeCode))
                << "entry " << i;
        }
    }
    struct Fact {
        uint8_t code;
        uint32_t bytes;
    };
    const Fact sizes[] = {{0xC3, 24 * MiB}, {0x93, 18 * MiB}, {0x16, 16 * MiB}, {0x34, 12 * MiB},
                          {0x15, 8 * MiB},  {0x33, 6 * MiB},  {0x14, 4 * MiB},  {0x32, 3 * MiB},
                          {0x13, 2 * MiB},  {0x12, 1 * MiB},  {0x11, 512 * KiB}};
    for (const Fact& f : sizes) EXPECT_EQ(cacheSizeFromCode(f.code), f.bytes) << "code " << +f.code;
}

// The probe over chosen registers: which leaves it executes and what it finds.
TEST(CacheProbe, FindsTheLargestRecognisedCache) {
    const CpuidRegisters ours = vendorLeaf("GenuineTamsu");
    const CpuidRegisters other = vendorLeaf("GenuineOther");
    struct Case {
        const char* what;
        CpuidRegisters leaf0, leaf2;
        uint32_t want;
    };
    const Case cases[] = {
        {"0x49 (4 MiB) and 0x4D (16 MiB)", ours, {0x00004901, 0, 0x4D000000, 0}, 16 * MiB},
        {"0x4D before 0x49 in the registers", ours, {0x004D0001, 0x49, 0, 0}, 16 * MiB},
        {"0x0D (not in the table) and 0x7D", ours, {0x0D7D0001, 0, 0, 0}, 2 * MiB},
        {"0xFF only", ours, {0x0000FF01, 0, 0, 0}, CacheSizeUnknown},
        {"only zero bytes", ours, {0x00000001, 0, 0, 0}, CacheSizeUnknown},
        {"smallest entry 0x43", ours, {0x00000001, 0, 0, 0x43}, 512 * KiB},
        {"largest entry 0xEC among others", ours, {0x43440001, 0x4D, 0xEC, 0x80}, 24 * MiB},
        {"another vendor, whatever its descriptors", other, {0x00004D01, 0, 0, 0}, CacheSizeUnknown},
        {"two rounds of leaf 2", ours, {0x00004D02, 0, 0, 0}, CacheSizeUnknown},
        {"no round of leaf 2", ours, {0x00004D00, 0, 0, 0}, CacheSizeUnknown},
        {"bit 31 of EBX drops its 0x4D", ours, {0x00004901, 0x8000004D, 0, 0}, 4 * MiB},
        {"bit 31 of EDX drops its 0xEC", ours, {0x00000001, 0, 0x7D, 0x800000EC}, 2 * MiB},
        {"bit 31 of EAX drops bytes 1 to 3", ours, {0x804D0001, 0, 0x43, 0}, 512 * KiB},
        {"every register with bit 31", ours, {0x804D0001, 0x80000049, 0x800000EC, 0x80000043}, CacheSizeUnknown},
    };
    for (const Case& c : cases) {
        std::string leaves;
        const uint32_t got = probeLargestCacheSizeWith([&](uint32_t leaf) {
            leaves += std::to_string(leaf);
            return leaf == 0 ? c.leaf0 : leaf == 2 ? c.leaf2 : CpuidRegisters{};
        });
        EXPECT_EQ(got, c.want) << c.what;
        // Leaf 0 always, leaf 2 once and only for the one vendor.
        EXPECT_EQ(leaves, hasCacheDescriptorVendor(c.leaf0) ? "02" : "0") << c.what;
    }
}

TEST(CacheProbe, OnThisProcessorAnswersByItsVendor) {
    CpuidRegisters leaf0{};
    __cpuid(0, leaf0.eax, leaf0.ebx, leaf0.ecx, leaf0.edx);
    const uint32_t got = ProbeLargestCacheSize();
    if (!hasCacheDescriptorVendor(leaf0)) {
        EXPECT_EQ(got, CacheSizeUnknown);
    } else if (got != CacheSizeUnknown) {
        bool listed = false;
        for (const CacheDescriptor& e : CacheDescriptorTable) listed |= cacheSizeFromCode(e.sizeCode) == got;
        EXPECT_TRUE(listed) << got;
    }
}

TEST(CacheSizeQuery, ReportsASizeOrUnavailable) {
    EXPECT_EQ(vrqGetMaxCacheSizeB(nullptr), NullPointer);
    int32_t size = -12345;
    const StatusCode st = vrqGetMaxCacheSizeB(&size);
    if (st == Success) {
        EXPECT_GE(size, 4096);
    } else {
        EXPECT_EQ(st, CacheSizeUnavailable);
        EXPECT_EQ(size, -12345);
    }
}

// The query answers from sysconf when the C library knows a cache, else
// from sysfs; each source knows no cache (0) or a plausible size.
TEST(CacheSizeQuery, TakesTheCLibrarysSizeElseSysfs) {
    const int64_t fromSysconf = largestCacheFromSysconf(), fromSysfs = largestCacheFromSysfs();
    for (int64_t size : {fromSysconf, fromSysfs}) EXPECT_TRUE(size == 0 || size >= 4096) << size;
    const int64_t want = fromSysconf > 0 ? fromSysconf : fromSysfs;
    int32_t size = 0;
    if (want > 0) {
        ASSERT_EQ(vrqGetMaxCacheSizeB(&size), Success);
        EXPECT_EQ(size, want > INT32_MAX ? INT32_MAX : want);
    } else {
        EXPECT_EQ(vrqGetMaxCacheSizeB(&size), CacheSizeUnavailable);
    }
}

TEST(CacheSizeQuery, ReadsSysfsSizeTexts) {
    struct Case {
        const char* text;
        int64_t want;
    };
    const Case cases[] = {
        {"48K\n", 48 * 1024}, {"32768K\n", 32768 * 1024}, {"1024K", 1 << 20}, {"2M\n", 2 << 20},
        {"1G", 1 << 30},     {"512\n", 512},               {"0K", 0},         {"", -1},
        {"K", -1},           {"\n", -1},                   {"12X", -1},       {"12K\n\n", -1},
        {"-5K", -1},         {"99999999999999999K", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseCacheSizeText(c.text, static_cast<int>(std::char_traits<char>::length(c.text))), c.want)
            << '"' << c.text << '"';
}

TEST(CacheSizeOverride, ReplacesBothSourcesWhileItLives) {
    int32_t size = 0;
    {
        ScopedCacheSizeOverride o(3 * MiB + 5);
        EXPECT_EQ(ProbeLargestCacheSize(), 3 * MiB + 5);
        ASSERT_EQ(vrqGetMaxCacheSizeB(&size), Success);
        EXPECT_EQ(size, static_cast<int32_t>(3 * MiB + 5));
        EXPECT_EQ(o.queries(), 2);
        {
            ScopedCacheSizeOverride unknown(-1);
            EXPECT_EQ(ProbeLargestCacheSize(), CacheSizeUnknown);
            size = -7;
            EXPECT_EQ(vrqGetMaxCacheSizeB(&size), CacheSizeUnavailable);
            EXPECT_EQ(size, -7);
            EXPECT_EQ(unknown.queries(), 2);
        }
        EXPECT_EQ(ProbeLargestCacheSize(), 3 * MiB + 5);  // the outer override again
        EXPECT_EQ(o.queries(), 5);
    }
    {
        ScopedCacheSizeOverride huge(int64_t{1} << 40);
        EXPECT_EQ(ProbeLargestCacheSize(), CacheSizeUnknown - 1);  // held below the unknown marker
        ASSERT_EQ(vrqGetMaxCacheSizeB(&size), Success);
        EXPECT_EQ(size, INT32_MAX);
    }
    CpuidRegisters leaf0{};
    __cpuid(0, leaf0.eax, leaf0.ebx, leaf0.ecx, leaf0.edx);
    if (!hasCacheDescriptorVendor(leaf0)) {
        EXPECT_EQ(ProbeLargestCacheSize(), CacheSizeUnknown);  // no override left
    }
}

}  // namespace
