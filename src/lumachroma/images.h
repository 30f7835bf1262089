// The images of the 8-bit luma-chroma conversions, as the pixel views of
// src/pixel name them, and the adaptors that let the granule walker run the
// luma-chroma pixel forms.
//
// Names say the side: ...Src is read, ...Dst is written. RGB images are
// R,G,B (Rgb...) or B,G,R (Bgr...) bytes; 4:4:4 luma-chroma images (Ycc...)
// hold Y and the two chroma samples (U, V or Cb, Cr) in that order.
#pragma once

#include <cstdint>

#include "pixel/sampling.h"
#include "pixel/views.h"
#include "pixel/walker.h"

namespace vrqcc::lc {

using px::Fourth;
using px::InOrder;
using px::Reversed;

// Three output samples of one pixel form: Y and the two chroma samples, or
// R, G, B in the inverse direction.
struct Triple {
    uint8_t c0, c1, c2;
};

// ---------------------------------------------------------------------------
// Full-resolution images
// ---------------------------------------------------------------------------

// RGB sources: three bytes a pixel, or four of which the fourth takes no part
// (AC4, and the C4 forms that ignore it), or is read (to an alpha plane).
using RgbC3Src = px::Packed<const uint8_t, 3>;
using BgrC3Src = px::Packed<const uint8_t, 3, Reversed>;
using RgbAC4Src = px::Packed<const uint8_t, 4>;
using BgrAC4Src = px::Packed<const uint8_t, 4, Reversed>;
using RgbaC4Src = px::Packed<const uint8_t, 4, InOrder, Fourth::Carried>;
using RgbP3Src = px::Planes<const uint8_t, 3>;

// RGB destinations: three bytes a pixel; four with the fourth neither read
// nor written (AC4) or written with an alpha value (C4); three planes.
using RgbC3Dst = px::Packed<uint8_t, 3>;
using BgrC3Dst = px::Packed<uint8_t, 3, Reversed>;
using RgbAC4Dst = px::Packed<uint8_t, 4>;
using RgbC4Dst = px::Packed<uint8_t, 4, InOrder, Fourth::Alpha>;
using BgrC4Dst = px::Packed<uint8_t, 4, Reversed, Fourth::Alpha>;
using RgbP3Dst = px::Planes<uint8_t, 3>;

// 4:4:4 luma-chroma images.
using YccC3Src = px::Packed<const uint8_t, 3>;
using YccAC4Src = px::Packed<const uint8_t, 4>;
using YccP3Src = px::Planes<const uint8_t, 3>;
using YccC3Dst = px::Packed<uint8_t, 3>;
using YccAC4Dst = px::Packed<uint8_t, 4>;
using YccP3Dst = px::Planes<uint8_t, 3>;
using YccaP4Dst = px::Planes<uint8_t, 4>;  // fourth plane: the source's fourth byte

// ---------------------------------------------------------------------------
// Subsampled images
// ---------------------------------------------------------------------------

// 4:2:0 as three planes (Y, C1, C2; a Y, C2, C1 caller's planes exchanged),
// or luma with interleaved C1, C2 pairs (or C2, C1).
using Planar420Src = px::SampledPlanes<px::S420, const uint8_t>;
using Planar420Dst = px::SampledPlanes<px::S420, uint8_t>;
using TwoPlane420Src = px::SampledTwoPlane<px::S420, const uint8_t>;
using TwoPlane420C2FirstSrc = px::SampledTwoPlane<px::S420, const uint8_t, true>;
using TwoPlane420Dst = px::SampledTwoPlane<px::S420, uint8_t>;

// 4:2:2 as three planes (Y, C1, C2; chroma rows of ceil(w/2) samples, the
// last of an odd row serving its last pixel alone), or packed, two pixels in
// the four bytes Y0 C1 Y1 C2 (YUV's Y0 U Y1 V).
using Planar422Src = px::SampledPlanes<px::S422, const uint8_t>;
using Planar422Dst = px::SampledPlanes<px::S422, uint8_t>;
using Packed422Src = px::Packed422<const uint8_t, px::YCbCr422Order>;
using Packed422Dst = px::Packed422<uint8_t, px::YCbCr422Order>;

// Whether a 4:2:2 image whose steps are derived from its width (so that its
// rows lie end to end) is converted as one row of w h pixels: when w is even
// and w h is at least 256. The product is formed in 64 bits, and an image of
// more than 2^31 - 1 pixels goes row by row: a 32-bit product would wrap
// and, at 256 or more, convert only that many pixels.
constexpr bool oneLongRow422(RoiSize roi) {
    const int64_t n = static_cast<int64_t>(roi.width) * roi.height;
    return roi.width % 2 == 0 && n >= 256 && n <= INT32_MAX;
}

// ---------------------------------------------------------------------------
// Form adaptors for the walker's granule loops
// ---------------------------------------------------------------------------
namespace fwd {

// A pixel form Fn(R, G, B) -> Y, C1, C2 at 4:4:4; the source's fourth
// channel travels on to a destination that carries it (an alpha plane).
template <Triple (*Fn)(int, int, int)>
struct PerPixel {
    static px::Px<> encodePixel(const px::Px<>& p) {
        const Triple t = Fn(p.c0, p.c1, p.c2);
        return {t.c0, t.c1, t.c2, p.c3};
    }
};

}  // namespace fwd

namespace inv {

// A pixel form Fn(Y, C1, C2) -> R, G, B, applied to each pixel with its
// granule's chroma.
template <Triple (*Fn)(int, int, int)>
struct PerPixel {
    static px::Px<> decodePixel(int y, int c1, int c2) {
        const Triple t = Fn(y, c1, c2);
        return {t.c0, t.c1, t.c2, 0};
    }
};

// The last pixel of an odd row of a 4:2:2 source, granule k: its Y and the
// two chroma samples it takes (a packed row's missing one from the group
// before it, Packed422::Row::loadHalf; a plane's sample k).
template <class Row>
px::Granule<px::S422> lastPixel422(const Row& r, int k) {
    if constexpr (requires { r.loadHalf(k); }) {
        return r.loadHalf(k);
    } else {
        return r.loadPart(k, 1);
    }
}

}  // namespace inv

}  // namespace vrqcc::lc
