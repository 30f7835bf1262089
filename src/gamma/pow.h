// The vector power function: dst[i] = src[i]^exponent for i = 0 .. n-1, in
// single precision, dst equal to src or not overlapping it. An internal
// routine of the 32f gamma correction, which raises blocks of at most 384
// values, in place, to 0.45 and to 1 / 0.45.
//
// Every routine checks n < 1 (BadSize), then a null src, then a null dst
// (NullPointer), before it writes anything or touches the floating-point
// environment; then it runs under the environment of pow_environment.h.
// Elements without a real power, zero to a negative power and zero divisors
// are no errors: every element is written, and the call returns the warning
// of the last such element in array order (DivideByZeroWarning or
// MathDomainWarning), else Success.
#pragma once

#include <cstdint>

#include "vrqcc.h"

namespace vrqcc::gamma {

// The entry: PowConstKernel32f with its arguments unchanged.
StatusCode PowConst32f(const float* src, float exponent, float* dst, int32_t n);

// The working routine. It tells the exponent by its bit pattern: +-0 fills
// 1.0 (the source unread), 1 copies the bit patterns, 2 to 9 multiply from
// the left ((x x) x ...), -1 is Reciprocal32f, -2 to -4 the product then
// Reciprocal32f of it, 0.5 SquareRoot32f, -0.5 ReciprocalSqrt32f, 1.5
// PowThreeHalves32f; every other pattern (NaNs, infinities, 2.0000002
// included) takes the general path, whose unusual elements
// PowSpecialCaseHandler recomputes.
StatusCode PowConstKernel32f(const float* src, float exponent, float* dst, int32_t n);

// The routines of the special exponents.
StatusCode Reciprocal32f(const float* src, float* dst, int32_t n);      // 1 / x; zeros: DivideByZeroWarning
StatusCode SquareRoot32f(const float* src, float* dst, int32_t n);      // negatives: MathDomainWarning
StatusCode ReciprocalSqrt32f(const float* src, float* dst, int32_t n);  // zeros and negatives: both warnings
StatusCode PowThreeHalves32f(const float* src, float* dst, int32_t n);  // negatives: MathDomainWarning

// One element x^y of a class the general path flags (zero, negative,
// denormal, infinite, NaN, the largest finite base, a non-finite exponent, a
// result beyond about 2^+-93.5), computed in double precision and rounded
// once: its result in *result, and 0 or MathDomainWarning.
StatusCode PowSpecialCaseHandler(const float* x, const float* y, float* result);

// The recomputations of the special exponents' unusual elements: the result
// in *result and the element's code.
StatusCode ReciprocalSpecialCase(const float* x, float* result);
StatusCode SquareRootSpecialCase(const float* x, float* result);
StatusCode ReciprocalSqrtSpecialCase(const float* x, float* result);
StatusCode PowThreeHalvesSpecialCase(const float* x, float* result);

// The one place where an element's nonzero code could be reported: called
// with the code, the element's index and the call's arrays after the
// element's result is stored. It reports nothing; no report leaves the
// library.
void PowErrorCallback(StatusCode code, int32_t index, const float* src, const float* src2, float* dst, float* dst2,
                      const char* routine);

}  // namespace vrqcc::gamma
