// Every export under libFuzzer.
//
// One input is one call. It names an export of the call-shape table (every
// built export, so a new one is fuzzed by its one line there), a processor
// level this processor has, the ROI (mostly small, but also 0, negative,
// INT32_MIN and sizes too large to allocate, which are capped), for each
// plane a step (tight, padded, negative with the pointer on the highest row,
// 0, or shorter than a row) and the offset of its lowest byte from a 16-byte
// boundary, the export's trailing arguments, and at most one pointer, plane
// array or step array passed null. The rest of the input fills the planes.
//
// Every plane is a heap allocation of its own, of exactly its offset plus
// the bytes its rows span, so AddressSanitizer faults a read or write one
// byte past its highest row (and one byte before its lowest at offset 0).
// Around the call the target checks what a caller relies on:
//   - the status is the one the shape's order of checks and minimum size
//     give (when the trailing arguments are the table's), or the refusal
//     the table says the sample values can give;
//   - no source byte changed;
//   - a negative status left every destination byte as it was;
//   - a non-negative one changed no destination byte outside the rows' ROI
//     bytes (with overlapping rows, outside every row's).
// A violation prints the call and traps; so does an AddressSanitizer report.
//
// Two environment variables serve the CI run and the corpus:
//   VRQCC_FUZZ_WRITE_SEEDS=<dir>        writes the seed corpus and exits;
//   VRQCC_FUZZ_REQUIRE_EVERY_EXPORT=1   fails the run at exit unless every
//                                       export accepted a call at every level.
#include <algorithm>
#include <array>
#include <climits>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/asan_interface.h>
#endif
#endif

#include "simd/dispatch.h"
#include "support/plane_span.h"
#include "support/shapes.h"

