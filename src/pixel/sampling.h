// Chroma subsampling and the views of subsampled luma-chroma images.
//
// A subsampled image shares one pair of chroma samples among the pixels of a
// granule, kH pixels across and kV rows down:
//
//   4:4:4  1x1   every pixel its own chroma (a pixel view, views.h)
//   4:2:2  2x1   [Y0 Y1]        + C1, C2
//   4:2:0  2x2   [Y0 Y1]        + C1, C2
//                [Y2 Y3]
//   4:1:1  4x1   [Y0 Y1 Y2 Y3]  + C1, C2
//
// C1 is the first chroma sample of the model (U or Cb), C2 the second (V or
// Cr). A view of a subsampled image gives row(i), the view of granule row i
// (luma rows kV i .. kV i + kV - 1 and chroma row i), whose load(k) and
// store(k, g) read and write granule k. Where a family completes a row with
// a partial granule (fewer than kH pixels), loadPart / storePart address the
// first n pixels of granule k; what the partial granule's chroma is, is the
// family's rule.
#pragma once

#include <cstdint>

#include "entry/conventions.h"

namespace vrqcc::px {

template <int H, int V>
struct Sampling {
    static_assert(H >= 1 && V >= 1);
    static constexpr int kH = H, kV = V, kPixels = H * V;
};
using S444 = Sampling<1, 1>;
using S422 = Sampling<2, 1>;
using S420 = Sampling<2, 2>;
using S411 = Sampling<4, 1>;

// The samples of one granule: luma of its pixels row by row (y[j * kH + i] is
// pixel i of row j), and its two chroma samples.
template <class S>
struct Granule {
    uint8_t y[S::kPixels];
    uint8_t c1, c2;
};

// A luma plane and two chroma planes of one sample a granule, each plane with
// its own byte step (the caller's PlaneSteps). Chroma row i holds the chroma
// of granule row i. Byte is uint8_t for a destination, const uint8_t for a
// source. A Y, C2, C1 plane order is this view with the two chroma planes
// (and their steps) exchanged.
template <class S, class Byte>
struct SampledPlanes {
    using Sampling = S;
    Byte* y;
    ptrdiff_t yStep;
    Byte* c1;
    ptrdiff_t c1Step;
    Byte* c2;
    ptrdiff_t c2Step;

    struct Row {
        Byte* y[S::kV];  // luma rows kV i + j
        Byte* c1;
        Byte* c2;

        Granule<S> load(int k) const { return loadPart(k, S::kH); }
        void store(int k, const Granule<S>& g) const { storePart(k, g, S::kH); }
        Granule<S> loadPart(int k, int n) const {
            Granule<S> g{};
            for (int j = 0; j < S::kV; ++j)
                for (int i = 0; i < n; ++i) g.y[j * S::kH + i] = y[j][S::kH * k + i];
            g.c1 = c1[k];
            g.c2 = c2[k];
            return g;
        }
        void storePart(int k, const Granule<S>& g, int n) const {
            for (int j = 0; j < S::kV; ++j)
                for (int i = 0; i < n; ++i) y[j][S::kH * k + i] = g.y[j * S::kH + i];
            c1[k] = g.c1;
            c2[k] = g.c2;
        }
    };
    Row row(int32_t i) const {
        Row r;
        for (int j = 0; j < S::kV; ++j) r.y[j] = rowAt(y, yStep, S::kV * i + j);
        r.c1 = rowAt(c1, c1Step, i);
        r.c2 = rowAt(c2, c2Step, i);
        return r;
    }
};

// The same from a caller's plane-pointer and step arrays, in their order or
// with planes 1 and 2 exchanged (Y, Cr, Cb seen as Y, Cb, Cr).
template <class S, class Byte, class Ptr>
inline SampledPlanes<S, Byte> sampledPlanesOf(Ptr const* p, const int32_t* step) {
    return {p[0], step[0], p[1], step[1], p[2], step[2]};
}
template <class S, class Byte, class Ptr>
inline SampledPlanes<S, Byte> sampledPlanesSwapped12(Ptr const* p, const int32_t* step) {
    return {p[0], step[0], p[2], step[2], p[1], step[1]};
}

// A luma plane and one plane of interleaved chroma pairs, each with its step.
// Chroma row i holds one pair a granule:
//   C1 C2 C1 C2 ...   (C2First: C2 C1 C2 C1 ..., the YCrCb names)
template <class S, class Byte, bool C2First = false>
struct SampledTwoPlane {
    using Sampling = S;
    Byte* y;
    ptrdiff_t yStep;
    Byte* c;
    ptrdiff_t cStep;

    static constexpr int kC1 = C2First ? 1 : 0;
    static constexpr int kC2 = C2First ? 0 : 1;

