/*
 * Maps whole pages for a test plane, opens the middle ones and fills them with a
 * position-dependent pattern. The constructor fixes where row 0 lies; the fills, setRoi and roi
 * then walk rows by the signed step. sentinelsIntact recomputes the pattern and lets inRoi skip
 * the bytes that rows cover, so nothing has to be saved before a call. planeShape turns a kind of
 * step into constructor input, and Rng supplies repeatable content.
 */
#include "support/guarded.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace vrqcc::test {
namespace {

size_t pageSize() {
    static const size_t p = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    return p;
}

size_t roundUp(size_t n, size_t m) { return (n + m - 1) / m * m; }

}  // namespace

GuardedPlane::GuardedPlane(const PlaneShape& shape) : shape_(shape) {
    // Widened before negating, since the negated INT32_MIN does not fit an int32_t.
    const size_t absStep = static_cast<size_t>(shape.step < 0 ? -static_cast<int64_t>(shape.step) : shape.step);
    if (shape.height > 0 && shape.rowBytes > 0)
        spanBytes_ = static_cast<size_t>(shape.height - 1) * absStep + static_cast<size_t>(shape.rowBytes);
    if (spanBytes_ == 0) spanBytes_ = 1;  // an empty ROI still gets a valid, guarded pointer
    const size_t page = pageSize();
    // The 16 spare bytes leave room for the alignment shift below, which is at most 15. With
    // 4096-byte pages a span of 4096 takes two pages.
    dataBytes_ = roundUp(spanBytes_ + 16, page);
    mapBytes_ = dataBytes_ + 2 * page;
    void* m = mmap(nullptr, mapBytes_, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (m == MAP_FAILED) std::abort();
    map_ = static_cast<uint8_t*>(m);
    dataBegin_ = map_ + page;
    if (mprotect(dataBegin_, dataBytes_, PROT_READ | PROT_WRITE) != 0) std::abort();
    for (size_t i = 0; i < dataBytes_; ++i) dataBegin_[i] = sentinel(static_cast<ptrdiff_t>(i));

    // With a negative step row 0 is the highest in memory: 10 row bytes, 3 rows and step -15 span
    // 40 bytes, and row 0 starts 30 above the lowest.
    const ptrdiff_t row0FromLowest =
        shape.step < 0 && shape.height > 0 ? static_cast<ptrdiff_t>(shape.height - 1) * static_cast<ptrdiff_t>(absStep) : 0;
    if (shape.guard == GuardSide::After) {
        lowest_ = dataBegin_ + dataBytes_ - spanBytes_;
        if (shape.align >= 0) {
            // The mask gives the distance down to the next address with the wanted offset: a row 0
            // address ending in hex D with align 0 moves down 13 bytes. Moving up would push the
            // plane's end into the guard page.
            const uintptr_t r0 = reinterpret_cast<uintptr_t>(lowest_ + row0FromLowest);
            lowest_ -= (r0 - static_cast<uintptr_t>(shape.align)) & 15u;
        }
    } else {
        lowest_ = dataBegin_;
        if (shape.align >= 0) {
            const uintptr_t r0 = reinterpret_cast<uintptr_t>(lowest_ + row0FromLowest);
            lowest_ += (static_cast<uintptr_t>(shape.align) - r0) & 15u;
        }
    }
    row0_ = lowest_ + row0FromLowest;
}

GuardedPlane::~GuardedPlane() {
    if (map_) munmap(map_, mapBytes_);
}

GuardedPlane::GuardedPlane(GuardedPlane&& o) noexcept
    : shape_(o.shape_), map_(o.map_), mapBytes_(o.mapBytes_), dataBegin_(o.dataBegin_),
      dataBytes_(o.dataBytes_), lowest_(o.lowest_), spanBytes_(o.spanBytes_), row0_(o.row0_) {
    // The destructor skips a null map_, so this hands over ownership. The other pointers stay set,
    // so a moved-from plane must not be used.
    o.map_ = nullptr;
}

// The first term alone repeats every 256 bytes; the shifted index varies it, so offset 0 gives
// 0x3B and offset 256 gives 0x39.
uint8_t GuardedPlane::sentinel(ptrdiff_t i) const {
    return static_cast<uint8_t>((i * 0x9D + 0x3B) ^ (i >> 7));
}

bool GuardedPlane::inRoi(ptrdiff_t o) const {
    if (o < 0 || static_cast<size_t>(o) >= spanBytes_ || shape_.height < 1 || shape_.rowBytes < 1) return false;
    const ptrdiff_t absStep = shape_.step < 0 ? -static_cast<ptrdiff_t>(shape_.step) : shape_.step;
    // Counted from the lowest byte, rows start at multiples of the absolute step for either sign.
    // With 10 row bytes and step 15, offset 27 is byte 12 of row 1, in the gap. A step of 0 fails
    // this test, so the division never sees it.
    if (absStep >= shape_.rowBytes) {
        const ptrdiff_t k = o / absStep, within = o % absStep;
        return k < shape_.height && within < shape_.rowBytes;
    }
    for (int k = 0; k < shape_.height; ++k)  // overlapping rows
        if (o >= k * absStep && o < k * absStep + shape_.rowBytes) return true;
    return false;
}

// Bytes are drawn in row order regardless of the step, so planes of equal size and seed get the
// same ROI unless rows overlap, where later rows overwrite.
void GuardedPlane::fillRandom(uint64_t seed) {
    Rng rng(seed);
    for (int y = 0; y < shape_.height; ++y) rng.fill(row(y), static_cast<size_t>(shape_.rowBytes));
}

void GuardedPlane::fill(uint8_t value) {
    for (int y = 0; y < shape_.height; ++y) std::memset(row(y), value, static_cast<size_t>(shape_.rowBytes));
}

void GuardedPlane::setRoi(const std::vector<uint8_t>& tight) {
    if (tight.size() != static_cast<size_t>(shape_.rowBytes) * static_cast<size_t>(shape_.height))
        throw std::invalid_argument("setRoi: size mismatch");
    for (int y = 0; y < shape_.height; ++y)
        std::memcpy(row(y), tight.data() + static_cast<size_t>(y) * shape_.rowBytes, static_cast<size_t>(shape_.rowBytes));
}

std::vector<uint8_t> GuardedPlane::roi() const {
    std::vector<uint8_t> out(static_cast<size_t>(shape_.rowBytes) * static_cast<size_t>(std::max(shape_.height, 0)));
    if (out.empty()) return out;  // a plane without columns has no bytes to copy
    for (int y = 0; y < shape_.height; ++y)
        std::memcpy(out.data() + static_cast<size_t>(y) * shape_.rowBytes, row(y), static_cast<size_t>(shape_.rowBytes));
    return out;
}

::testing::AssertionResult GuardedPlane::sentinelsIntact() const {
    for (size_t i = 0; i < dataBytes_; ++i) {
        const ptrdiff_t o = (dataBegin_ + i) - lowest_;
        if (inRoi(o)) continue;
        if (dataBegin_[i] != sentinel(static_cast<ptrdiff_t>(i))) {
            const ptrdiff_t fromRow0 = (dataBegin_ + i) - row0_;
            return ::testing::AssertionFailure()
                   << "byte outside the ROI changed at offset " << fromRow0 << " from row 0 (step "
                   << shape_.step << ", row bytes " << shape_.rowBytes << ", height " << shape_.height << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

const char* stepKindName(StepKind k) {
    switch (k) {
    case StepKind::Tight: return "tight";
    case StepKind::Padded: return "padded";
    case StepKind::Negative: return "negative";
    case StepKind::NegativeBefore: return "negative-guard-before";
    case StepKind::Aligned: return "aligned";
    case StepKind::Unaligned: return "unaligned";
    case StepKind::TightAligned: return "tight-aligned";
    }
    return "?";
}

PlaneShape planeShape(int rowBytes, int height, StepKind kind) {
    // For 17 row bytes r16 is 32, so Aligned steps by 48 and Unaligned by 51, whose rows start 1,
    // 4, 7 and so on past a 16-byte boundary.
    const int r16 = (rowBytes + 15) / 16 * 16;
    switch (kind) {
    case StepKind::Tight: return {rowBytes, height, rowBytes, GuardSide::After, -1};
    case StepKind::Padded: return {rowBytes, height, rowBytes + 13, GuardSide::After, -1};
    case StepKind::Negative: return {rowBytes, height, -(rowBytes + 5), GuardSide::After, -1};
    case StepKind::NegativeBefore: return {rowBytes, height, -(rowBytes + 5), GuardSide::Before, -1};
    case StepKind::Aligned: return {rowBytes, height, r16 + 16, GuardSide::After, 0};
    case StepKind::Unaligned: return {rowBytes, height, r16 + 16 + 3, GuardSide::After, 1};
    case StepKind::TightAligned: return {rowBytes, height, rowBytes, GuardSide::After, 0};
    }
    return {};
}

uint64_t Rng::next() {
    uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Needs lo <= hi and a range that fits an int: uniform(3, 7) adds a remainder of 0 to 4 to 3,
// while hi = lo - 1 would divide by zero.
int Rng::uniform(int lo, int hi) {
    return lo + static_cast<int>(next() % static_cast<uint64_t>(hi - lo + 1));
}

void Rng::fill(uint8_t* p, size_t n) {
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        const uint64_t v = next();
        std::memcpy(p + i, &v, 8);
    }
    // The tail spends a whole draw: 13 bytes take two, so two fills of 13 differ from one fill of
    // 26.
    if (i < n) {
        const uint64_t v = next();
        std::memcpy(p + i, &v, n - i);
    }
}

std::vector<uint8_t> allRgbTriples() {
    std::vector<uint8_t> out;
    out.reserve(3u * ((1u << 24) / kExhaustiveStride + 16));
    uint32_t last = 0;
    for (uint32_t i = 0; i < (1u << 24); i += kExhaustiveStride) {
        out.push_back(static_cast<uint8_t>(i));
        out.push_back(static_cast<uint8_t>(i >> 8));
        out.push_back(static_cast<uint8_t>(i >> 16));
        last = i;
    }
    // 48 bytes are 16 pixels. Stride 4099 yields 4094 triples and two repeats make 4096; stride 1
    // needs no padding.
    while (out.size() % 48 != 0) {
        out.push_back(static_cast<uint8_t>(last));
        out.push_back(static_cast<uint8_t>(last >> 8));
        out.push_back(static_cast<uint8_t>(last >> 16));
    }
    return out;
}

}  // namespace vrqcc::test