namespace {

using namespace vrqcc::test;
using vrqcc::simd::Level;

// One call's work stays small: the ROI is capped at this many pixels and
// this width (a plane is then at most a few hundred kilobytes).
constexpr int kMaxWidth = 4096;
constexpr int64_t kMaxArea = 1 << 12;

// ---------------------------------------------------------------------------
// The input: a header, then per plane and per trailing argument a few bytes,
// then the plane content. Missing bytes read as 0, so every input is a call.
// ---------------------------------------------------------------------------

enum class StepKind : uint8_t { Tight, Padded, Negative, Zero, Short, Count };

struct PlaneChoice {
    uint8_t kind = 0;    // StepKind, modulo Count
    uint8_t amount = 0;  // the padding, or how much shorter than a row
    uint8_t offset = 0;  // of the lowest byte from a 16-byte boundary, modulo 16
};

struct ExtraChoice {
    uint8_t own = 0;  // odd: `value` instead of the table's argument
    uint8_t value = 0;
};

struct Input {
    uint16_t exportSel = 0;
    uint8_t levelSel = 0;
    uint8_t widthClass = 0, heightClass = 0;
    uint16_t widthValue = 0, heightValue = 0;
    uint8_t nullSel = 0;              // below 0xE0: nothing null
    std::vector<PlaneChoice> planes;  // the sources', then the destinations'
    std::vector<ExtraChoice> extras;
    std::vector<uint8_t> content;
};

class Reader {
public:
    Reader(const uint8_t* p, size_t n) : p_(p), n_(n) {}
    uint8_t u8() { return i_ < n_ ? p_[i_++] : 0; }
    uint16_t u16() {
        const uint16_t lo = u8();
        return static_cast<uint16_t>(lo | u8() << 8);
    }
    std::vector<uint8_t> rest() { return i_ < n_ ? std::vector<uint8_t>(p_ + i_, p_ + n_) : std::vector<uint8_t>{}; }

private:
    const uint8_t* p_;
    size_t n_, i_ = 0;
};

class Writer {
public:
    void u8(uint8_t v) { out.push_back(v); }
    void u16(uint16_t v) {
        u8(static_cast<uint8_t>(v));
        u8(static_cast<uint8_t>(v >> 8));
    }
    std::vector<uint8_t> out;
};

const std::vector<CallShape>& shapes() { return exportShapes(); }

const CallShape& shapeFor(uint16_t sel) { return shapes()[sel % shapes().size()]; }

// The header names the export, which gives the number of planes and
// trailing arguments that follow.
Input decode(const uint8_t* data, size_t size) {
    Reader r(data, size);
    Input in;
    in.exportSel = r.u16();
    in.levelSel = r.u8();
    in.widthClass = r.u8();
    in.widthValue = r.u16();
    in.heightClass = r.u8();
    in.heightValue = r.u16();
    in.nullSel = r.u8();
    const CallShape& shape = shapeFor(in.exportSel);
    in.planes.resize(shape.src.size() + shape.dst.size());
    for (PlaneChoice& p : in.planes) p = {r.u8(), r.u8(), r.u8()};
    in.extras.resize(shape.extra.size());
    for (ExtraChoice& e : in.extras) e = {r.u8(), r.u8()};
    in.content = r.rest();
    return in;
}

std::vector<uint8_t> encode(const Input& in) {
    Writer w;
    w.u16(in.exportSel);
    w.u8(in.levelSel);
    w.u8(in.widthClass);
    w.u16(in.widthValue);
    w.u8(in.heightClass);
    w.u16(in.heightValue);
    w.u8(in.nullSel);
    for (const PlaneChoice& p : in.planes) {
        w.u8(p.kind);
        w.u8(p.amount);
        w.u8(p.offset);
    }
    for (const ExtraChoice& e : in.extras) {
        w.u8(e.own);
        w.u8(e.value);
    }
    w.out.insert(w.out.end(), in.content.begin(), in.content.end());
    return w.out;
}

// Ten classes in sixteen are the small extents 0..40 (tail-only rows up to a
// few vector blocks), so that most calls convert something.
int32_t decodeExtent(uint8_t cls, uint16_t v) {
    switch (cls % 16) {
        case 10:
        case 11:
            return 41 + v % 300;
        case 12:
            return -1 - static_cast<int32_t>(v);
        case 13:
            return INT32_MIN;
        case 14:
            return INT32_MAX;
        case 15:
            return 1 + static_cast<int32_t>(v);
        default:
            return v % 41;
    }
}

// The inverse for the sizes the seeds use: a class and a value that decode
// to n.
void encodeExtent(int32_t n, uint8_t& cls, uint16_t& v) {
    if (n == INT32_MIN) {
        cls = 13, v = 0;
    } else if (n < 0) {
        cls = 12, v = static_cast<uint16_t>(-1 - n);
    } else if (n <= 40) {
        cls = 0, v = static_cast<uint16_t>(n);
    } else if (n <= 340) {
        cls = 10, v = static_cast<uint16_t>(n - 41);
    } else {
        cls = 15, v = static_cast<uint16_t>(n - 1);
    }
}

RoiSize decodeRoi(const Input& in) {
    int32_t w = decodeExtent(in.widthClass, in.widthValue);
    int32_t h = decodeExtent(in.heightClass, in.heightValue);
    if (w > 0 && h > 0) {
        if (w > kMaxWidth) w = kMaxWidth;
        if (int64_t{w} * h > kMaxArea) h = static_cast<int32_t>(std::max<int64_t>(1, kMaxArea / w));
    }
    return {w, h};
}

int32_t decodeStep(const PlaneChoice& c, int rowBytes) {
    switch (static_cast<StepKind>(c.kind % static_cast<int>(StepKind::Count))) {
        case StepKind::Tight:
            return rowBytes;
        case StepKind::Padded:
            return rowBytes + 1 + c.amount % 64;
        case StepKind::Negative:
            return -(rowBytes + c.amount % 64);
        case StepKind::Zero:
            return 0;
        case StepKind::Short:
            return rowBytes < 2 ? 0 : rowBytes - 1 - c.amount % (rowBytes - 1);
        case StepKind::Count:
            break;
    }
    return rowBytes;
}

// What can be passed null: one entry per pointer, array or step array the
// shape's checks name, and per element of a plane array.
struct Nullable {
    Check check;
    int element = -1;
};

std::vector<Nullable> nullables(const CallShape& shape) {
    std::vector<Nullable> out;
    for (const Check& c : shape.checks) {
        if (c.kind == CheckKind::Size || c.kind == CheckKind::Step || c.kind == CheckKind::Range) continue;
        if (c.kind != CheckKind::Elements) {
            out.push_back({c});
            continue;
        }
        const size_t planes = (c.side == Side::Src ? shape.src : shape.dst).size();
        for (size_t e = 0; e < planes; ++e) out.push_back({c, static_cast<int>(e)});
    }
    return out;
}

// The status of a call with `nulled` (or nothing) null and the table's
// trailing arguments: the first check in the export's order that fails, or
// the status of the size.
StatusCode expectedStatus(const CallShape& shape, const Nullable* nulled, const CallArgs& args) {
    const RoiSize roi = args.roi;
    for (const Check& c : shape.checks) {
        if (c.kind == CheckKind::Size) {
            if (roi.width < shape.minWidth || roi.height < shape.minHeight) return BadSize;
        } else if (c.kind == CheckKind::Step) {
            if ((c.side == Side::Src ? args.srcSteps : args.dstSteps).at(static_cast<size_t>(c.index)) < 1)
                return c.refusal;
        } else if (c.kind == CheckKind::Range) {
            continue;  // the table's range is never empty
        } else if (nulled && nulled->check.kind == c.kind && nulled->check.side == c.side &&
                   nulled->check.index == c.index) {
            return NullPointer;
        }
    }
    return shape.statusFor(roi.width, roi.height);
}

// ---------------------------------------------------------------------------
// The planes
// ---------------------------------------------------------------------------

struct Plane {
    bool source = true;
    int index = 0;  // within its side
    PlaneGeom geom;
    int32_t step = 0;     // between the rows in memory, in bytes
    int32_t stepArg = 0;  // the step argument (a count of samples where the export takes one)
    size_t offset = 0;    // of the lowest byte within the allocation
    PlaneSpan span;
    uint8_t* memory = nullptr;
    size_t bytes = 0;  // offset + span.bytes
    std::vector<uint8_t> before;

