// The cache probe, the operating system's cache size and the test override.
#include "entry/cache.h"

#include <cpuid.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <climits>

namespace vrqcc {
namespace {

// The test override: kNoOverride in normal operation, when the library only
// ever reads it.
constexpr int64_t kNoOverride = INT64_MIN;
// Negative means the size is unknown, zero or more is a size in bytes. The scope constructor folds
// negatives to -1, so a stored override can never equal kNoOverride.
constinit std::atomic<int64_t> gOverride{kNoOverride};
constinit std::atomic<int64_t> gOverrideQueries{0};

// The override in force, counting the query it answers; kNoOverride if none.
int64_t overriddenSize() {
    // Loaded once, so the value tested is the value returned even if another thread changes the
    // override in between.
    const int64_t o = gOverride.load(std::memory_order_relaxed);
    if (o != kNoOverride) gOverrideQueries.fetch_add(1, std::memory_order_relaxed);
    return o;
}

CpuidRegisters identify(uint32_t leaf) {
    CpuidRegisters r{};
    __cpuid(leaf, r.eax, r.ebx, r.ecx, r.edx);
    return r;
}

}  // namespace

// Returns 0 if no size could be read. The path starts with a two-digit index, so the array has
// room for the longest name built in it.
int64_t largestCacheFromSysfs() {
    char path[] = "/sys/devices/system/cpu/cpu0/cache/index00/size";
    constexpr int kDigits = sizeof("/sys/devices/system/cpu/cpu0/cache/index") - 1;
    int64_t largest = 0;
    for (int index = 0; index < 100; ++index) {
        // index0 .. index9, then index10 .. index99: the name shifts by a digit.
        int at = kDigits;
        if (index >= 10) path[at++] = static_cast<char>('0' + index / 10);
        path[at++] = static_cast<char>('0' + index % 10);
        const char* suffix = "/size";
        // The suffix is rewritten on each pass because the second digit of index10 lands where the
        // slash of index9 stood.
        for (int i = 0; i <= 5; ++i) path[at + i] = suffix[i];  // with its terminating zero

        const int fd = open(path, O_RDONLY | O_CLOEXEC);
        if (fd < 0) break;  // the directories are numbered without gaps
        char text[32];
        const ssize_t got = read(fd, text, sizeof text);
        close(fd);
        // An empty or failed read skips this cache only; the search goes on with the next index.
        if (got > 0) {
            const int64_t size = parseCacheSizeText(text, static_cast<int>(got));
            if (size > largest) largest = size;
        }
    }
    return largest;
}

int64_t largestCacheFromSysconf() {
    int64_t largest = 0;
#if defined(_SC_LEVEL1_DCACHE_SIZE) && defined(_SC_LEVEL2_CACHE_SIZE) && defined(_SC_LEVEL3_CACHE_SIZE) && \
    defined(_SC_LEVEL4_CACHE_SIZE)
    const int names[] = {_SC_LEVEL1_DCACHE_SIZE, _SC_LEVEL2_CACHE_SIZE, _SC_LEVEL3_CACHE_SIZE,
                         _SC_LEVEL4_CACHE_SIZE};
    for (int name : names) {
        const long size = sysconf(name);
        // sysconf gives -1 or 0 for a size it does not know, and neither can replace the starting
        // 0.
        if (size > largest) largest = size;
    }
#endif
    return largest;
}

uint32_t ProbeLargestCacheSize() {
    if (const int64_t o = overriddenSize(); o != kNoOverride)
        return o < 0 ? CacheSizeUnknown : o >= CacheSizeUnknown ? CacheSizeUnknown - 1 : static_cast<uint32_t>(o);
    return probeLargestCacheSizeWith(identify);
}

// The whole text must be digits, an optional K, M or G and an optional newline; otherwise the
// result is -1. "32K\n" gives 32 << 10 = 32768, while "32KB" stops at the B and is refused.
int64_t parseCacheSizeText(const char* text, int length) {
    int i = 0;
    int64_t value = 0;
    for (; i < length && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > (int64_t{1} << 40)) return -1;  // no cache is that large
    }
    if (i == 0) return -1;
    if (i < length) {
        switch (text[i]) {
        case 'K': value <<= 10; ++i; break;
        case 'M': value <<= 20; ++i; break;
        case 'G': value <<= 30; ++i; break;
        default: break;
        }
    }
    if (i < length && text[i] == '\n') ++i;
    return i == length ? value : -1;
}

// *pSize is written only on Success. An override of 0 is reported as size 0, but a 0 from sysconf
// leads on to sysfs, and a 0 from there to CacheSizeUnavailable.
StatusCode vrqGetMaxCacheSizeB(int32_t* pSize) {
    if (!pSize) return NullPointer;
    int64_t size = overriddenSize();
    if (size == kNoOverride) {
        size = largestCacheFromSysconf();
        if (size <= 0) size = largestCacheFromSysfs();
        if (size <= 0) return CacheSizeUnavailable;
    } else if (size < 0) {
        return CacheSizeUnavailable;
    }
    *pSize = size > INT32_MAX ? INT32_MAX : static_cast<int32_t>(size);
    return Success;
}

// Scopes may nest if they end in reverse order, since each puts back the value it found.
ScopedCacheSizeOverride::ScopedCacheSizeOverride(int64_t bytes)
    : previous_(gOverride.load(std::memory_order_relaxed)),
      queriesAtStart_(gOverrideQueries.load(std::memory_order_relaxed)) {
    gOverride.store(bytes < 0 ? -1 : bytes, std::memory_order_relaxed);
}

ScopedCacheSizeOverride::~ScopedCacheSizeOverride() { gOverride.store(previous_, std::memory_order_relaxed); }

// The counter is shared and never reset, so queries answered during an inner scope count for the
// outer one too.
int64_t ScopedCacheSizeOverride::queries() const {
    return gOverrideQueries.load(std::memory_order_relaxed) - queriesAtStart_;
}

}  // namespace vrqcc