    struct Row {
        Byte* y[S::kV];
        Byte* c;

        Granule<S> load(int k) const { return loadPart(k, S::kH); }
        void store(int k, const Granule<S>& g) const { storePart(k, g, S::kH); }
        Granule<S> loadPart(int k, int n) const {
            Granule<S> g{};
            for (int j = 0; j < S::kV; ++j)
                for (int i = 0; i < n; ++i) g.y[j * S::kH + i] = y[j][S::kH * k + i];
            g.c1 = c[2 * k + kC1];
            g.c2 = c[2 * k + kC2];
            return g;
        }
        void storePart(int k, const Granule<S>& g, int n) const {
            for (int j = 0; j < S::kV; ++j)
                for (int i = 0; i < n; ++i) y[j][S::kH * k + i] = g.y[j * S::kH + i];
            c[2 * k + kC1] = g.c1;
            c[2 * k + kC2] = g.c2;
        }
    };
    Row row(int32_t i) const {
        Row r;
        for (int j = 0; j < S::kV; ++j) r.y[j] = rowAt(y, yStep, S::kV * i + j);
        r.c = rowAt(c, cStep, i);
        return r;
    }
};

// Byte positions of Y0, C1, Y1 and C2 in a packed 4:2:2 group of four bytes.
template <int Y0, int C1, int Y1, int C2>
struct Order422 {
    static constexpr int y0 = Y0, c1 = C1, y1 = Y1, c2 = C2;
};
using YCbCr422Order = Order422<0, 1, 2, 3>;  // Y0 Cb Y1 Cr (YUV: Y0 U Y1 V)
using CbYCr422Order = Order422<1, 0, 3, 2>;  // Cb Y0 Cr Y1
using YCrCb422Order = Order422<0, 3, 2, 1>;  // Y0 Cr Y1 Cb

// Packed 4:2:2: one plane, two pixels in four bytes. Pixel x lies in group
// x / 2. A row of odd width ends with a half group: the first two bytes of a
// group, which hold the last pixel's luma and one chroma sample (which one
// depends on the order; kPartHasC1 says).
template <class Byte, class O>
struct Packed422 {
    using Sampling = S422;
    using Order = O;
    Byte* p;
    ptrdiff_t step;

    // Whether the first two bytes of a group hold C1 (else C2), beside Y0.
    static constexpr bool kPartHasC1 = O::c1 < 2;
    static_assert(O::y0 < 2, "Y0 lies in the first two bytes of every order");

    struct Row {
        Byte* p;
        Byte* group(int k) const { return p + 4 * static_cast<ptrdiff_t>(k); }
        Granule<S422> load(int k) const {
            const Byte* q = group(k);
            return {{q[O::y0], q[O::y1]}, q[O::c1], q[O::c2]};
        }
        void store(int k, const Granule<S422>& g) const {
            Byte* q = group(k);
            q[O::y0] = g.y[0];
            q[O::y1] = g.y[1];
            q[O::c1] = g.c1;
            q[O::c2] = g.c2;
        }
        // The half group k (n == 1): Y0 and the chroma sample it holds; the
        // other chroma sample of the result is 0.
        Granule<S422> loadPart(int k, int /*n*/) const {
            const Byte* q = group(k);
            Granule<S422> g{};
            g.y[0] = q[O::y0];
            if constexpr (kPartHasC1)
                g.c1 = q[O::c1];
            else
                g.c2 = q[O::c2];
            return g;
        }
        void storePart(int k, const Granule<S422>& g, int /*n*/) const {
            Byte* q = group(k);
            q[O::y0] = g.y[0];
            if constexpr (kPartHasC1)
                q[O::c1] = g.c1;
            else
                q[O::c2] = g.c2;
        }
        // The half group k with both chroma samples a source's last pixel
        // takes: the one it holds, and the other from group k - 1; a row of
        // one pixel (k == 0) has no earlier group, and its one chroma sample
        // serves as both.
        Granule<S422> loadHalf(int k) const {
            Granule<S422> g = loadPart(k, 1);
            const Byte* q = group(k);
            const Byte* previous = k > 0 ? group(k - 1) : nullptr;
            if constexpr (kPartHasC1)
                g.c2 = previous ? previous[O::c2] : q[O::c1];
            else
                g.c1 = previous ? previous[O::c1] : q[O::c2];
            return g;
        }
    };
    Row row(int32_t i) const { return {rowAt(p, step, i)}; }
};

// The status after the whole granules of the ROI are converted and a partial
// last granule or row is left as it was.
template <class S>
constexpr StatusCode wholeGranuleStatus(RoiSize roi) {
    return roi.width % S::kH != 0 || roi.height % S::kV != 0 ? StatusCode{OddSizeWarning} : StatusCode{Success};
}

}  // namespace vrqcc::px