    uint8_t* row0() const { return memory + offset + span.row0; }
    Plane() = default;
    Plane(const Plane&) = delete;
    Plane& operator=(const Plane&) = delete;
    ~Plane() { std::free(memory); }
};

// ---------------------------------------------------------------------------
// What the run covered
// ---------------------------------------------------------------------------

std::vector<Level> gLevels;  // the levels this processor has
Level gForced = Level::Sse41;
bool gLevelSet = false;
// Per export and level: the calls that returned a non-negative status.
std::vector<std::array<uint64_t, 3>> gAccepted;
uint64_t gCalls = 0, gRefused = 0;

int levelSlot(Level l) { return static_cast<int>(l) - 1; }

// At exit: what the calls of this process covered (none in the parent of a
// -fork run, whose children make the calls).
void report() {
    if (gCalls == 0) return;
    const bool require = std::getenv("VRQCC_FUZZ_REQUIRE_EVERY_EXPORT") != nullptr;
    std::string missing;
    uint64_t fewest = UINT64_MAX;
    for (size_t i = 0; i < shapes().size(); ++i)
        for (Level l : gLevels) {
            const uint64_t n = gAccepted[i][static_cast<size_t>(levelSlot(l))];
            fewest = std::min(fewest, n);
            if (n == 0) missing += std::string(" ") + shapes()[i].name + "@" + vrqcc::simd::levelName(l);
        }
    std::string levels;
    for (Level l : gLevels) levels += std::string(levels.empty() ? "" : ", ") + vrqcc::simd::levelName(l);
    std::fprintf(stderr,
                 "exports_fuzz: %llu calls, %llu refused; %zu exports at %zu levels (%s); fewest accepted calls of "
                 "an export at a level: %llu\n",
                 static_cast<unsigned long long>(gCalls), static_cast<unsigned long long>(gRefused), shapes().size(),
                 gLevels.size(), levels.c_str(), static_cast<unsigned long long>(fewest));
    if (require && !missing.empty()) {
        std::fprintf(stderr, "exports_fuzz: no accepted call of%s\n", missing.c_str());
        std::_Exit(1);
    }
}

// ---------------------------------------------------------------------------
// The seed corpus: every export at one of a few typical sizes, with its steps
// and offsets rotating through the kinds, and for a few exports the edge
// cases (each null, a refused size, steps of 0 and shorter than a row).
// ---------------------------------------------------------------------------

// The length of the first seed; the others are one byte longer each.
constexpr size_t kSeedLength = 96;

Input seedFor(size_t exportIndex, size_t variant, RoiSize roi) {
    const CallShape& shape = shapes()[exportIndex];
    Input in;
    in.exportSel = static_cast<uint16_t>(exportIndex);
    in.levelSel = static_cast<uint8_t>(exportIndex + variant);
    encodeExtent(roi.width, in.widthClass, in.widthValue);
    encodeExtent(roi.height, in.heightClass, in.heightValue);
    in.planes.resize(shape.src.size() + shape.dst.size());
    for (size_t p = 0; p < in.planes.size(); ++p)
        in.planes[p] = {static_cast<uint8_t>((exportIndex + variant + p) % 3), static_cast<uint8_t>(7 * p + 3),
                        static_cast<uint8_t>((5 * p + exportIndex) % 16)};
    in.extras.resize(shape.extra.size());
    return in;
}

void writeSeeds(const char* dir) {
    const RoiSize sizes[] = {{37, 5}, {64, 4}, {17, 3}, {2, 2}, {40, 6}, {9, 7}, {100, 2}, {33, 1}};
    std::vector<std::pair<std::string, Input>> seeds;
    for (size_t i = 0; i < shapes().size(); ++i) {
        const RoiSize roi = sizes[i % std::size(sizes)];
        const RoiSize accepted{std::max(roi.width, shapes()[i].minWidth), std::max(roi.height, shapes()[i].minHeight)};
        seeds.emplace_back(shapes()[i].name, seedFor(i, 0, accepted));
    }
    // The edge cases, on a 4:4:4 export with one plane a side, a planar one
    // and a 4:2:0 one with a step array.
    for (const char* name : {"vrqiRGBToYUV_8u_C3R", "vrqiYUVToRGB_8u_P3R", "vrqiYCbCr420ToBGR_8u_P3C4R"}) {
        size_t i = 0;
        while (i < shapes().size() && std::strcmp(shapes()[i].name, name) != 0) ++i;
        if (i == shapes().size()) continue;
        const std::string base = name;
        const size_t nulls = nullables(shapes()[i]).size();
        for (size_t n = 0; n < nulls; ++n) {
            Input in = seedFor(i, n, {24, 4});
            in.nullSel = static_cast<uint8_t>(0xE0 + n);
            seeds.emplace_back(base + "-null" + std::to_string(n), in);
        }
        const RoiSize refused[] = {{0, 4}, {24, -3}, {INT32_MIN, 4}};
        for (size_t k = 0; k < std::size(refused); ++k)
            seeds.emplace_back(base + "-size" + std::to_string(k), seedFor(i, k, refused[k]));
        for (StepKind kind : {StepKind::Zero, StepKind::Short}) {
            Input in = seedFor(i, 1, {29, 5});
            for (PlaneChoice& p : in.planes) p.kind = static_cast<uint8_t>(kind);
            seeds.emplace_back(base + (kind == StepKind::Zero ? "-step0" : "-shortstep"), in);
        }
    }
    // Every seed a different length: libFuzzer orders its seed inputs by
    // length alone, and equal lengths would leave their order to the
    // directory listing, which differs from one checkout to another.
    for (size_t k = 0; k < seeds.size(); ++k) {
        Input& in = seeds[k].second;
        const size_t header = encode(in).size() - in.content.size();
        in.content.resize(kSeedLength + k - header);
        for (size_t i = 0; i < in.content.size(); ++i) in.content[i] = static_cast<uint8_t>(i * 37 + k * 11);
    }
    for (const auto& [name, in] : seeds) {
        const std::vector<uint8_t> bytes = encode(in);
        const std::string path = std::string(dir) + "/" + name;
        FILE* f = std::fopen(path.c_str(), "wb");
        if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fclose(f) != 0) {
            std::fprintf(stderr, "exports_fuzz: cannot write %s\n", path.c_str());
            std::exit(1);
        }
    }
    std::fprintf(stderr, "exports_fuzz: wrote %zu seeds to %s\n", seeds.size(), dir);
}

