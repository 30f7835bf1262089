// Gamma correction of 32f images: the BT.709 curve on a sample's position in
// the caller's value range [low, high].
//
// Per sample s: d = s - low, y = d R with R = 1 / (high - low), and
//   forward  y < 0.018:   4.5 d + low
//            otherwise:   (y^0.45 1.099 - 0.099) w + low          (w = high - low)
//   inverse  y < 0.0812:  d (1 / 4.5) + low
//            otherwise:   ((y + 0.099) (1 / 1.099))^(1 / 0.45) w + low
// each operation in single precision in that order, with the powers from
// PowConst32f. Both branches come from the same d and nothing is clamped:
// below low the linear segment goes on, above high the power segment. A NaN
// y fails every comparison and takes the power branch, so it gives a NaN.
//
// Some forms take R and y (and the inverse's t) in double precision, with
// the single-precision constants widened; their power input is y (t)
// rounded to single precision. Which forms do is part of their definition:
//   forward  AC4IR                    double
//   inverse  AC4IR, AC4R, IP3R, P3R   double (t rounded to single)
//   the others                        single
#pragma once

#include <bit>
#include <cstdint>

namespace vrqcc::gamma {

enum class Direction { Forward, Inverse };
enum class Precision { Single, Double };

// Each the single-precision value nearest to its decimal.
inline constexpr float kFwdThreshold = 0.018f;
inline constexpr float kInvThreshold = 0.0812f;
inline constexpr float kSlope = 4.5f;
inline constexpr float kInvSlope = static_cast<float>(1.0 / 4.5);  // 0.2222222239
inline constexpr float kGain = 1.099f;
inline constexpr float kOffset = 0.099f;
inline constexpr float kInvGain = static_cast<float>(1.0 / 1.099);        // 0.9099181294
inline constexpr float kFwdExponent = std::bit_cast<float>(0x3EE66666u);  // 0.45
inline constexpr float kInvExponent = std::bit_cast<float>(0x400E38E4u);  // 1 / 0.45

// The value range, derived once per call.
struct GammaRange {
    float low = 0;
    float w = 0;    // high - low
    float r = 0;    // 1 / w
    double rd = 0;  // 1 / w in double precision
};

inline GammaRange gammaRange(float low, float high) {
    GammaRange g;
    g.low = low;
    g.w = high - low;
    g.r = 1.0f / g.w;
    g.rd = 1.0 / static_cast<double>(g.w);
    return g;
}

// The range's test: empty unless high - low > 0 (a NaN width passes).
inline bool emptyRange(float low, float high) { return 0.0f >= high - low; }

template <Direction D, Precision P>
struct Curve {
    static constexpr float exponent() { return D == Direction::Forward ? kFwdExponent : kInvExponent; }

    // The value raised to the power for a sample at distance d from low.
    static float powerInput(float d, const GammaRange& g) {
        if constexpr (P == Precision::Single) {
            const float y = d * g.r;
            if constexpr (D == Direction::Forward) return y;
            return (y + kOffset) * kInvGain;
        } else {
            const double y = static_cast<double>(d) * g.rd;
            if constexpr (D == Direction::Forward) return static_cast<float>(y);
            return static_cast<float>((y + static_cast<double>(kOffset)) * static_cast<double>(kInvGain));
        }
    }

    // The branch result of a sample at distance d whose power is p, before
    // low is added.
    static float relative(float d, float p, const GammaRange& g) {
        bool linear;
        if constexpr (P == Precision::Single) {
            linear = d * g.r < (D == Direction::Forward ? kFwdThreshold : kInvThreshold);
        } else {
            linear = static_cast<double>(d) * g.rd <
                     static_cast<double>(D == Direction::Forward ? kFwdThreshold : kInvThreshold);
        }
        if constexpr (D == Direction::Forward) return linear ? kSlope * d : (p * kGain - kOffset) * g.w;
        return linear ? d * kInvSlope : p * g.w;
    }
};

}  // namespace vrqcc::gamma
