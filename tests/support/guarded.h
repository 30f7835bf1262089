// Guarded image planes for tests.
//
// Each plane lives in its own mapping between two inaccessible pages. By
// default its last byte in memory lies directly before the trailing guard
// page, so any read or write past the end of the plane faults; in the
// Before mode its first byte in memory lies directly after the leading guard
// page (for negative steps and for code that reads before a row's start).
// Every byte of the mapping outside the ROI holds a position-dependent
// sentinel that must survive the call.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vrqcc::test {

enum class GuardSide { After, Before };

struct PlaneShape {
    int rowBytes = 0;  // bytes of the ROI in one row
    int height = 0;
    int32_t step = 0;  // bytes between row starts; may be negative, 0 or below rowBytes (rows overlap)
    GuardSide guard = GuardSide::After;
    // -1: the guarded end of the plane abuts the guard page. 0..15: row 0
    // starts at this offset from a 16-byte boundary; the plane is then placed
    // as near the guard as that allows (the slack keeps its sentinel).
    int align = -1;
};

class GuardedPlane {
public:
    explicit GuardedPlane(const PlaneShape& shape);
    ~GuardedPlane();
    GuardedPlane(GuardedPlane&& other) noexcept;
    GuardedPlane& operator=(GuardedPlane&&) = delete;
    GuardedPlane(const GuardedPlane&) = delete;
    GuardedPlane& operator=(const GuardedPlane&) = delete;

    const PlaneShape& shape() const { return shape_; }
    int32_t step() const { return shape_.step; }
    // Row 0, the first byte of the ROI.
    uint8_t* data() { return row0_; }
    const uint8_t* data() const { return row0_; }
    uint8_t* row(int y) { return row0_ + static_cast<ptrdiff_t>(y) * shape_.step; }
    const uint8_t* row(int y) const { return row0_ + static_cast<ptrdiff_t>(y) * shape_.step; }
    template <class T>
    T* rowAs(int y) { return reinterpret_cast<T*>(row(y)); }

    // Fill the ROI with seeded random bytes, or with one value.
    void fillRandom(uint64_t seed);
    void fill(uint8_t value);
    // Copy the ROI rows from tightly packed bytes (rowBytes per row).
    void setRoi(const std::vector<uint8_t>& tight);
    // The ROI rows as tightly packed bytes.
    std::vector<uint8_t> roi() const;

    // Every byte outside the ROI still holds its sentinel.
    ::testing::AssertionResult sentinelsIntact() const;

private:
    bool inRoi(ptrdiff_t offsetFromLowest) const;
    uint8_t sentinel(ptrdiff_t offsetInMapping) const;

    PlaneShape shape_;
    uint8_t* map_ = nullptr;  // the whole mapping, guards included
    size_t mapBytes_ = 0;
    uint8_t* dataBegin_ = nullptr;  // first accessible byte
    size_t dataBytes_ = 0;          // accessible bytes
    uint8_t* lowest_ = nullptr;     // lowest byte of the plane (row 0 or row h-1)
    size_t spanBytes_ = 0;          // (h-1)|step| + rowBytes
    uint8_t* row0_ = nullptr;
};

// Shapes for one plane of a sweep: tight, padded, negative and aligned steps.
enum class StepKind {
    Tight,      // step = rowBytes, the plane abuts its guard
    Padded,     // step = rowBytes + 13, odd row starts
    Negative,   // step = -(rowBytes + 5), rows upward; row 0's end abuts the guard
    NegativeBefore,  // the same with the guard page directly before row h-1
    Aligned,    // rows start on 16-byte boundaries, step a multiple of 16
    Unaligned,  // step a multiple of 16 plus 3, row 0 one byte past a boundary
    TightAligned,  // step = rowBytes, row 0 on a 16-byte boundary (not in kAllStepKinds)
};
const char* stepKindName(StepKind k);
inline constexpr StepKind kAllStepKinds[] = {StepKind::Tight,   StepKind::Padded,
                                             StepKind::Negative, StepKind::NegativeBefore,
                                             StepKind::Aligned,  StepKind::Unaligned};
// The two kinds of the images whose steps derive from the width: rows end to
// end, the plane abutting its guard or starting on a 16-byte boundary.
inline constexpr StepKind kTightStepKinds[] = {StepKind::Tight, StepKind::TightAligned};
PlaneShape planeShape(int rowBytes, int height, StepKind kind);

// Seeded generator for test content (splitmix64).
class Rng {
public:
    explicit Rng(uint64_t seed) : s_(seed) {}
    uint64_t next();
    uint8_t byte() { return static_cast<uint8_t>(next() >> 56); }
    int uniform(int lo, int hi);  // lo..hi inclusive
    void fill(uint8_t* p, size_t n);

private:
    uint64_t s_;
};

// Stride for exhaustive sweeps: 1 in full builds, a fixed prime in sampled
// ones (the sanitizer build).
#ifndef VRQCC_EXHAUSTIVE
#define VRQCC_EXHAUSTIVE 1
#endif
inline constexpr uint32_t kExhaustiveStride = VRQCC_EXHAUSTIVE ? 1u : 4099u;

// Every RGB triple r, g, b (r fastest: index = r + 256 g + 65536 b), or every
// kExhaustiveStride-th one, as packed three-byte pixels; the count is a
// multiple of 16 (padded by repeating the last triple).
std::vector<uint8_t> allRgbTriples();

}  // namespace vrqcc::test