// ---------------------------------------------------------------------------
// One call
// ---------------------------------------------------------------------------

// Fills n bytes with the input's content from position `from` on, repeated
// (or, with no content, a fixed pattern).
void fill(uint8_t* p, size_t n, const std::vector<uint8_t>& content, size_t from) {
    if (n == 0) return;
    if (content.empty()) {
        std::memset(p, 0x5A, n);
        return;
    }
    const size_t c = content.size(), first = std::min(n, c - from % c);
    std::memcpy(p, content.data() + from % c, first);
    for (size_t done = first; done < n; done += c) std::memcpy(p + done, content.data(), std::min(c, n - done));
}

// The first byte where the plane differs from `other`, from row 0.
ptrdiff_t firstDifference(const Plane& p, const std::vector<uint8_t>& other) {
    size_t b = 0;
    while (b < p.bytes && p.memory[b] == other[b]) ++b;
    return static_cast<ptrdiff_t>(b) - static_cast<ptrdiff_t>(p.offset + p.span.row0);
}

// The call under way, for the messages below.
struct CurrentCall {
    const CallShape* shape = nullptr;
    RoiSize roi{0, 0};
    const std::vector<Plane>* planes = nullptr;
    const Nullable* nulled = nullptr;
};
CurrentCall gCurrent;

