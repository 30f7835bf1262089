/*
 * Reads and writes single pixels and subsampled granules in tightly packed planes, as a layout
 * description places them. Every access goes through byteAt, so the layout cases only choose
 * plane, column, row and channel. perPixelReference builds an expected image by passing each
 * source pixel through a caller's function, and readGranule and writeGranule do the same
 * addressing for layouts whose pixels share chroma.
 */
#include "support/layouts.h"

namespace vrqcc::test {

namespace {

// Holds for one-byte samples, as x is not scaled by sampleBytes. With 5 pixels of 3 channels, x=2,
// y=1, channel 1 is byte 15 + 6 + 1 = 22. An x past the row end addresses the next row.
uint8_t& byteAt(PlaneBytes& p, const std::vector<PlaneGeom>& g, int plane, int x, int y, int channel) {
    const PlaneGeom& pg = g.at(static_cast<size_t>(plane));
    return p.at(static_cast<size_t>(plane))
        .at(static_cast<size_t>(y) * pg.rowBytes() + static_cast<size_t>(x) * pg.channels + channel);
}
uint8_t byteAt(const PlaneBytes& p, const std::vector<PlaneGeom>& g, int plane, int x, int y, int channel) {
    return byteAt(const_cast<PlaneBytes&>(p), g, plane, x, y, channel);
}

}  // namespace

// pos[c] selects a plane in planar layouts and a channel otherwise, so pos 2, 1, 0 reads v[0] from
// the third. The fourth is at index 3 in both, and stays 0 for layouts without it.
std::array<int, 4> readPixel(const PlaneBytes& p, const std::vector<PlaneGeom>& g, const PixelLayout& l, int x, int y) {
    std::array<int, 4> v{};
    for (int c = 0; c < 3; ++c) v[c] = l.planar ? byteAt(p, g, l.pos[c], x, y, 0) : byteAt(p, g, 0, x, y, l.pos[c]);
    if (l.channels == 4) v[3] = l.planar ? byteAt(p, g, 3, x, y, 0) : byteAt(p, g, 0, x, y, 3);
    return v;
}

void writePixel(PlaneBytes& p, const std::vector<PlaneGeom>& g, const PixelLayout& l, int x, int y,
                const std::array<int, 3>& v) {
    for (int c = 0; c < 3; ++c) {
        uint8_t& b = l.planar ? byteAt(p, g, l.pos[c], x, y, 0) : byteAt(p, g, 0, x, y, l.pos[c]);
        // The cast keeps the low 8 bits, so 256 would be stored as 0; callers pass values already
        // in 0..255.
        b = static_cast<uint8_t>(v[c]);
    }
}

void writeFourth(PlaneBytes& p, const std::vector<PlaneGeom>& g, const PixelLayout& l, int x, int y, int v) {
    (l.planar ? byteAt(p, g, 3, x, y, 0) : byteAt(p, g, 0, x, y, 3)) = static_cast<uint8_t>(v);
}

void perPixelReference(const PlaneBytes& src, const std::vector<PlaneGeom>& sg, const PixelLayout& sl, PlaneBytes& dst,
                       const std::vector<PlaneGeom>& dg, const PixelLayout& dl, int w, int h,
                       const std::function<std::array<int, 3>(int x, const std::array<int, 4>& pixel)>& form,
                       FourthOut fourth) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const auto p = readPixel(src, sg, sl, x, y);
            writePixel(dst, dg, dl, x, y, form(x, p));
            if (fourth.kind == FourthOut::Kind::Value) writeFourth(dst, dg, dl, x, y, fourth.value);
            // A source without a fourth channel gives 0 here.
            if (fourth.kind == FourthOut::Kind::FromSource) writeFourth(dst, dg, dl, x, y, p[3]);
        }
}

// i and k count granules down and across; n is the number of pixel columns present, negative
// meaning all l.h. It shortens columns only: all l.v rows must exist. With h = v = 2, granule i=1,
// k=3 takes luma rows 2 and 3, columns 6 and 7.
GranuleSamples readGranule(const PlaneBytes& p, const std::vector<PlaneGeom>& g, const SubLayout& l, int i, int k,
                           int n) {
    if (n < 0) n = l.h;
    GranuleSamples s;
    s.y.resize(static_cast<size_t>(l.h * l.v));
    if (l.kind == SubLayout::Kind::Packed422) {
        // Bytes of group k: row i, bytes 4k .. 4k + 3 (two samples a pixel);
        // a half group has bytes 4k and 4k + 1 only.
        const auto group = [&](int pos) { return n > 1 || pos < 2 ? byteAt(p, g, 0, 2 * k + pos / 2, i, pos % 2) : 0; };
        s.y[0] = group(l.order422[0]);
        s.c1 = group(l.order422[1]);
        s.y[1] = group(l.order422[2]);
        s.c2 = group(l.order422[3]);
        return s;
    }
    for (int j = 0; j < l.v; ++j)
        for (int x = 0; x < n; ++x)
            s.y[static_cast<size_t>(j * l.h + x)] = byteAt(p, g, 0, l.h * k + x, l.v * i + j, 0);
    if (l.kind == SubLayout::Kind::Planes) {
        s.c1 = byteAt(p, g, l.swap12 ? 2 : 1, k, i, 0);
        s.c2 = byteAt(p, g, l.swap12 ? 1 : 2, k, i, 0);
    } else {
        s.c1 = byteAt(p, g, 1, k, i, l.swap12 ? 1 : 0);
        s.c2 = byteAt(p, g, 1, k, i, l.swap12 ? 0 : 1);
    }
    return s;
}

void writeGranule(PlaneBytes& p, const std::vector<PlaneGeom>& g, const SubLayout& l, int i, int k,
                  const GranuleSamples& s, int n) {
    if (n < 0) n = l.h;
    if (l.kind == SubLayout::Kind::Packed422) {
        const auto group = [&](int pos) -> uint8_t& { return byteAt(p, g, 0, 2 * k + pos / 2, i, pos % 2); };
        const int values[4] = {s.y[0], s.c1, n > 1 ? s.y[1] : 0, s.c2};
        // order422 lists the byte positions of first luma, c1, second luma and c2. A half group
        // skips positions 2 and 3, which belong to a pixel beyond the row; with order 1, 0, 3, 2
        // that drops c2 along with the second luma.
        for (int q = 0; q < 4; ++q)
            if (n > 1 || l.order422[q] < 2) group(l.order422[q]) = static_cast<uint8_t>(values[q]);
        return;
    }
    for (int j = 0; j < l.v; ++j)
        for (int x = 0; x < n; ++x)
            byteAt(p, g, 0, l.h * k + x, l.v * i + j, 0) = static_cast<uint8_t>(s.y[static_cast<size_t>(j * l.h + x)]);
    if (l.kind == SubLayout::Kind::Planes) {
        byteAt(p, g, l.swap12 ? 2 : 1, k, i, 0) = static_cast<uint8_t>(s.c1);
        byteAt(p, g, l.swap12 ? 1 : 2, k, i, 0) = static_cast<uint8_t>(s.c2);
    } else {
        byteAt(p, g, 1, k, i, l.swap12 ? 1 : 0) = static_cast<uint8_t>(s.c1);
        byteAt(p, g, 1, k, i, l.swap12 ? 0 : 1) = static_cast<uint8_t>(s.c2);
    }
}

}  // namespace vrqcc::test
