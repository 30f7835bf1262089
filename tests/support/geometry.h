// The extent of one image plane, as the test and bench layers lay planes out.
#pragma once

namespace vrqcc::test {

// How an export takes the row step of a plane.
enum class StepRule {
    Bytes,          // a byte distance, used as it is
    WholeElements,  // a byte distance, which the export rounds toward zero to whole samples
    Samples,        // a count of samples (words, elements) between row starts
};

// One plane of an image: its ROI in pixels, samples per pixel and bytes per
// sample, and how its step is given.
struct PlaneGeom {
    int width = 0;
    int height = 0;
    int channels = 1;
    int sampleBytes = 1;
    StepRule stepRule = StepRule::Bytes;
    int rowBytes() const { return width * channels * sampleBytes; }
};

}  // namespace vrqcc::test
