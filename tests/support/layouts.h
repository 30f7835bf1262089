// Reference readers and writers of the image layouts, over tightly packed
// plane bytes (PlaneBytes with their PlaneGeom), for references built from
// the forms: independent of the library's views, so that a fault in a view
// shows as a mismatch.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "support/sweep.h"

namespace vrqcc::test {

// ---------------------------------------------------------------------------
// Full-resolution 8-bit pixels
// ---------------------------------------------------------------------------

// Packed pixels of `channels` bytes with channels 0, 1, 2 at byte positions
// pos, or `channels` planes (pos: which plane holds each channel).
struct PixelLayout {
    bool planar;
    int channels;
    std::array<int, 3> pos;
};
inline constexpr PixelLayout kC3{false, 3, {0, 1, 2}};
inline constexpr PixelLayout kC3Reversed{false, 3, {2, 1, 0}};
inline constexpr PixelLayout kC4{false, 4, {0, 1, 2}};
inline constexpr PixelLayout kC4Reversed{false, 4, {2, 1, 0}};
inline constexpr PixelLayout kP3{true, 3, {0, 1, 2}};
inline constexpr PixelLayout kP4{true, 4, {0, 1, 2}};

// Channels 0, 1, 2 of pixel (x, y) and the fourth channel (0 without one).
std::array<int, 4> readPixel(const PlaneBytes& p, const std::vector<PlaneGeom>& g, const PixelLayout& l, int x, int y);
// Channels 0, 1, 2 of pixel (x, y); a fourth channel is left as it is.
void writePixel(PlaneBytes& p, const std::vector<PlaneGeom>& g, const PixelLayout& l, int x, int y,
                const std::array<int, 3>& v);
// The fourth channel of pixel (x, y).
void writeFourth(PlaneBytes& p, const std::vector<PlaneGeom>& g, const PixelLayout& l, int x, int y, int v);

// What a four-channel destination's fourth channel receives: nothing (kept),
// a value, or the source pixel's fourth channel.
struct FourthOut {
    enum class Kind { Kept, Value, FromSource } kind = Kind::Kept;
    int value = 0;
};

// A reference of a conversion pixel by pixel: every pixel of the w x h ROI
// through form(x, pixel) -> three channels, written in the destination's
// layout, the fourth channel as `fourth` says.
void perPixelReference(const PlaneBytes& src, const std::vector<PlaneGeom>& sg, const PixelLayout& sl, PlaneBytes& dst,
                       const std::vector<PlaneGeom>& dg, const PixelLayout& dl, int w, int h,
                       const std::function<std::array<int, 3>(int x, const std::array<int, 4>& pixel)>& form,
                       FourthOut fourth = {});

// ---------------------------------------------------------------------------
// Subsampled luma-chroma images
// ---------------------------------------------------------------------------
struct SubLayout {
    enum class Kind { Planes, TwoPlane, Packed422 };
    int h, v;  // granule: h pixels across, v rows down
    Kind kind;
    bool swap12 = false;                         // planes Y, C2, C1; pairs C2 first
    std::array<int, 4> order422 = {0, 1, 2, 3};  // positions of Y0, C1, Y1, C2 in a packed group
};
inline constexpr SubLayout kPlanes420{2, 2, SubLayout::Kind::Planes};
inline constexpr SubLayout kPlanes420Swapped{2, 2, SubLayout::Kind::Planes, true};
inline constexpr SubLayout kPairs420{2, 2, SubLayout::Kind::TwoPlane};
inline constexpr SubLayout kPairs420Swapped{2, 2, SubLayout::Kind::TwoPlane, true};
inline constexpr SubLayout kPlanes422{2, 1, SubLayout::Kind::Planes};
inline constexpr SubLayout kPacked422{2, 1, SubLayout::Kind::Packed422};  // Y0 C1 Y1 C2

struct GranuleSamples {
    std::vector<int> y;  // row by row, h * v
    int c1 = 0, c2 = 0;
};

// Granule k of granule row i; with n < h only its first n pixels (a partial
// granule: the other luma samples, and in a packed half group the chroma
// sample it lacks, read as 0) and its chroma.
GranuleSamples readGranule(const PlaneBytes& p, const std::vector<PlaneGeom>& g, const SubLayout& l, int i, int k,
                           int n = -1);
// Granule k of granule row i; with n < h only its first n pixels (a partial
// granule) and its chroma.
void writeGranule(PlaneBytes& p, const std::vector<PlaneGeom>& g, const SubLayout& l, int i, int k,
                  const GranuleSamples& s, int n = -1);

}  // namespace vrqcc::test
