// The call shape of every export: what its images look like, what sizes it
// accepts, the order of its argument checks, and a way to call it from one
// generic argument record. The refusal runner, the whole-export sweeps, the
// fuzz target, the thread test and the bench all read the one table of
// shapes (exportShapes()), so a new export is covered by its one line there.
// Nothing here needs the test framework.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "support/geometry.h"
#include "vrqcc.h"

namespace vrqcc::test {

// ---------------------------------------------------------------------------
// Planes
// ---------------------------------------------------------------------------

enum class Sample { U8, U16, S16, U32, S32, F32, F64 };
int sampleBytes(Sample s);

// How one plane's extent follows from the ROI: width w / hDiv and height
// h / vDiv, rounded down (Floor, the whole granules) or up (Ceil, a last
// partial granule kept); a plane without columns has no rows either.
enum class Round { Floor, Ceil };
struct PlaneRule {
    int channels = 1;  // samples a pixel (a packed 4:2:2 plane: 2 a pixel)
    Sample sample = Sample::U8;
    int hDiv = 1, vDiv = 1;
    Round round = Round::Floor;
    StepRule stepRule = StepRule::Bytes;
    // The plane's columns (of `channels` samples) from the width, where no
    // subsampling gives them (a v210 row: its words); nullptr: w / hDiv.
    int (*columns)(int w) = nullptr;
    // A four-channel destination whose fourth channel the export neither
    // reads nor writes (AC4): another thread may own those bytes.
    bool untouchedFourth = false;
    PlaneGeom geom(int w, int h) const;
};

// Full-resolution planes of `channels` bytes a pixel, and the chroma planes
// of the 8-bit subsampled layouts.
PlaneRule full8(int channels);
PlaneRule ac4Destination();             // four bytes a pixel, the fourth untouched
PlaneRule chroma420(int channels = 1);  // floor(w/2) x floor(h/2) samples (pairs: channels 2)
PlaneRule chroma422(int channels = 1);  // ceil(w/2) x h samples
// A full-resolution plane of `channels` samples of any type a pixel.
PlaneRule fullPlane(int channels, Sample sample);
// Full-resolution planes of 16-bit or float samples whose byte steps the
// export rounds toward zero to whole samples.
PlaneRule fullElements(int channels, Sample sample);

// ---------------------------------------------------------------------------
// Argument checks, in an export's order
// ---------------------------------------------------------------------------
enum class Side { Src, Dst };
enum class CheckKind {
    Pointer,   // a direct pointer argument: plane `index` of its side
    Array,     // the plane-pointer array itself
    Steps,     // the PlaneSteps array
    Elements,  // every element of the plane-pointer array, plane 0 first
    Size,      // width and height below the minimum
    Step,      // the row step of plane `index` of its side below 1: `refusal`
    Range,     // a value range whose high end is not above its low end (EmptyValueRange):
               // extra[index] is the low end, extra[index + 1] the high end
};
struct Check {
    CheckKind kind;
    Side side = Side::Src;
    int index = 0;
    StatusCode refusal = BadStep;  // a Step check's status
};
inline constexpr Check srcPtr(int i = 0) { return {CheckKind::Pointer, Side::Src, i}; }
inline constexpr Check dstPtr(int i = 0) { return {CheckKind::Pointer, Side::Dst, i}; }
inline constexpr Check srcArray() { return {CheckKind::Array, Side::Src}; }
inline constexpr Check dstArray() { return {CheckKind::Array, Side::Dst}; }
inline constexpr Check srcSteps() { return {CheckKind::Steps, Side::Src}; }
inline constexpr Check dstSteps() { return {CheckKind::Steps, Side::Dst}; }
inline constexpr Check srcPlanes() { return {CheckKind::Elements, Side::Src}; }
inline constexpr Check dstPlanes() { return {CheckKind::Elements, Side::Dst}; }
inline constexpr Check roiSize() { return {CheckKind::Size}; }
inline constexpr Check srcStep(int i = 0, StatusCode refusal = BadStep) {
    return {CheckKind::Step, Side::Src, i, refusal};
}
inline constexpr Check dstStep(int i = 0, StatusCode refusal = BadStep) {
    return {CheckKind::Step, Side::Dst, i, refusal};
}
inline constexpr Check valueRange(int lowIndex = 0) { return {CheckKind::Range, Side::Src, lowIndex}; }

// ---------------------------------------------------------------------------
// A generic call
// ---------------------------------------------------------------------------

// The arguments of one call: the planes of each side in argument order, their
// steps, the ROI and the export's own trailing arguments. An adapter maps
// them onto the export's parameters by type and position: a pointer to
// const samples takes the next source plane, a pointer to samples the next
// destination plane, a plane-pointer array all planes of its side, an
// int32_t after a plane its step (after an array the first plane's step), a
// const int32_t* the step array, RoiSize the ROI, every number after the ROI
// the next value of `extra`, and a pointer after the ROI `extraPointer`.
struct CallArgs {
    std::vector<const void*> src;
    std::vector<int32_t> srcSteps;
    std::vector<void*> dst;
    std::vector<int32_t> dstSteps;
    RoiSize roi{0, 0};
    std::vector<double> extra;
    const void* extraPointer = nullptr;  // what a pointer argument after the ROI points to (may be null)
    // What a refusal case nulls beyond a single plane pointer.
    bool nullSrcArray = false, nullDstArray = false, nullSrcSteps = false, nullDstSteps = false;
};

using CallFn = StatusCode (*)(const CallArgs&);

namespace detail {

template <class T>
struct IsPlaneArray : std::false_type {};
template <class T>
struct IsPlaneArray<T* const*> : std::true_type {};

class Marshal {
public:
    explicit Marshal(const CallArgs& a) : a_(a) {}