// A line of text in a fixed buffer, cut at its end.
struct Text {
    char buf[2048] = {};
    size_t n = 0;
    __attribute__((format(printf, 2, 3))) void add(const char* format, ...) {
        if (n >= sizeof buf) return;
        va_list args;
        va_start(args, format);
        const int wrote = std::vsnprintf(buf + n, sizeof buf - n, format, args);
        va_end(args);
        if (wrote > 0) n += static_cast<size_t>(wrote);
    }
};

// Prints the call under way: export, size, level, each plane's extent, step
// and offset, and what is null. Formats into a fixed buffer without
// allocating, so that it can run inside AddressSanitizer's report.
void printCurrentCall() {
    const CurrentCall& c = gCurrent;
    if (!c.shape) return;
    Text text;
    text.add("exports_fuzz: the call: %s %dx%d at %s;", c.shape->name, static_cast<int>(c.roi.width),
             static_cast<int>(c.roi.height), vrqcc::simd::levelName(gForced));
    for (const Plane& p : *c.planes)
        text.add(" %s%d %dx%d step %d offset %zu;", p.source ? "src" : "dst", p.index, p.geom.width, p.geom.height,
                 static_cast<int>(p.stepArg), p.offset);
    if (const Nullable* z = c.nulled) {
        const char* side = z->check.side == Side::Src ? "source" : "destination";
        switch (z->check.kind) {
            case CheckKind::Pointer:
                text.add(" %s pointer %d null", side, z->check.index);
                break;
            case CheckKind::Array:
                text.add(" %s plane array null", side);
                break;
            case CheckKind::Steps:
                text.add(" %s step array null", side);
                break;
            case CheckKind::Elements:
                text.add(" %s plane %d null", side, z->element);
                break;
            case CheckKind::Size:
            case CheckKind::Step:
            case CheckKind::Range:
                break;
        }
    } else {
        text.add(" nothing null");
    }
    std::fprintf(stderr, "%s\n", text.buf);
}

