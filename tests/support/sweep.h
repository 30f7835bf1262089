// Whole-export checks: an export run on guarded images against a reference
// computed from tightly packed copies of the same images.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "support/geometry.h"
#include "support/guarded.h"
#include "support/shapes.h"
#include "vrqcc.h"

namespace vrqcc::test {

// A set of guarded planes, and the step argument of each: its byte step, or
// as its step rule has it (the plane's rows lie at planes[i].step() bytes).
struct Images {
    std::vector<GuardedPlane> planes;
    std::vector<uint8_t*> ptrs;
    std::vector<int32_t> steps;
    uint8_t* ptr(int i = 0) { return ptrs[static_cast<size_t>(i)]; }
    int32_t step(int i = 0) const { return steps[static_cast<size_t>(i)]; }
};
Images makeImages(const std::vector<PlaneGeom>& geoms, StepKind kind, uint64_t seed);

// A plane of a step kind laid out where its export addresses its rows, and
// the step argument that addresses them: for StepRule::WholeElements the
// kind's byte step (which may be odd) with the rows at that step rounded
// toward zero to whole samples; for StepRule::Samples the kind's step
// rounded away from zero to whole samples, counted in samples.
struct PlacedPlane {
    PlaneShape shape;
    int32_t step;
};
PlacedPlane placePlane(const PlaneGeom& g, StepKind kind);

// Tightly packed copies of planes: plane i has geoms[i].rowBytes() bytes a row.
using PlaneBytes = std::vector<std::vector<uint8_t>>;

// Where the planes of one call lie: row 0 of each and its step.
struct Placement {
    std::vector<const uint8_t*> src, dst;
    std::vector<int32_t> srcSteps, dstSteps;
    // Whether every pointer and step of both images is a multiple of 16.
    bool aligned16() const;
};

struct Conversion {
    std::string name;
    std::function<std::vector<PlaneGeom>(int w, int h)> srcGeometry;
    std::function<std::vector<PlaneGeom>(int w, int h)> dstGeometry;
    // Calls the export on the images.
    std::function<StatusCode(Images& src, Images& dst, RoiSize roi)> call;
    // Writes the expected destination, given the source and the destination
    // as it was before the call (for bytes the export must keep).
    std::function<void(const PlaneBytes& src, PlaneBytes& dst, int w, int h)> reference;
    // The status a valid call returns for this size.
    std::function<StatusCode(int w, int h)> status = [](int, int) { return StatusCode{Success}; };
    // How every plane's ROI is filled (CallShape::content); null: seeded bytes.
    void (*content)(uint8_t* bytes, size_t n, uint64_t seed) = nullptr;
    // In place of `reference`, for conversions whose bytes depend on where
    // the images lie (an aligned path): the same, also given the call's
    // pointers and steps.
    std::function<void(const PlaneBytes& src, PlaneBytes& dst, int w, int h, const Placement& at)> placedReference;
    // The step kinds a sweep lays the images out with: every kind, or, for
    // an export that derives its steps from the width, tight rows only.
    std::vector<StepKind> stepKinds = std::vector<StepKind>(std::begin(kAllStepKinds), std::end(kAllStepKinds));
};

// Runs one conversion at one size with the given step kinds and checks the
// status, every destination sample, the sentinels of both images and that
// the source is unchanged.
void checkConversion(const Conversion& c, int w, int h, StepKind srcKind, StepKind dstKind, uint64_t seed);

// Runs checkConversion over widths x heights, every step kind of the
// conversion for the source paired with the same and the next kind for the
// destination.
void sweepConversion(const Conversion& c, const std::vector<int>& widths, const std::vector<int>& heights);
// The same over the step kinds given, for exports that refuse some (the
// ones that check their steps refuse negative steps).
void sweepConversion(const Conversion& c, const std::vector<int>& widths, const std::vector<int>& heights,
                     const std::vector<StepKind>& kinds);
// The step kinds with positive steps.
std::vector<StepKind> positiveStepKinds();

// 1..40, widths on both sides of the wider processor levels' steps (47..49,
// 63..65, 95..97, 127..129) and 255.
std::vector<int> standardWidths();

// The arguments of a call on images laid out as the shape says.
CallArgs argsFor(const CallShape& shape, Images& src, Images& dst, RoiSize roi);

// A Conversion for one shape: its geometry, call and status, with the
// family's reference.
Conversion conversionOf(const CallShape& shape,
                        std::function<void(const PlaneBytes& src, PlaneBytes& dst, int w, int h)> reference);
// The same with a reference that sees the call's pointers and steps. For a
// shape whose steps derive from the width, either sweeps tight rows only.
Conversion conversionOf(
    const CallShape& shape,
    std::function<void(const PlaneBytes& src, PlaneBytes& dst, int w, int h, const Placement& at)> placedReference);

// Geometry helpers: `planes` full-size planes of `channels` bytes a pixel.
std::function<std::vector<PlaneGeom>(int, int)> fullPlanes(int planes, int channels);

}  // namespace vrqcc::test
