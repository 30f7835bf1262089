// The extent of one image plane, as the test and bench layers lay planes out.
#pragma once

namespace vrqcc::test {

// One plane of an image: its ROI in pixels, samples per pixel and bytes per
// sample.
struct PlaneGeom {
    int width = 0;
    int height = 0;
    int channels = 1;
    int sampleBytes = 1;
    int rowBytes() const { return width * channels * sampleBytes; }
};

}  // namespace vrqcc::test
