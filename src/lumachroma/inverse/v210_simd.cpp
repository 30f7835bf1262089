// Vector kernels of the v210 readers (v210_forms.h), at every processor
// level. One v210 group (six pixels, four words) is one 16-byte block. A step
// converts four groups, 24 pixels, per 128-bit block of the vector (a wider
// vector converts one step per block, its blocks a step apart in memory),
// and then one group at a time.
//
// Fields: the two bytes that hold a 10-bit field (bits 0-9, 10-19 or 20-29
// of its word) make a 16-bit lane in which the field starts at bit 0, 2 or
// 4. A per-lane multiplication by 16, 4 or 1 moves every field to bit 4, and
// a shift and a mask leave the field alone: bits 30 and 31 of the words, like
// every neighbouring field, fall outside the mask.
#include "simd/layer.h"
// The layer first: the rest may include <immintrin.h> again.
#include "lumachroma/inverse/v210_forms.h"
#include "lumachroma/inverse/v210_kernels.h"
#include "lumachroma/inverse/wide_lanes.h"

namespace vrqcc::VRQCC_LEVEL_NS::lc::v210 {
namespace {

using ::vrqcc::lc::v210::Field;
using ::vrqcc::lc::v210::V210WordGroup;

constexpr int fieldByte(Field f) { return 4 * f.word + f.shift / 8; }
constexpr int fieldLaneShift(Field f) { return f.shift % 8; }

// 16-bit lanes j = 0..7 from the fields `at(j)` of the groups of one step:
// the mask of group g (lanes of other groups zero), and the multipliers.
struct GroupField {
    int group;
    Field field;
};
template <class At>
constexpr Mask fieldMask(At at, int g) {
    Mask m{};
    for (int j = 0; j < 8; ++j) {
        const GroupField f = at(j);
        m[2 * j] = f.group == g ? static_cast<int8_t>(fieldByte(f.field)) : int8_t{-1};
        m[2 * j + 1] = f.group == g ? static_cast<int8_t>(fieldByte(f.field) + 1) : int8_t{-1};
    }
    return m;
}
template <class At>
constexpr Mask fieldMultipliers(At at) {
    Mask m{};
    for (int j = 0; j < 8; ++j) {
        m[2 * j] = static_cast<int8_t>(1 << (4 - fieldLaneShift(at(j).field)));
        m[2 * j + 1] = 0;
    }
    return m;
}

// Output block k of a step (pixels 8k..8k+7 of its 24): each pixel's Y.
struct LumaOfBlock {
    int k;
    constexpr GroupField operator()(int j) const {
        const int p = 8 * k + j;
        return {p / 6, V210WordGroup::kY[p % 6]};
    }
};
// The chroma of the same pixels, a pair at a time: lanes 0..3 the Cb of
// pairs 4k..4k+3, lanes 4..7 their Cr.
struct ChromaOfBlock {
    int k;
    constexpr GroupField operator()(int j) const {
        const int pair = 4 * k + j % 4;
        return {pair / 3, j < 4 ? V210WordGroup::kCb[pair % 3] : V210WordGroup::kCr[pair % 3]};
    }
};

// For each output block k, the masks of groups k and k + 1 and the
// multipliers.
struct FieldTable {
    Mask mask[3][2];
    Mask mult[3];
};
template <class At>
constexpr FieldTable fieldTable() {
    FieldTable t{};
    for (int k = 0; k < 3; ++k) {
        t.mask[k][0] = fieldMask(At{k}, k);
        t.mask[k][1] = fieldMask(At{k}, k + 1);
        t.mult[k] = fieldMultipliers(At{k});
    }
    return t;
}
inline constexpr FieldTable kLumaTable = fieldTable<LumaOfBlock>();
inline constexpr FieldTable kChromaTable = fieldTable<ChromaOfBlock>();

// The fields of pixels 8k..8k+7 as 16-bit lanes, from the two groups (k and
// k + 1 of the step) that hold them; with one group only (a step of one
// group, k = 0), the lanes of the next group are zero.
template <class V>
struct Fields {
    V mask[2], mult;
    Fields(const FieldTable& t, int k)
        : mask{broadcast<V>(t.mask[k][0]), broadcast<V>(t.mask[k][1])}, mult(broadcast<V>(t.mult[k])) {}
    V extract(V gathered) const { return and_(srl16<4>(mullo16(gathered, mult)), set16<V>(0x3FF)); }
    V of(V a, V b) const { return extract(or_(shuffleBytes(a, mask[0]), shuffleBytes(b, mask[1]))); }
    V of(V a) const { return extract(shuffleBytes(a, mask[0])); }
};

template <class V>
struct LumaFields {
    Fields<V> block[3] = {{kLumaTable, 0}, {kLumaTable, 1}, {kLumaTable, 2}};
};
template <class V>
struct ChromaFields {
    Fields<V> block[3] = {{kChromaTable, 0}, {kChromaTable, 1}, {kChromaTable, 2}};
};

// The four groups of a step: group j of block k from p + 64 k + 16 j.
template <class V>
struct Groups {
    V g[4];
    explicit Groups(const uint8_t* p) {
        for (int j = 0; j < 4; ++j) g[j] = loadBlocks<V>(p + 16 * j, 64);
    }
};

// R, G, B of eight pixels from their Y (16-bit lanes) and the centred chroma
// of their four pairs (16-bit lanes: Cb' then Cr'), rounded to integers as
// 32-bit lanes, pixels 0..3 (lo) and 4..7 (hi).
template <class V>
struct Rgb32 {
    V lo[3], hi[3];
};

template <class V>
Rgb32<V> colourOf(V y16, V chroma16) {
    using F = Vf<V::kBlocks>;
    const F ylo = toFloat32(zext16to32(y16)), yhi = toFloat32(unpackhi16(y16, zero<V>()));
    const F cb = toFloat32(sext16to32(chroma16));                       // Cb' of pairs 0..3
    const F cr = toFloat32(sra32<16>(unpackhi16(chroma16, chroma16)));  // Cr' of pairs 0..3
    // The chroma terms once a pair; each pair's term serves both its pixels.
    const F terms[4] = {mul32f(setf<F>(kRFromCr), cr), mul32f(setf<F>(kGFromCr), cr), mul32f(setf<F>(kGFromCb), cb),
                        mul32f(setf<F>(kBFromCb), cb)};
    const auto pairsLo = [](F t) { return asFloat(unpacklo32(asInt(t), asInt(t))); };  // pairs 0, 0, 1, 1
    const auto pairsHi = [](F t) { return asFloat(unpackhi32(asInt(t), asInt(t))); };  // pairs 2, 2, 3, 3
    const auto rounded = [](F v) { return toInt32(round32f<Round::NearestEven>(v)); };
    Rgb32<V> out;
    const auto channels = [&](F y, auto pairs, V(&c)[3]) {
        c[0] = rounded(add32f(y, pairs(terms[0])));                           // R = Y + 1.54 Cr'
        c[1] = rounded(add32f(add32f(y, pairs(terms[1])), pairs(terms[2])));  // G = (Y - 0.459 Cr') - 0.183 Cb'
        c[2] = rounded(add32f(y, pairs(terms[3])));                           // B = Y + 1.816 Cb'
    };
    channels(ylo, pairsLo, out.lo);
    channels(yhi, pairsHi, out.hi);
    return out;
}

// The packed registers of ScatterC3x16 (wide_lanes.h) from R, G, B at the
// positions Order gives, each held to 0..1023: the unsigned pack holds the
// low end, a minimum the high end.
template <class Order, class V>
void packColour(const Rgb32<V>& c, V (&p)[3]) {
    constexpr int pos[3] = {Order::c0, Order::c1, Order::c2};  // where R, G, B go
    V lo[3], hi[3];
    for (int ch = 0; ch < 3; ++ch) lo[pos[ch]] = c.lo[ch], hi[pos[ch]] = c.hi[ch];
    const V top = set16<V>(kMax10);
    p[0] = min16u(packus32(lo[0], lo[1]), top);
    p[1] = min16u(packus32(lo[2], hi[0]), top);
    p[2] = min16u(packus32(hi[1], hi[2]), top);
}

}  // namespace

// Four groups (24 elements, 48 bytes) a step and block, then one group (12
// bytes, written as 8 + 4) at a time.
void grayKernel(const Words::Row& src, const px::Rows<Gray16, 1>& dst, int n) {
    const int groups = n / kGroupPixels;
    const uint8_t* s = reinterpret_cast<const uint8_t*>(src.p);
    uint8_t* d = reinterpret_cast<uint8_t*>(dst[0].p);
    int k = 0;
    forEachWidth([&]<class V>() {
        const LumaFields<V> luma;
        for (; k + 4 * V::kBlocks <= groups; k += 4 * V::kBlocks) {
            const Groups<V> in(s + 16 * static_cast<ptrdiff_t>(k));
            uint8_t* q = d + 12 * static_cast<ptrdiff_t>(k);
            for (int b = 0; b < 3; ++b) storeBlocks(q + 16 * b, 48, luma.block[b].of(in.g[b], in.g[b + 1]));
        }
    });
    const LumaFields<V128> luma;
    for (; k < groups; ++k) {
        const V128 y = luma.block[0].of(load<V128>(s + 16 * static_cast<ptrdiff_t>(k)));
        uint8_t* q = d + 12 * static_cast<ptrdiff_t>(k);
        storeBlocks64(q, 0, y);
        storeBlocks32(q + 8, 0, bsrl<8>(y));
    }
}

// Four groups (72 elements, 144 bytes) a step and block, then one group (36
// bytes, written as 16 + 16 + 4) at a time.
template <class Order>
void colourKernel(const Words::Row& src, const px::Rows<Colour16, 1>& dst, int n) {
    const int groups = n / kGroupPixels;
    const uint8_t* s = reinterpret_cast<const uint8_t*>(src.p);
    uint8_t* d = reinterpret_cast<uint8_t*>(dst[0].p);
    const V128 offset128 = set16<V128>(kChromaOffset);
    int k = 0;
    forEachWidth([&]<class V>() {
        const LumaFields<V> luma;
        const ChromaFields<V> chroma;
        const ScatterC3x16<V> scatter;
        const V offset = set16<V>(kChromaOffset);
        for (; k + 4 * V::kBlocks <= groups; k += 4 * V::kBlocks) {
            const Groups<V> in(s + 16 * static_cast<ptrdiff_t>(k));
            uint8_t* q = d + 36 * static_cast<ptrdiff_t>(k);
            for (int b = 0; b < 3; ++b) {
                const V y = luma.block[b].of(in.g[b], in.g[b + 1]);
                const V c = sub16(chroma.block[b].of(in.g[b], in.g[b + 1]), offset);
                V p[3];
                packColour<Order>(colourOf(y, c), p);
                storeBlocks(q + 48 * b, 144, scatter.block0(p[0], p[1]));
                storeBlocks(q + 48 * b + 16, 144, scatter.block1(p[0], p[1], p[2]));
                storeBlocks(q + 48 * b + 32, 144, scatter.block2(p[1], p[2]));
            }
        }
    });
    const LumaFields<V128> luma;
    const ChromaFields<V128> chroma;
    const ScatterC3x16<V128> scatter;
    for (; k < groups; ++k) {
        const V128 g = load<V128>(s + 16 * static_cast<ptrdiff_t>(k));
        uint8_t* q = d + 36 * static_cast<ptrdiff_t>(k);
        V128 p[3];
        packColour<Order>(colourOf(luma.block[0].of(g), sub16(chroma.block[0].of(g), offset128)), p);
        store(q, scatter.block0(p[0], p[1]));
        store(q + 16, scatter.block1(p[0], p[1], p[2]));
        storeBlocks32(q + 32, 0, scatter.block2(p[1], p[2]));
    }
}

template void colourKernel<px::InOrder>(const Words::Row&, const px::Rows<Colour16, 1>&, int);
template void colourKernel<px::Reversed>(const Words::Row&, const px::Rows<Colour16, 1>&, int);

}  // namespace vrqcc::VRQCC_LEVEL_NS::lc::v210