    template <class P>
    P get() {
        if constexpr (std::is_same_v<P, RoiSize>) {
            afterRoi_ = true;
            return a_.roi;
        } else if constexpr (std::is_arithmetic_v<P>) {
            if (afterRoi_ || !std::is_same_v<P, int32_t>) return static_cast<P>(a_.extra.at(extra_++));
            return last_ == Side::Src ? a_.srcSteps.at(static_cast<size_t>(lastIndex_))
                                      : a_.dstSteps.at(static_cast<size_t>(lastIndex_));
        } else if constexpr (std::is_same_v<P, const int32_t*>) {
            if (last_ == Side::Src) return a_.nullSrcSteps ? nullptr : a_.srcSteps.data();
            return a_.nullDstSteps ? nullptr : a_.dstSteps.data();
        } else if constexpr (IsPlaneArray<P>::value) {
            using Elem = std::remove_const_t<std::remove_pointer_t<P>>;  // T*, T maybe const
            constexpr bool source = std::is_const_v<std::remove_pointer_t<Elem>>;
            last_ = source ? Side::Src : Side::Dst;
            lastIndex_ = 0;
            // The array the export reads: the planes of the side, each as the
            // export's pointer type.
            auto array = std::make_shared<std::vector<Elem>>();
            if constexpr (source) {
                for (const void* q : a_.src) array->push_back(static_cast<Elem>(q));
                nextSrc_ = static_cast<int>(a_.src.size());
            } else {
                for (void* q : a_.dst) array->push_back(static_cast<Elem>(q));
                nextDst_ = static_cast<int>(a_.dst.size());
            }
            keep_.push_back(array);
            if (source ? a_.nullSrcArray : a_.nullDstArray) return nullptr;
            return array->data();
        } else {
            static_assert(std::is_pointer_v<P>, "an unknown parameter type");
            if (afterRoi_) return static_cast<P>(const_cast<void*>(a_.extraPointer));
            if constexpr (std::is_const_v<std::remove_pointer_t<P>>) {
                last_ = Side::Src, lastIndex_ = nextSrc_;
                return static_cast<P>(a_.src.at(static_cast<size_t>(nextSrc_++)));
            } else {
                last_ = Side::Dst, lastIndex_ = nextDst_;
                return static_cast<P>(a_.dst.at(static_cast<size_t>(nextDst_++)));
            }
        }
    }

private:
    const CallArgs& a_;
    std::vector<std::shared_ptr<void>> keep_;  // plane-pointer arrays handed to the call
    Side last_ = Side::Src;
    int lastIndex_ = 0, nextSrc_ = 0, nextDst_ = 0;
    size_t extra_ = 0;
    bool afterRoi_ = false;
};

template <class F>
struct Caller;
template <class... P>
struct Caller<StatusCode (*)(P...)> {
    template <StatusCode (*Fn)(P...)>
    static StatusCode call(const CallArgs& a) {
        Marshal m(a);
        std::tuple<P...> args{m.template get<P>()...};  // braced: evaluated left to right
        return std::apply(Fn, args);
    }
};

}  // namespace detail

// The adapter of one export.
template <auto Fn>
StatusCode callExport(const CallArgs& a) {
    return detail::Caller<decltype(Fn)>::template call<Fn>(a);
}

// ---------------------------------------------------------------------------
// The shape record
// ---------------------------------------------------------------------------
struct CallShape {
    const char* name = nullptr;
    CallFn call = nullptr;
    std::vector<PlaneRule> src = {}, dst = {};
    std::vector<Check> checks = {};  // in the export's order
    int minWidth = 1, minHeight = 1;
    // The status of a size at or above the minimum (Success unless the
    // layout says otherwise, as a 4:2:0 odd size does).
    StatusCode (*status)(int w, int h) = nullptr;
    std::vector<double> extra = {};  // the export's trailing arguments in a valid call
    // Steps derived from the width (the forms without R): the call takes no
    // step, so the planes must be tight.
    bool derivedSteps = false;
    // The export's pointer argument after the ROI in a valid call (weights,
    // say); nullptr where the export takes none, or where null is valid.
    const void* extraPointer = nullptr;
    // How the sweeps and the bench fill every plane's ROI bytes (n bytes,
    // seeded): for sample values that the export's arithmetic expects, such
    // as floats within a value range. Null: seeded random bytes.
    void (*content)(uint8_t* bytes, size_t n, uint64_t seed) = nullptr;
    // Whether a row's result depends on other rows (an image statistic, an
    // error carried down): such an export is not the same as row-by-row
    // calls, and a step test compares it with one call on the rows as the
    // steps address them, laid out tight.
    bool wholeImage = false;
    // A refusal that the sample values can give (an image statistic out of
    // range), which a call may return in place of its status, writing
    // nothing; Success: none.
    StatusCode sampleRefusal = Success;

    // The status of a call of size w x h with good arguments.
    StatusCode statusFor(int w, int h) const {
        if (w < minWidth || h < minHeight) return BadSize;
        return status ? status(w, h) : StatusCode{Success};
    }
    std::vector<PlaneGeom> srcGeoms(int w, int h) const;
    std::vector<PlaneGeom> dstGeoms(int w, int h) const;
};

StatusCode oddSize420(int w, int h);

// Every built export, one row each.
const std::vector<CallShape>& exportShapes();
const CallShape& shapeOf(const std::string& name);

}  // namespace vrqcc::test