[[noreturn]] void violation(StatusCode got, const std::string& what) {
    std::fprintf(stderr, "exports_fuzz: status %d: %s\n", static_cast<int>(got), what.c_str());
    printCurrentCall();
    __builtin_trap();
}

void run(const Input& in) {
    const size_t exportIndex = in.exportSel % shapes().size();
    const CallShape& shape = shapes()[exportIndex];
    const Level level = gLevels[in.levelSel % gLevels.size()];
    if (!gLevelSet || level != gForced) {
        vrqcc::simd::forceLevel(level);
        gForced = level;
        gLevelSet = true;
    }
    const RoiSize roi = decodeRoi(in);

    // The planes, sources first, each at its own step; a side whose planes
    // share one step argument takes its first plane's.
    const std::vector<PlaneGeom> srcGeoms = shape.srcGeoms(roi.width, roi.height);
    const std::vector<PlaneGeom> dstGeoms = shape.dstGeoms(roi.width, roi.height);
    std::vector<Plane> planes(srcGeoms.size() + dstGeoms.size());
    size_t filled = 0;
    for (size_t i = 0; i < planes.size(); ++i) {
        Plane& p = planes[i];
        p.source = i < srcGeoms.size();
        p.index = static_cast<int>(p.source ? i : i - srcGeoms.size());
        p.geom = p.source ? srcGeoms[i] : dstGeoms[i - srcGeoms.size()];
        if (p.geom.height == 0) p.geom.width = 0;  // a refused size's width may be any: no bytes
        const PlaneChoice& choice = in.planes[i];
        const bool shared = sharesOneStep(shape, p.source ? Side::Src : Side::Dst);
        const int e = p.geom.sampleBytes;
        if (shape.derivedSteps) {
            p.step = p.stepArg = p.geom.rowBytes();
        } else if (shared && p.index > 0) {
            p.step = planes[p.source ? 0 : srcGeoms.size()].step;
            p.stepArg = planes[p.source ? 0 : srcGeoms.size()].stepArg;
        } else {
            const RowStep s = rowStep(p.geom, decodeStep(choice, p.geom.rowBytes()));
            p.step = s.bytes;
            p.stepArg = s.arg;
        }
        p.offset = choice.offset % 16;
        if (p.geom.stepRule != StepRule::Bytes) p.offset = p.offset / static_cast<size_t>(e) * static_cast<size_t>(e);
        p.span = planeSpan(p.geom, p.step);
        p.bytes = p.offset + p.span.bytes;
        void* m = nullptr;
        if (posix_memalign(&m, 16, p.bytes) != 0 || !m) {
            std::fprintf(stderr, "exports_fuzz: cannot allocate %zu bytes\n", p.bytes);
            std::abort();
        }
        p.memory = static_cast<uint8_t*>(m);
        fill(p.memory, p.bytes, in.content, filled);
        filled += p.bytes;
        p.before.assign(p.memory, p.memory + p.bytes);
    }

    CallArgs args;
    for (const Plane& p : planes) {
        if (p.source) {
            args.src.push_back(p.row0());
            args.srcSteps.push_back(p.stepArg);
        } else {
            args.dst.push_back(p.row0());
            args.dstSteps.push_back(p.stepArg);
        }
    }
    args.roi = roi;
    args.extraPointer = shape.extraPointer;
    bool tableExtras = true;
    for (size_t i = 0; i < shape.extra.size(); ++i) {
        const ExtraChoice& e = in.extras[i];
        tableExtras = tableExtras && !(e.own & 1);
        args.extra.push_back(e.own & 1 ? static_cast<double>(e.value) : shape.extra[i]);
    }

    const std::vector<Nullable> canBeNull = nullables(shape);
    const Nullable* nulled = nullptr;
    if (in.nullSel >= 0xE0 && !canBeNull.empty()) {
        nulled = &canBeNull[static_cast<size_t>(in.nullSel - 0xE0) % canBeNull.size()];
        const bool s = nulled->check.side == Side::Src;
        switch (nulled->check.kind) {
            case CheckKind::Pointer:
                if (s)
                    args.src.at(static_cast<size_t>(nulled->check.index)) = nullptr;
                else
                    args.dst.at(static_cast<size_t>(nulled->check.index)) = nullptr;
                break;
            case CheckKind::Array:
                (s ? args.nullSrcArray : args.nullDstArray) = true;
                break;
            case CheckKind::Steps:
                (s ? args.nullSrcSteps : args.nullDstSteps) = true;
                break;
            case CheckKind::Elements:
                if (s)
                    args.src.at(static_cast<size_t>(nulled->element)) = nullptr;
                else
                    args.dst.at(static_cast<size_t>(nulled->element)) = nullptr;
                break;
            case CheckKind::Size:
            case CheckKind::Step:
            case CheckKind::Range:
                break;
        }
    }

    gCurrent = {&shape, roi, &planes, nulled};
    const StatusCode got = shape.call(args);
    ++gCalls;
    if (got < 0)
        ++gRefused;
    else
        ++gAccepted[exportIndex][static_cast<size_t>(levelSlot(level))];

    if (tableExtras) {
        const StatusCode want = expectedStatus(shape, nulled, args);
        const bool fromSamples = want >= 0 && shape.sampleRefusal != Success && got == shape.sampleRefusal;
        if (got != want && !fromSamples) violation(got, "want status " + std::to_string(want));
    }
    // Whole-buffer comparisons (memcmp, memcpy) keep the check cheap; the
    // byte that differs is looked for only once one does.
    for (const Plane& p : planes) {
        const std::string name = std::string(p.source ? "source" : "destination") + " plane " + std::to_string(p.index);
        if (p.source || got < 0) {
            if (p.bytes && std::memcmp(p.memory, p.before.data(), p.bytes) != 0)
                violation(got,
                          name + " changed, " + std::to_string(firstDifference(p, p.before)) + " bytes from row 0");
            continue;
        }
        // The bytes as they were, with every row's ROI bytes as they are now:
        // equal to the plane unless something outside the rows was written.
        std::vector<uint8_t> allowed = p.before;
        for (int y = 0; y < p.geom.height; ++y) {
            const size_t at = static_cast<size_t>(static_cast<ptrdiff_t>(p.offset + p.span.row0) +
                                                  static_cast<ptrdiff_t>(y) * p.step);
            std::memcpy(allowed.data() + at, p.memory + at, static_cast<size_t>(p.geom.rowBytes()));
        }
        if (p.bytes && std::memcmp(p.memory, allowed.data(), p.bytes) != 0)
            violation(got, name + " written outside its rows, " + std::to_string(firstDifference(p, allowed)) +
                               " bytes from row 0");
    }
    gCurrent = {};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    for (Level l : {Level::Sse41, Level::Avx2, Level::Avx512})
        if (vrqcc::simd::forceLevel(l)) gLevels.push_back(l);
    gAccepted.assign(shapes().size(), {});
    if (const char* dir = std::getenv("VRQCC_FUZZ_WRITE_SEEDS")) {
        writeSeeds(dir);
        std::exit(0);
    }
    std::atexit(report);
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
    __asan_set_error_report_callback([](const char*) { printCurrentCall(); });
#endif
#endif
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    run(decode(data, size));
    return 0;
}
