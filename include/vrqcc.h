/*
 * vrqcc: image colour-conversion primitives.
 *
 * One C interface, valid C99 and C++. Every image function takes pointers to
 * the first pixel of a region of interest (ROI), signed row steps in bytes and
 * the ROI size, converts the region and returns a StatusCode. The
 * conversions built so far do not check steps: a step of 0, a step shorter
 * than a row and a negative step are all accepted, and row y of a plane
 * starts at its pointer plus y times its step. Calls are
 * independent: there are no handles, no state between calls and no
 * allocation, and every function may run on several threads at once as long
 * as their destinations differ.
 *
 * This header declares exactly the functions the library defines.
 */
#ifndef VRQCC_H
#define VRQCC_H

#include <stdint.h>

#if defined(VRQCC_BUILDING_LIBRARY) && defined(__GNUC__)
#define VRQCC_API __attribute__((visibility("default")))
#else
#define VRQCC_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* ---------------------------------------------------------------------------
 * Status codes: zero is success, negative values are errors detected before
 * anything was written, positive values are warnings returned after the
 * function has written its result.
 *
 * The constants keep their short names. Some system headers define macros
 * of the same spelling (X11 defines Success, for one); the names are
 * protected while they are declared here and the caller's macros are given
 * back afterwards, so this header can be included before or after such
 * headers.
 * ------------------------------------------------------------------------- */
typedef int32_t StatusCode;

#pragma push_macro("Success")
#pragma push_macro("NullPointer")
#pragma push_macro("BadSize")
#pragma push_macro("BadStep")
#pragma push_macro("BadEnumValue")
#pragma push_macro("EmptyValueRange")
#pragma push_macro("UnsupportedChannelLayout")
#pragma push_macro("LevelsOutOfRange")
#pragma push_macro("NoiseOutOfRange")
#pragma push_macro("UnsupportedDitherKind")
#pragma push_macro("RandomStateMismatch")
#pragma push_macro("OddSizeWarning")
#pragma push_macro("NegativeStatistic")
#pragma push_macro("DivideByZeroWarning")
#pragma push_macro("MathDomainWarning")
#undef Success
#undef NullPointer
#undef BadSize
#undef BadStep
#undef BadEnumValue
#undef EmptyValueRange
#undef UnsupportedChannelLayout
#undef LevelsOutOfRange
#undef NoiseOutOfRange
#undef UnsupportedDitherKind
#undef RandomStateMismatch
#undef OddSizeWarning
#undef NegativeStatistic
#undef DivideByZeroWarning
#undef MathDomainWarning

enum {
    Success = 0,
    /* errors */
    UnsupportedDitherKind = -224,
    NoiseOutOfRange = -55,
    LevelsOutOfRange = -54,
    EmptyValueRange = -49,
    UnsupportedChannelLayout = -47,
    BadStep = -16,
    RandomStateMismatch = -13, /* internal random generator only */
    NullPointer = -8,
    BadSize = -6,
    BadEnumValue = -5,
    /* warnings */
    NegativeStatistic = 1,
    DivideByZeroWarning = 18, /* internal only */
    MathDomainWarning = 19,   /* internal only */
    OddSizeWarning = 35
};

#pragma pop_macro("Success")
#pragma pop_macro("NullPointer")
#pragma pop_macro("BadSize")
#pragma pop_macro("BadStep")
#pragma pop_macro("BadEnumValue")
#pragma pop_macro("EmptyValueRange")
#pragma pop_macro("UnsupportedChannelLayout")
#pragma pop_macro("LevelsOutOfRange")
#pragma pop_macro("NoiseOutOfRange")
#pragma pop_macro("UnsupportedDitherKind")
#pragma pop_macro("RandomStateMismatch")
#pragma pop_macro("OddSizeWarning")
#pragma pop_macro("NegativeStatistic")
#pragma pop_macro("DivideByZeroWarning")
#pragma pop_macro("MathDomainWarning")

/* ---------------------------------------------------------------------------
 * Shared types
 * ------------------------------------------------------------------------- */

/* Region of interest: width then height in pixels. Never unsigned: a
 * negative width or height is refused like zero. */
typedef struct RoiSize {
    int32_t width;
    int32_t height;
} RoiSize;

/* Region of interest placed inside a larger source image. */
typedef struct RoiRect {
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
} RoiRect;

/* The size and step type of the _L functions: 32-bit in this library, so
 * each _L function has exactly the arguments of its twin without _L. */
typedef int32_t LongSize;

/* The library's constant version record. */
typedef struct LibraryVersionInfo {
    int32_t majorVersion;
    int32_t minorVersion;
    int32_t patchVersion;
    uint32_t buildRevision;
    char cpuTargetCode[4];     /* processor level the library is built for */
    const char* libraryName;   /* instruction set and target code */
    const char* versionText;   /* "major.minor.patch (r0x<revision>)" */
    const char* buildDateText;
} LibraryVersionInfo;

/* ---------------------------------------------------------------------------
 * Library version
 * ------------------------------------------------------------------------- */

/* Returns the constant version record; every call returns the same pointer.
 * The record and its strings must not be written or freed. */
VRQCC_API const LibraryVersionInfo* vrqccGetLibVersion(void);

/* ---------------------------------------------------------------------------
 * RGB to YUV 4:4:4 (analog YUV: Y = 0.299 R + 0.587 G + 0.114 B,
 * U = 0.492 (B - Y) + 128, V = 0.877 (R - Y) + 128)
 *
 * A row is converted in two spans: the first columns (a count that depends
 * on the width alone) with 16-bit vector arithmetic, the rest with 32-bit
 * arithmetic; the two can differ by one in a sample. Steps are not checked.
 * Errors: NullPointer for a null pointer argument, BadSize for a width or
 * height below 1 (planar forms test the plane pointers after the size).
 * ------------------------------------------------------------------------- */

/* Packed RGB to packed YUV. */
VRQCC_API StatusCode vrqiRGBToYUV_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                         int32_t dstStep, RoiSize roiSize);
/* RGBA to YUVA; the destination's fourth byte keeps its contents. */
VRQCC_API StatusCode vrqiRGBToYUV_8u_AC4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                          int32_t dstStep, RoiSize roiSize);
/* Packed RGB to Y, U and V planes sharing one step. */
VRQCC_API StatusCode vrqiRGBToYUV_8u_C3P3R(const uint8_t* pSrc, int32_t srcStep,
                                           uint8_t* const pDst[3], int32_t dstStep,
                                           RoiSize roiSize);
/* R, G and B planes to Y, U and V planes. */
VRQCC_API StatusCode vrqiRGBToYUV_8u_P3R(const uint8_t* const pSrc[3], int32_t srcStep,
                                         uint8_t* const pDst[3], int32_t dstStep, RoiSize roiSize);
/* RGBA to Y, U, V and alpha planes; the alpha plane receives the source's
 * fourth byte. */
VRQCC_API StatusCode vrqiRGBToYUV_8u_AC4P4R(const uint8_t* pSrc, int32_t srcStep,
                                            uint8_t* const pDst[4], int32_t dstStep,
                                            RoiSize roiSize);

/* ---------------------------------------------------------------------------
 * RGB to YCbCr 4:4:4 (BT.601 studio range: Y = 16 + 0.257 R + 0.504 G + 0.098 B,
 * Cb = 128 - 0.148 R - 0.291 G + 0.439 B, Cr = 128 + 0.439 R - 0.368 G - 0.071 B)
 *
 * Every pixel is converted from its own R, G and B; Y lies in 16..235 and Cb,
 * Cr in 16..240. A row is converted in two spans: the first columns (a count
 * that depends on the width alone) with 16-bit vector arithmetic, the rest
 * with 32-bit arithmetic; the two can differ by one in a sample. Planes of
 * one image share one step. Steps are not checked. Errors: NullPointer for a
 * null pointer argument, plane array or plane, BadSize for a width or height
 * below 1; vrqiRGBToYCbCr_8u_C3P3R and vrqiRGBToYCbCr_8u_AC4P3R test their
 * planes with the pointers, vrqiRGBToYCbCr_8u_P3R after the size.
 * ------------------------------------------------------------------------- */

/* Packed RGB to packed YCbCr. */
VRQCC_API StatusCode vrqiRGBToYCbCr_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                           int32_t dstStep, RoiSize roiSize);
/* RGBA to YCbCr with a fourth byte; the source's fourth byte takes no part and
 * the destination's is neither read nor written. */
VRQCC_API StatusCode vrqiRGBToYCbCr_8u_AC4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                            int32_t dstStep, RoiSize roiSize);
/* Packed RGB to Y, Cb and Cr planes. */
VRQCC_API StatusCode vrqiRGBToYCbCr_8u_C3P3R(const uint8_t* pSrc, int32_t srcStep,
                                             uint8_t* const pDst[3], int32_t dstStep,
                                             RoiSize roiSize);
/* RGBA to Y, Cb and Cr planes; the fourth byte takes no part. */
VRQCC_API StatusCode vrqiRGBToYCbCr_8u_AC4P3R(const uint8_t* pSrc, int32_t srcStep,
                                              uint8_t* const pDst[3], int32_t dstStep,
                                              RoiSize roiSize);
/* R, G and B planes to Y, Cb and Cr planes. */
VRQCC_API StatusCode vrqiRGBToYCbCr_8u_P3R(const uint8_t* const pSrc[3], int32_t srcStep,
                                           uint8_t* const pDst[3], int32_t dstStep, RoiSize roiSize);

/* ---------------------------------------------------------------------------
 * RGB to YCbCr 4:2:0 (BT.601 studio range: Y = 16 + 0.257 R + 0.504 G + 0.098 B
 * per pixel; Cb = 128 - 0.148 R - 0.291 G + 0.439 B and
 * Cr = 128 + 0.439 R - 0.368 G - 0.071 B on the mean of each 2x2 block)
 *
 * P3 destinations are three planes with a step each (Y, Cb, Cr; Y, Cr, Cb in
 * the YCrCb names); P2 destinations are a luma plane and a chroma plane of
 * Cb, Cr byte pairs, each with its step. Chroma row i holds the w/2 samples
 * (pairs) of source rows 2i and 2i+1. Only whole 2x2 blocks are converted:
 * with an odd width or height the last luma column or row keeps its contents
 * and OddSizeWarning is returned. The first columns of every row pair (a
 * count that depends on the width alone) are converted with 16-bit vector
 * arithmetic, the rest with 32-bit arithmetic; the two can differ by one in a
 * sample. The fourth byte of an AC4 or C4 source takes no part. Steps are not
 * checked. Errors: NullPointer for a null pointer, plane array, steps array
 * or plane; BadSize for a width or height below the minimum: 2 for the
 * three-plane forms but vrqiRGBToYCbCr420_8u_C3P3R, which test their planes
 * with the pointers; 1 for vrqiRGBToYCbCr420_8u_C3P3R, which tests its planes
 * after the size, and for the two-plane forms.
 * ------------------------------------------------------------------------- */

/* B,G,R to Y, Cb, Cr planes. */
VRQCC_API StatusCode vrqiBGRToYCbCr420_8u_C3P3R(const uint8_t* pSrc, int32_t srcStep,
                                                uint8_t* const pDst[3], const int32_t dstStep[3],
                                                RoiSize roiSize);
/* B,G,R to Y, Cr, Cb planes. */
VRQCC_API StatusCode vrqiBGRToYCrCb420_8u_C3P3R(const uint8_t* pSrc, int32_t srcStep,
                                                uint8_t* const pDst[3], const int32_t dstStep[3],
                                                RoiSize roiSize);
/* B,G,R,A to Y, Cb, Cr planes. */
VRQCC_API StatusCode vrqiBGRToYCbCr420_8u_AC4P3R(const uint8_t* pSrc, int32_t srcStep,
                                                 uint8_t* const pDst[3], const int32_t dstStep[3],
                                                 RoiSize roiSize);
/* B,G,R,A to Y, Cr, Cb planes. */
VRQCC_API StatusCode vrqiBGRToYCrCb420_8u_AC4P3R(const uint8_t* pSrc, int32_t srcStep,
                                                 uint8_t* const pDst[3], const int32_t dstStep[3],
                                                 RoiSize roiSize);
/* R,G,B,A to Y, Cr, Cb planes. */
VRQCC_API StatusCode vrqiRGBToYCrCb420_8u_AC4P3R(const uint8_t* pSrc, int32_t srcStep,
                                                 uint8_t* const pDst[3], const int32_t dstStep[3],
                                                 RoiSize roiSize);
/* R,G,B to Y, Cb, Cr planes. */
VRQCC_API StatusCode vrqiRGBToYCbCr420_8u_C3P3R(const uint8_t* pSrc, int32_t srcStep,
                                                uint8_t* const pDst[3], const int32_t dstStep[3],
                                                RoiSize roiSize);
/* B,G,R to a luma plane and an interleaved Cb, Cr plane. */
VRQCC_API StatusCode vrqiBGRToYCbCr420_8u_C3P2R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDstY,
                                                int32_t dstYStep, uint8_t* pDstCbCr,
                                                int32_t dstCbCrStep, RoiSize roiSize);
/* B,G,R,A to a luma plane and an interleaved Cb, Cr plane. */
VRQCC_API StatusCode vrqiBGRToYCbCr420_8u_AC4P2R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDstY,
                                                 int32_t dstYStep, uint8_t* pDstCbCr,
                                                 int32_t dstCbCrStep, RoiSize roiSize);
/* R,G,B to a luma plane and an interleaved Cb, Cr plane. */
VRQCC_API StatusCode vrqiRGBToYCbCr420_8u_C3P2R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDstY,
                                                int32_t dstYStep, uint8_t* pDstCbCr,
                                                int32_t dstCbCrStep, RoiSize roiSize);
/* R,G,B,X to a luma plane and an interleaved Cb, Cr plane. */
VRQCC_API StatusCode vrqiRGBToYCbCr420_8u_C4P2R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDstY,
                                                int32_t dstYStep, uint8_t* pDstCbCr,
                                                int32_t dstCbCrStep, RoiSize roiSize);

/* ---------------------------------------------------------------------------
 * YUV 4:4:4 to RGB (the inverse of analog YUV: R = Y + 1.140 V',
 * G = Y - 0.394 U' - 0.581 V', B = Y + 2.032 U', with U' = U - 128 and
 * V' = V - 128; results saturated to 0..255)
 *
 * Each pixel is converted from its own Y, U and V. Three functions convert
 * the first columns of a row (a count that depends on the width alone) with
 * 16-bit vector arithmetic and the rest with 32-bit arithmetic; the two can
 * differ by one in a sample. Steps are not checked. Errors: NullPointer for a
 * null pointer argument, BadSize for a width or height below 1 (planar forms
 * test the plane pointers after the size).
 * ------------------------------------------------------------------------- */

/* Packed YUV to packed RGB. */
VRQCC_API StatusCode vrqiYUVToRGB_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                         int32_t dstStep, RoiSize roiSize);
/* YUV with an ignored fourth byte to RGB; the destination's fourth byte
 * keeps its contents. */
VRQCC_API StatusCode vrqiYUVToRGB_8u_AC4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                          int32_t dstStep, RoiSize roiSize);
/* Packed YUV to RGBA; alpha is written into every fourth byte. */
VRQCC_API StatusCode vrqiYUVToRGB_8u_C3C4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                           int32_t dstStep, RoiSize roiSize, uint8_t alpha);
/* Y, U and V planes sharing one step to packed RGB. */
VRQCC_API StatusCode vrqiYUVToRGB_8u_P3C3R(const uint8_t* const pSrc[3], int32_t srcStep, uint8_t* pDst,
                                           int32_t dstStep, RoiSize roiSize);
/* Y, U and V planes to R, G and B planes (destination planes tested first). */
VRQCC_API StatusCode vrqiYUVToRGB_8u_P3R(const uint8_t* const pSrc[3], int32_t srcStep,
                                         uint8_t* const pDst[3], int32_t dstStep, RoiSize roiSize);

/* ---------------------------------------------------------------------------
 * YCbCr 4:4:4 to RGB (the inverse of BT.601 studio range:
 * R = 1.164 (Y - 16) + 1.596 Cr', G = 1.164 (Y - 16) - 0.392 Cb' - 0.813 Cr',
 * B = 1.164 (Y - 16) + 2.017 Cb', with Cb' = Cb - 128 and Cr' = Cr - 128;
 * the _709CSC forms invert the BT.709 studio-range set:
 * R = 1.164 (Y - 16) + 1.793 Cr', G = 1.164 (Y - 16) - 0.213 Cb' - 0.534 Cr',
 * B = 1.164 (Y - 16) + 2.115 Cb'; results saturated to 0..255)
 *
 * Each pixel is converted from its own Y, Cb and Cr. Every function has its
 * own fixed-point arithmetic, and five convert the first columns of a row (a
 * count that depends on the width alone) with 16-bit vector arithmetic and
 * the rest with 32-bit arithmetic; the two can differ by one in a sample.
 * Planes of one image share one step. A C4 destination takes alpha in every
 * pixel. Steps are not checked. Errors: NullPointer for a null pointer
 * argument, plane array or plane, BadSize for a width or height below 1; the
 * planes are tested with the pointers, except in vrqiYCbCrToRGB_8u_P3C4R and
 * vrqiYCbCrToRGB_8u_P3R, which test them after the size (P3R its destination
 * planes before its source planes).
 * ------------------------------------------------------------------------- */

/* Packed YCbCr to packed RGB. */
VRQCC_API StatusCode vrqiYCbCrToRGB_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                           int32_t dstStep, RoiSize roiSize);
/* YCbCr with an ignored fourth byte to RGB; the destination's fourth byte is
 * neither read nor written. */
VRQCC_API StatusCode vrqiYCbCrToRGB_8u_AC4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                            int32_t dstStep, RoiSize roiSize);
/* Y, Cb and Cr planes to R,G,B. */
VRQCC_API StatusCode vrqiYCbCrToRGB_8u_P3C3R(const uint8_t* const pSrc[3], int32_t srcStep, uint8_t* pDst,
                                             int32_t dstStep, RoiSize roiSize);
/* Y, Cb and Cr planes to R,G,B,alpha (planes tested after the size). */
VRQCC_API StatusCode vrqiYCbCrToRGB_8u_P3C4R(const uint8_t* const pSrc[3], int32_t srcStep, uint8_t* pDst,
                                             int32_t dstStep, RoiSize roiSize, uint8_t alpha);
/* Y, Cb and Cr planes to R, G and B planes (planes tested after the size,
 * the destination planes first). */
VRQCC_API StatusCode vrqiYCbCrToRGB_8u_P3R(const uint8_t* const pSrc[3], int32_t srcStep,
                                           uint8_t* const pDst[3], int32_t dstStep, RoiSize roiSize);
/* Y, Cb and Cr planes to B,G,R. */
VRQCC_API StatusCode vrqiYCbCrToBGR_8u_P3C3R(const uint8_t* const pSrc[3], int32_t srcStep, uint8_t* pDst,
                                             int32_t dstStep, RoiSize roiSize);
/* Y, Cb and Cr planes to B,G,R,alpha. */
VRQCC_API StatusCode vrqiYCbCrToBGR_8u_P3C4R(const uint8_t* const pSrc[3], int32_t srcStep, uint8_t* pDst,
                                             int32_t dstStep, RoiSize roiSize, uint8_t alpha);
/* Y, Cb and Cr planes (BT.709 studio range) to B,G,R. */
VRQCC_API StatusCode vrqiYCbCrToBGR_709CSC_8u_P3C3R(const uint8_t* const pSrc[3], int32_t srcStep,
                                                    uint8_t* pDst, int32_t dstStep, RoiSize roiSize);
/* Y, Cb and Cr planes (BT.709 studio range) to B,G,R,alpha. */
VRQCC_API StatusCode vrqiYCbCrToBGR_709CSC_8u_P3C4R(const uint8_t* const pSrc[3], int32_t srcStep,
                                                    uint8_t* pDst, int32_t dstStep, RoiSize roiSize,
                                                    uint8_t alpha);

/* ---------------------------------------------------------------------------
 * YCbCr 4:2:0 to RGB (the inverse of BT.601 studio range:
 * R = 1.164 (Y - 16) + 1.596 Cr', G = 1.164 (Y - 16) - 0.392 Cb' - 0.813 Cr',
 * B = 1.164 (Y - 16) + 2.017 Cb', with Cb' = Cb - 128 and Cr' = Cr - 128;
 * the _709CSC and _709HDTV forms invert the BT.709 studio-range and HDTV sets;
 * results saturated to 0..255)
 *
 * P3 sources are three planes with a step each (Y, Cb, Cr; Y, Cr, Cb in the
 * YCrCb names); P2 sources are a luma plane and a chroma plane of Cb, Cr byte
 * pairs (Cr, Cb in the YCrCb names), each with its step. Chroma row i serves
 * rows 2i and 2i+1, and every pixel of a 2x2 block takes the block's chroma
 * unchanged. Only whole 2x2 blocks are converted: with an odd width or height
 * the last destination column or row keeps its contents and OddSizeWarning
 * is returned. Some functions convert the first 8 floor(w/8) columns of every
 * row pair with 16-bit vector arithmetic and the rest with 32-bit arithmetic;
 * the two can differ by one in a sample. A C4 destination takes alpha in
 * every written pixel. Steps are not checked. Errors: NullPointer for a null
 * pointer, plane array or steps array, BadSize for a width or height below 1;
 * the P3 forms test their planes after the size, and vrqiYCrCb420ToBGR_8u_P2C4R
 * and vrqiYCrCb420ToRGB_8u_P2C4R test the size before their pointers.
 * ------------------------------------------------------------------------- */

/* Y, Cb, Cr planes to B,G,R. */
VRQCC_API StatusCode vrqiYCbCr420ToBGR_8u_P3C3R(const uint8_t* const pSrc[3], const int32_t srcStep[3],
                                                uint8_t* pDst, int32_t dstStep, RoiSize roiSize);
/* Y, Cb, Cr planes to R,G,B. */
VRQCC_API StatusCode vrqiYCbCr420ToRGB_8u_P3C3R(const uint8_t* const pSrc[3], const int32_t srcStep[3],
                                                uint8_t* pDst, int32_t dstStep, RoiSize roiSize);
/* Y, Cb, Cr planes to B,G,R,alpha. */
VRQCC_API StatusCode vrqiYCbCr420ToBGR_8u_P3C4R(const uint8_t* const pSrc[3], const int32_t srcStep[3],
                                                uint8_t* pDst, int32_t dstStep, RoiSize roiSize, uint8_t alpha);
/* Y, Cr, Cb planes to R,G,B,alpha. */
VRQCC_API StatusCode vrqiYCrCb420ToRGB_8u_P3C4R(const uint8_t* const pSrc[3], const int32_t srcStep[3],
                                                uint8_t* pDst, int32_t dstStep, RoiSize roiSize, uint8_t alpha);
/* Y, Cb, Cr planes (BT.709 studio range) to B,G,R. */
VRQCC_API StatusCode vrqiYCbCr420ToBGR_709CSC_8u_P3C3R(const uint8_t* const pSrc[3], const int32_t srcStep[3],
                                                       uint8_t* pDst, int32_t dstStep, RoiSize roiSize);
/* Y, Cb, Cr planes (BT.709 HDTV set, luma not expanded) to B,G,R,alpha. */
VRQCC_API StatusCode vrqiYCbCr420ToBGR_709HDTV_8u_P3C4R(const uint8_t* const pSrc[3], const int32_t srcStep[3],
                                                        uint8_t* pDst, int32_t dstStep, RoiSize roiSize,
                                                        uint8_t alpha);
/* A luma plane and an interleaved Cb, Cr plane to B,G,R. */
VRQCC_API StatusCode vrqiYCbCr420ToBGR_8u_P2C3R(const uint8_t* pSrcY, int32_t srcYStep, const uint8_t* pSrcCbCr,
                                                int32_t srcCbCrStep, uint8_t* pDst, int32_t dstStep,
                                                RoiSize roiSize);
/* A luma plane and an interleaved Cb, Cr plane to B,G,R,alpha. */
VRQCC_API StatusCode vrqiYCbCr420ToBGR_8u_P2C4R(const uint8_t* pSrcY, int32_t srcYStep, const uint8_t* pSrcCbCr,
                                                int32_t srcCbCrStep, uint8_t* pDst, int32_t dstStep,
                                                RoiSize roiSize, uint8_t alpha);
/* A luma plane and an interleaved Cb, Cr plane to R,G,B. */
VRQCC_API StatusCode vrqiYCbCr420ToRGB_8u_P2C3R(const uint8_t* pSrcY, int32_t srcYStep, const uint8_t* pSrcCbCr,
                                                int32_t srcCbCrStep, uint8_t* pDst, int32_t dstStep,
                                                RoiSize roiSize);
/* A luma plane and an interleaved Cb, Cr plane to R,G,B,alpha. */
VRQCC_API StatusCode vrqiYCbCr420ToRGB_8u_P2C4R(const uint8_t* pSrcY, int32_t srcYStep, const uint8_t* pSrcCbCr,
                                                int32_t srcCbCrStep, uint8_t* pDst, int32_t dstStep,
                                                RoiSize roiSize, uint8_t alpha);
/* A luma plane and an interleaved Cr, Cb plane to B,G,R. */
VRQCC_API StatusCode vrqiYCrCb420ToBGR_8u_P2C3R(const uint8_t* pSrcY, int32_t srcYStep, const uint8_t* pSrcCrCb,
                                                int32_t srcCrCbStep, uint8_t* pDst, int32_t dstStep,
                                                RoiSize roiSize);
/* A luma plane and an interleaved Cr, Cb plane to B,G,R,alpha (size tested first). */
VRQCC_API StatusCode vrqiYCrCb420ToBGR_8u_P2C4R(const uint8_t* pSrcY, int32_t srcYStep, const uint8_t* pSrcCrCb,
                                                int32_t srcCrCbStep, uint8_t* pDst, int32_t dstStep,
                                                RoiSize roiSize, uint8_t alpha);
/* A luma plane and an interleaved Cr, Cb plane to R,G,B. */
VRQCC_API StatusCode vrqiYCrCb420ToRGB_8u_P2C3R(const uint8_t* pSrcY, int32_t srcYStep, const uint8_t* pSrcCrCb,
                                                int32_t srcCrCbStep, uint8_t* pDst, int32_t dstStep,
                                                RoiSize roiSize);
/* A luma plane and an interleaved Cr, Cb plane to R,G,B,alpha (size tested first). */
VRQCC_API StatusCode vrqiYCrCb420ToRGB_8u_P2C4R(const uint8_t* pSrcY, int32_t srcYStep, const uint8_t* pSrcCrCb,
                                                int32_t srcCrCbStep, uint8_t* pDst, int32_t dstStep,
                                                RoiSize roiSize, uint8_t alpha);

/* ---------------------------------------------------------------------------
 * Gamma correction of 8u and 16u images: the ITU-R BT.709 transfer curve,
 * forward (linear to corrected: 4.5 x below 0.018, 1.099 x^0.45 - 0.099 from
 * there on) and inverse (y / 4.5 below 0.0812, ((y + 0.099) / 1.099)^(1/0.45)
 * from there on), on the full scale of the sample type (255 or 65535)
 *
 * Every colour sample goes through a constant table of the direction and
 * sample type; each table entry is the curve's value rounded to single
 * precision, then to the nearest integer with ties to even. The inverse is
 * not continuous at its switch (16u: 5321 gives 1182, 5322 gives 1179).
 * C3: three interleaved samples a pixel; AC4: four, of which the fourth is
 * neither read nor written (the destination keeps its own); P3: three
 * planes sharing one step. The IR and IP3R forms work in place. Steps are
 * byte distances, also for 16u rows, which may start at any address.
 * Errors, in this order: NullPointer for a null pointer, plane array or plane
 * (source before destination); BadSize for a width or height below 1;
 * BadStep for a source, then a destination, step below 1.
 * ------------------------------------------------------------------------- */

/* Forward curve, 8u: packed three-channel, in place, four-channel with alpha
 * kept, in place, three planes, in place. */
VRQCC_API StatusCode vrqiGammaFwd_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                         RoiSize roiSize);
VRQCC_API StatusCode vrqiGammaFwd_8u_C3IR(uint8_t* pSrcDst, int32_t srcDstStep, RoiSize roiSize);
VRQCC_API StatusCode vrqiGammaFwd_8u_AC4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                          RoiSize roiSize);
VRQCC_API StatusCode vrqiGammaFwd_8u_AC4IR(uint8_t* pSrcDst, int32_t srcDstStep, RoiSize roiSize);
VRQCC_API StatusCode vrqiGammaFwd_8u_P3R(const uint8_t* const pSrc[3], int32_t srcStep, uint8_t* const pDst[3],
                                         int32_t dstStep, RoiSize roiSize);
VRQCC_API StatusCode vrqiGammaFwd_8u_IP3R(uint8_t* const pSrcDst[3], int32_t srcDstStep, RoiSize roiSize);
/* Forward curve, 16u: packed three-channel, in place, four-channel with alpha
 * kept, in place, three planes, in place. */
VRQCC_API StatusCode vrqiGammaFwd_16u_C3R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                          RoiSize roiSize);
VRQCC_API StatusCode vrqiGammaFwd_16u_C3IR(uint16_t* pSrcDst, int32_t srcDstStep, RoiSize roiSize);
VRQCC_API StatusCode vrqiGammaFwd_16u_AC4R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                           RoiSize roiSize);
VRQCC_API StatusCode vrqiGammaFwd_16u_AC4IR(uint16_t* pSrcDst, int32_t srcDstStep, RoiSize roiSize);
VRQCC_API StatusCode vrqiGammaFwd_16u_P3R(const uint16_t* const pSrc[3], int32_t srcStep, uint16_t* const pDst[3],
                                          int32_t dstStep, RoiSize roiSize);
VRQCC_API StatusCode vrqiGammaFwd_16u_IP3R(uint16_t* const pSrcDst[3], int32_t srcDstStep, RoiSize roiSize);
/* Inverse curve, 8u: packed three-channel, in place, four-channel with alpha
 * kept, in place, three planes, in place. */
VRQCC_API StatusCode vrqiGammaInv_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                         RoiSize roiSize);
VRQCC_API StatusCode vrqiGammaInv_8u_C3IR(uint8_t* pSrcDst, int32_t srcDstStep, RoiSize roiSize);
VRQCC_API StatusCode vrqiGammaInv_8u_AC4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                          RoiSize roiSize);
VRQCC_API StatusCode vrqiGammaInv_8u_AC4IR(uint8_t* pSrcDst, int32_t srcDstStep, RoiSize roiSize);
VRQCC_API StatusCode vrqiGammaInv_8u_P3R(const uint8_t* const pSrc[3], int32_t srcStep, uint8_t* const pDst[3],
                                         int32_t dstStep, RoiSize roiSize);
VRQCC_API StatusCode vrqiGammaInv_8u_IP3R(uint8_t* const pSrcDst[3], int32_t srcDstStep, RoiSize roiSize);
/* Inverse curve, 16u: packed three-channel, in place, four-channel with alpha
 * kept, in place, three planes, in place. */
VRQCC_API StatusCode vrqiGammaInv_16u_C3R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                          RoiSize roiSize);
VRQCC_API StatusCode vrqiGammaInv_16u_C3IR(uint16_t* pSrcDst, int32_t srcDstStep, RoiSize roiSize);
VRQCC_API StatusCode vrqiGammaInv_16u_AC4R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                           RoiSize roiSize);
VRQCC_API StatusCode vrqiGammaInv_16u_AC4IR(uint16_t* pSrcDst, int32_t srcDstStep, RoiSize roiSize);
VRQCC_API StatusCode vrqiGammaInv_16u_P3R(const uint16_t* const pSrc[3], int32_t srcStep, uint16_t* const pDst[3],
                                          int32_t dstStep, RoiSize roiSize);
VRQCC_API StatusCode vrqiGammaInv_16u_IP3R(uint16_t* const pSrcDst[3], int32_t srcDstStep, RoiSize roiSize);

/* ---------------------------------------------------------------------------
 * Gamma correction of 32f images: the BT.709 transfer curve on each colour
 * sample's position in the value range [low, high]
 *
 * With d = s - low, w = high - low and y = d / w: forward 4.5 d + low for
 * y < 0.018, else (1.099 y^0.45 - 0.099) w + low; inverse d / 4.5 + low for
 * y < 0.0812, else ((y + 0.099) / 1.099)^(1/0.45) w + low. Nothing is
 * clamped: samples outside the range continue the segments; NaN samples
 * give NaN. The powers come from a single-precision vector power function
 * accurate to about one unit in the last place. Forward AC4IR and inverse
 * AC4IR, AC4R, IP3R and P3R take the position y in double precision, the
 * others in single precision. In the C3 and P3 forms a zero low keeps a -0
 * sample -0. Layouts and steps as for the 8u and 16u forms. Errors, in this
 * order: EmptyValueRange when high - low is not above 0 (a NaN bound
 * passes); NullPointer; BadSize; BadStep.
 * ------------------------------------------------------------------------- */

/* Forward curve: packed three-channel, in place, four-channel with alpha kept, in
 * place, three planes, in place. */
VRQCC_API StatusCode vrqiGammaFwd_32f_C3R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                          RoiSize roiSize, float low, float high);
VRQCC_API StatusCode vrqiGammaFwd_32f_C3IR(float* pSrcDst, int32_t srcDstStep, RoiSize roiSize, float low, float high);
VRQCC_API StatusCode vrqiGammaFwd_32f_AC4R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                           RoiSize roiSize, float low, float high);
VRQCC_API StatusCode vrqiGammaFwd_32f_AC4IR(float* pSrcDst, int32_t srcDstStep, RoiSize roiSize, float low, float high);
VRQCC_API StatusCode vrqiGammaFwd_32f_P3R(const float* const pSrc[3], int32_t srcStep, float* const pDst[3],
                                          int32_t dstStep, RoiSize roiSize, float low, float high);
VRQCC_API StatusCode vrqiGammaFwd_32f_IP3R(float* const pSrcDst[3], int32_t srcDstStep, RoiSize roiSize, float low,
                                           float high);
/* Inverse curve: packed three-channel, in place, four-channel with alpha kept, in
 * place, three planes, in place. */
VRQCC_API StatusCode vrqiGammaInv_32f_C3R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                          RoiSize roiSize, float low, float high);
VRQCC_API StatusCode vrqiGammaInv_32f_C3IR(float* pSrcDst, int32_t srcDstStep, RoiSize roiSize, float low, float high);
VRQCC_API StatusCode vrqiGammaInv_32f_AC4R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                           RoiSize roiSize, float low, float high);
VRQCC_API StatusCode vrqiGammaInv_32f_AC4IR(float* pSrcDst, int32_t srcDstStep, RoiSize roiSize, float low, float high);
VRQCC_API StatusCode vrqiGammaInv_32f_P3R(const float* const pSrc[3], int32_t srcStep, float* const pDst[3],
                                          int32_t dstStep, RoiSize roiSize, float low, float high);
VRQCC_API StatusCode vrqiGammaInv_32f_IP3R(float* const pSrcDst[3], int32_t srcDstStep, RoiSize roiSize, float low,
                                           float high);

/* ---------------------------------------------------------------------------
 * Tone mapping of 32f gray images to 8u
 *
 * Every sample s becomes s * scale truncated toward zero and held to 0..255
 * (a NaN or infinite product gives 0). Linear: scale = 255 / maximum of the
 * image, in single precision, so the maximum becomes 255 (or 254). Mean:
 * scale = 255 / (2 mean), the mean in double precision, so the mean lands at
 * 127. A negative maximum or mean returns NegativeStatistic without writing;
 * one not above 1.1754944e-38 (or a NaN) fills the destination with 0 and
 * returns Success. Steps are not checked. Errors: NullPointer for a null
 * pointer, BadSize for a width or height below 1.
 * ------------------------------------------------------------------------- */

/* By the maximum. */
VRQCC_API StatusCode vrqiToneMapLinear_32f8u_C1R(const float* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                                 RoiSize roiSize);
/* By the mean. */
VRQCC_API StatusCode vrqiToneMapMean_32f8u_C1R(const float* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                               RoiSize roiSize);

/* ---------------------------------------------------------------------------
 * RGB to PhotoYCC and back (on the scale 0..1: Y = 0.299 R + 0.587 G + 0.114 B,
 * y = Y / 1.402, c1 = 0.4368627 (B - Y) + 156/255, c2 = 0.5319216 (R - Y) +
 * 137/255; back: L = 1.3584 y, C1 = 2.2179 (c1 - 156/255),
 * C2 = 1.8215 (c2 - 137/255), R = L + C2, G = L - 0.194 C1 - 0.509 C2,
 * B = L + C1)
 *
 * Pixels are R, G, B or y, c1, c2 in that order: three samples (C3R), or four
 * (AC4R) of which the fourth is never read in the source and keeps its
 * contents in the destination. The offsets are 156 and 137 on 8u samples,
 * 40092 and 35209 on 16u, the same offset by -32768 on 16s, and 156/255 and
 * 137/255 on 32f. The 8u and 16u functions, and the 16s ones towards
 * PhotoYCC, convert the first columns of a row (8 floor(w/8) for 8u C3R,
 * 4 floor(w/4) otherwise) with vector arithmetic and the rest with scalar
 * arithmetic; the two can differ by one in a sample. The 16-bit and 32f
 * functions compute in single precision and round in the caller's SSE
 * rounding mode where they round to nearest. Results are held to the sample
 * type's range, and from PhotoYCC to 32f to 0..1 (a NaN gives 0); 32f
 * towards PhotoYCC is not limited. Steps are bytes and are not checked; the
 * 16-bit and 32f functions address rows in whole samples, a step that is not
 * a multiple of the sample size rounded toward zero. Errors: NullPointer for
 * a null pointer, BadSize for a width or height below 1.
 * ------------------------------------------------------------------------- */

/* R,G,B to y,c1,c2. */
VRQCC_API StatusCode vrqiRGBToYCC_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                         RoiSize roiSize);
VRQCC_API StatusCode vrqiRGBToYCC_8u_AC4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                          RoiSize roiSize);
VRQCC_API StatusCode vrqiRGBToYCC_16u_C3R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                          RoiSize roiSize);
VRQCC_API StatusCode vrqiRGBToYCC_16u_AC4R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                           RoiSize roiSize);
VRQCC_API StatusCode vrqiRGBToYCC_16s_C3R(const int16_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep,
                                          RoiSize roiSize);
VRQCC_API StatusCode vrqiRGBToYCC_16s_AC4R(const int16_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep,
                                           RoiSize roiSize);
VRQCC_API StatusCode vrqiRGBToYCC_32f_C3R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                          RoiSize roiSize);
VRQCC_API StatusCode vrqiRGBToYCC_32f_AC4R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                           RoiSize roiSize);
/* y,c1,c2 to R,G,B. */
VRQCC_API StatusCode vrqiYCCToRGB_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                         RoiSize roiSize);
VRQCC_API StatusCode vrqiYCCToRGB_8u_AC4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                          RoiSize roiSize);
VRQCC_API StatusCode vrqiYCCToRGB_16u_C3R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                          RoiSize roiSize);
VRQCC_API StatusCode vrqiYCCToRGB_16u_AC4R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                           RoiSize roiSize);
VRQCC_API StatusCode vrqiYCCToRGB_16s_C3R(const int16_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep,
                                          RoiSize roiSize);
VRQCC_API StatusCode vrqiYCCToRGB_16s_AC4R(const int16_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep,
                                           RoiSize roiSize);
VRQCC_API StatusCode vrqiYCCToRGB_32f_C3R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                          RoiSize roiSize);
VRQCC_API StatusCode vrqiYCCToRGB_32f_AC4R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                           RoiSize roiSize);

/* ---------------------------------------------------------------------------
 * v210 readers: 10-bit 4:2:2 video packed three samples to a little-endian
 * 32-bit word, six pixels in four words (bits 30 and 31 of each word are
 * never read):
 *   word 0: Cb0 Y0 Cr0   word 1: Y1 Cb1 Y2   word 2: Cr1 Y3 Cb2   word 3: Y4 Cr2 Y5
 * (bits 0-9, 10-19, 20-29), pixels 2j and 2j+1 sharing Cbj and Crj. A width
 * that is not a multiple of 6 ends in a partial group, of which only the
 * words that hold its pixels are read (1, 2, 3, 3 or 4 words for 1 to 5
 * pixels).
 *
 * The source step counts 32-bit words and the destination step 16-bit
 * elements. The gray reader writes each pixel's Y, 0..1023, one element a
 * pixel. The colour readers apply the BT.709 HDTV inverse on the 10-bit scale
 * (R = Y + 1.54 Cr', G = Y - 0.459 Cr' - 0.183 Cb', B = Y + 1.816 Cb', with
 * Cb' = Cb - 512 and Cr' = Cr - 512, in single precision, rounded to the
 * nearest integer with ties to even whatever the SSE rounding mode) and
 * write three elements a pixel, each channel held to 0..1023: a row of w
 * pixels is 3w elements. Errors: NullPointer for a null pointer; BadSize for
 * a width, height, source step or destination step below 1.
 * ------------------------------------------------------------------------- */

/* Y of each pixel, w elements a row. */
VRQCC_API StatusCode vrqiYUV422v210ToGray_709HDTV_32u16u_C3C1(const uint32_t* pSrc, int32_t srcStep, uint16_t* pDst,
                                                             int32_t dstStep, RoiSize roiSize);
/* B, G, R of each pixel, three elements a pixel. */
VRQCC_API StatusCode vrqiYUV422v210ToBGR_709HDTV_32u16u_C3(const uint32_t* pSrc, int32_t srcStep, uint16_t* pDst,
                                                          int32_t dstStep, RoiSize roiSize);
/* R, G, B of each pixel, three elements a pixel. */
VRQCC_API StatusCode vrqiYUV422v210ToRGB_709HDTV_32u16u_C3(const uint32_t* pSrc, int32_t srcStep, uint16_t* pDst,
                                                          int32_t dstStep, RoiSize roiSize);

/* ---------------------------------------------------------------------------
 * RGB to gray: gray = wR R + wG G + wB B, the weights applied to the first,
 * second and third channel of each pixel
 *
 * The ColorToGray functions take the weights from the caller, or the built-in
 * weights 0.299, 0.587 and 0.114 (the nearest floats) when pWeights is null;
 * the RGBToGray functions always use the built-in weights. The 64f functions
 * take double weights, and for a null pWeights use the built-in floats
 * widened to double (0.29899999499320984, 0.5870000123977661,
 * 0.11400000005960464), not the doubles nearest to the decimals. The fourth
 * element of an AC4 source pixel is never read.
 *
 * 8u: each weight w becomes the 16-bit unsigned weight q, the low 16 bits of
 * trunc(w * 32768 + 0.5) (0 for a NaN or infinite weight), so weights act
 * modulo 2: 0 up to 65535/32768 as they are, a negative weight as w + 2
 * (-0.1 acts as 1.9) and 2.0 as 0. The first columns of a row (4 floor(w/4)
 * for C3C1R, 8 floor(w/8) for AC4C1R) take
 *   min(255, (floor(R qR/256) + floor(G qG/256) + floor(B qB/256) + 64) >> 7),
 * the others min(255, (R qR + G qG + B qB + 16384) >> 15); the two can differ
 * by one (the built-in weights give 16 and 17 for 0, 5, 119).
 * 16u and 16s: rne((R wR + G wG) + B wB) in single precision, on the samples
 * plus 32768 and minus 32768 after for 16s, held to the type's range; rne is
 * the caller's current SSE rounding mode. A NaN sum (NaN or infinite weights)
 * gives the low end of the range, 0 or -32768.
 * 32f and 64f: (R wR + G wG) + B wB in single or double precision, each
 * product and sum rounded in that order, stored without a limit.
 *
 * Steps: the 8u and 64f functions take them in bytes. The 16u, 16s and 32f
 * functions address rows in whole samples: a step that is not a multiple of
 * the sample size is rounded down to one when positive and toward zero when
 * negative, so rows never lie outside the span the step describes. Steps are
 * not checked. Errors: NullPointer for a null source or destination, BadSize
 * for a width or height below 1; the weights pointer is never tested.
 * ------------------------------------------------------------------------- */

/* The weights of ColorToGray: single precision for 8u, 16u, 16s and 32f,
 * double precision for 64f. */
typedef struct GrayWeights {
    float wR, wG, wB;
} GrayWeights;
typedef struct GrayWeights64f {
    double wR, wG, wB;
} GrayWeights64f;

/* R,G,B or R,G,B,X pixels to gray with the built-in weights. */
VRQCC_API StatusCode vrqiRGBToGray_8u_C3C1R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                            RoiSize roiSize);
VRQCC_API StatusCode vrqiRGBToGray_8u_AC4C1R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                             RoiSize roiSize);
VRQCC_API StatusCode vrqiRGBToGray_16u_C3C1R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                             RoiSize roiSize);
VRQCC_API StatusCode vrqiRGBToGray_16u_AC4C1R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                              RoiSize roiSize);
VRQCC_API StatusCode vrqiRGBToGray_16s_C3C1R(const int16_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep,
                                             RoiSize roiSize);
VRQCC_API StatusCode vrqiRGBToGray_16s_AC4C1R(const int16_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep,
                                              RoiSize roiSize);
VRQCC_API StatusCode vrqiRGBToGray_32f_C3C1R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                             RoiSize roiSize);
VRQCC_API StatusCode vrqiRGBToGray_32f_AC4C1R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                              RoiSize roiSize);
/* The same with the caller's weights, or the built-in ones for a null pWeights. */
VRQCC_API StatusCode vrqiColorToGray_8u_C3C1R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                              RoiSize roiSize, const GrayWeights* pWeights);
VRQCC_API StatusCode vrqiColorToGray_8u_AC4C1R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                               RoiSize roiSize, const GrayWeights* pWeights);
VRQCC_API StatusCode vrqiColorToGray_16u_C3C1R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst,
                                               int32_t dstStep, RoiSize roiSize, const GrayWeights* pWeights);
VRQCC_API StatusCode vrqiColorToGray_16u_AC4C1R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst,
                                                int32_t dstStep, RoiSize roiSize, const GrayWeights* pWeights);
VRQCC_API StatusCode vrqiColorToGray_16s_C3C1R(const int16_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep,
                                               RoiSize roiSize, const GrayWeights* pWeights);
VRQCC_API StatusCode vrqiColorToGray_16s_AC4C1R(const int16_t* pSrc, int32_t srcStep, int16_t* pDst,
                                                int32_t dstStep, RoiSize roiSize, const GrayWeights* pWeights);
VRQCC_API StatusCode vrqiColorToGray_32f_C3C1R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                               RoiSize roiSize, const GrayWeights* pWeights);
VRQCC_API StatusCode vrqiColorToGray_32f_AC4C1R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                                RoiSize roiSize, const GrayWeights* pWeights);
VRQCC_API StatusCode vrqiColorToGray_64f_C3C1R(const double* pSrc, int32_t srcStep, double* pDst, int32_t dstStep,
                                               RoiSize roiSize, const GrayWeights64f* pWeights);
VRQCC_API StatusCode vrqiColorToGray_64f_AC4C1R(const double* pSrc, int32_t srcStep, double* pDst, int32_t dstStep,
                                                RoiSize roiSize, const GrayWeights64f* pWeights);

/* ---------------------------------------------------------------------------
 * Gray to RGB: every gray sample copied unchanged into R, G and B, and for
 * C1C4R the alpha value, of the destination's type, written bit for bit into
 * every fourth element
 *
 * Steps are in bytes for every sample type, so 16u and 32f rows need not be
 * aligned to their samples. Steps are not checked. Errors: NullPointer for a
 * null source or destination, BadSize for a width or height below 1.
 * ------------------------------------------------------------------------- */

VRQCC_API StatusCode vrqiGrayToRGB_8u_C1C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                            RoiSize roiSize);
VRQCC_API StatusCode vrqiGrayToRGB_8u_C1C4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                            RoiSize roiSize, uint8_t alpha);
VRQCC_API StatusCode vrqiGrayToRGB_16u_C1C3R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                             RoiSize roiSize);
VRQCC_API StatusCode vrqiGrayToRGB_16u_C1C4R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                             RoiSize roiSize, uint16_t alpha);
VRQCC_API StatusCode vrqiGrayToRGB_32f_C1C3R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                             RoiSize roiSize);
VRQCC_API StatusCode vrqiGrayToRGB_32f_C1C4R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                             RoiSize roiSize, float alpha);

/* ---------------------------------------------------------------------------
 * RGB to YUV 4:2:2 and 4:2:0 (analog YUV, as RGB to YUV 4:4:4 above, with
 * one U and one V for every two pixels of a row, or every 2x2 block)
 *
 * Chroma is computed from the sums over each pair or block. P3 destinations
 * are three planes Y, U, V with a step each (PlaneSteps); 4:2:2 chroma rows
 * hold ceil(w/2) samples, the last of an odd row from its last pixel alone;
 * the C2 destination holds 2w bytes a row, pairs as Y0 U Y1 V and an odd
 * last pixel as its Y and U. 4:2:0 chroma row i holds floor(w/2) samples of
 * rows 2i and 2i+1, and only whole blocks are converted: with an odd width
 * or height the last luma column or row keeps its contents and
 * OddSizeWarning is returned. The first columns of every row (a count that
 * depends on the width alone) are converted with 16-bit vector arithmetic,
 * the rest with 32-bit arithmetic, and vrqiRGBToYUV422_8u_C3P3R takes another
 * vector arithmetic when every pointer and step is a multiple of 16; these
 * can differ by one in a sample. The functions without R take no steps:
 * rows lie end to end (3w or w bytes a source row, w luma bytes, ceil(w/2)
 * or floor(w/2) chroma bytes), and the 4:2:2 ones convert an image of even
 * width and 256 to 2^31 - 1 pixels as one long row, which can change the
 * pixels at row ends by one. Steps are not checked. Errors: NullPointer for
 * a null pointer or plane array, BadSize for a width or height below 1,
 * then NullPointer for a null plane (source planes first) or steps array.
 * ------------------------------------------------------------------------- */

/* R,G,B to packed Y0 U Y1 V. */
VRQCC_API StatusCode vrqiRGBToYUV422_8u_C3C2R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                              int32_t dstStep, RoiSize roiSize);
/* R,G,B to Y, U, V planes. */
VRQCC_API StatusCode vrqiRGBToYUV422_8u_C3P3R(const uint8_t* pSrc, int32_t srcStep,
                                              uint8_t* const pDst[3], const int32_t dstStep[3],
                                              RoiSize roiSize);
/* R, G, B planes sharing one step to Y, U, V planes. */
VRQCC_API StatusCode vrqiRGBToYUV422_8u_P3R(const uint8_t* const pSrc[3], int32_t srcStep,
                                            uint8_t* const pDst[3], const int32_t dstStep[3],
                                            RoiSize roiSize);
/* R,G,B to Y, U, V planes, rows end to end. */
VRQCC_API StatusCode vrqiRGBToYUV422_8u_C3P3(const uint8_t* pSrc, uint8_t* const pDst[3], RoiSize roiSize);
/* R, G, B planes to Y, U, V planes, rows end to end. */
VRQCC_API StatusCode vrqiRGBToYUV422_8u_P3(const uint8_t* const pSrc[3], uint8_t* const pDst[3],
                                           RoiSize roiSize);
/* R,G,B to Y, U, V planes. */
VRQCC_API StatusCode vrqiRGBToYUV420_8u_C3P3R(const uint8_t* pSrc, int32_t srcStep,
                                              uint8_t* const pDst[3], const int32_t dstStep[3],
                                              RoiSize roiSize);
/* R, G, B planes sharing one step to Y, U, V planes. */
VRQCC_API StatusCode vrqiRGBToYUV420_8u_P3R(const uint8_t* const pSrc[3], int32_t srcStep,
                                            uint8_t* const pDst[3], const int32_t dstStep[3],
                                            RoiSize roiSize);
/* R,G,B to Y, U, V planes, rows end to end. */
VRQCC_API StatusCode vrqiRGBToYUV420_8u_C3P3(const uint8_t* pSrc, uint8_t* const pDst[3], RoiSize roiSize);
/* R, G, B planes to Y, U, V planes, rows end to end. */
VRQCC_API StatusCode vrqiRGBToYUV420_8u_P3(const uint8_t* const pSrc[3], uint8_t* const pDst[3],
                                           RoiSize roiSize);
/* B,G,R,A to Y, U, V planes; the fourth source byte takes no part. */
VRQCC_API StatusCode vrqiBGRToYUV420_8u_AC4P3R(const uint8_t* pSrc, int32_t srcStep,
                                               uint8_t* const pDst[3], const int32_t dstStep[3],
                                               RoiSize roiSize);

/* ---------------------------------------------------------------------------
 * YUV 4:2:2 and 4:2:0 to RGB (the inverse of analog YUV, as YUV 4:4:4 to RGB
 * above; every pixel of a pair or 2x2 block takes its U and V unchanged)
 *
 * P3 sources are three planes Y, U, V with a step each (PlaneSteps); 4:2:2
 * chroma rows hold ceil(w/2) samples, the last of an odd row serving its
 * last pixel alone; the C2 source holds 2w bytes a row, pairs as Y0 U Y1 V,
 * an odd row ending with the last pixel's Y and a U (its V is the previous
 * pair's; a row of one pixel uses its one chroma byte as both). 4:2:0 chroma
 * row j serves rows 2j and 2j+1, and only whole blocks are converted: with
 * an odd width or height the last destination column or row keeps its
 * contents and OddSizeWarning is returned. The first columns of every row (a
 * count that depends on the width alone) are converted with 16-bit vector
 * arithmetic, the rest with 32-bit arithmetic; the two can differ by one in
 * a sample. The AC4 destinations receive 0 in every fourth byte. The
 * functions without R take no steps: rows lie end to end (w luma bytes,
 * ceil(w/2) or floor(w/2) chroma bytes, w or 3w destination bytes), and the
 * 4:2:2 ones convert an image of even width and 256 to 2^31 - 1 pixels as
 * one long row, which can change the pixels at row ends by one. Steps are
 * not checked. Errors: NullPointer for a null pointer or plane array,
 * BadSize for a width or height below 1 (below 2 for
 * vrqiYUV420ToBGR_8u_P3C3R), then NullPointer for a null plane (source
 * planes first) or steps array.
 * ------------------------------------------------------------------------- */

/* Packed Y0 U Y1 V to R,G,B. */
VRQCC_API StatusCode vrqiYUV422ToRGB_8u_C2C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                              int32_t dstStep, RoiSize roiSize);
/* Y, U, V planes to R, G, B planes sharing one step. */
VRQCC_API StatusCode vrqiYUV422ToRGB_8u_P3R(const uint8_t* const pSrc[3], const int32_t srcStep[3],
                                            uint8_t* const pDst[3], int32_t dstStep, RoiSize roiSize);
/* Y, U, V planes to R, G, B planes, rows end to end. */
VRQCC_API StatusCode vrqiYUV422ToRGB_8u_P3(const uint8_t* const pSrc[3], uint8_t* const pDst[3],
                                           RoiSize roiSize);
/* Y, U, V planes to R,G,B. */
VRQCC_API StatusCode vrqiYUV422ToRGB_8u_P3C3R(const uint8_t* const pSrc[3], const int32_t srcStep[3],
                                              uint8_t* pDst, int32_t dstStep, RoiSize roiSize);
/* Y, U, V planes to R,G,B, rows end to end. */
VRQCC_API StatusCode vrqiYUV422ToRGB_8u_P3C3(const uint8_t* const pSrc[3], uint8_t* pDst, RoiSize roiSize);
/* Y, U, V planes to R,G,B,0. */
VRQCC_API StatusCode vrqiYUV422ToRGB_8u_P3AC4R(const uint8_t* const pSrc[3], const int32_t srcStep[3],
                                               uint8_t* pDst, int32_t dstStep, RoiSize roiSize);
/* Y, U, V planes to R, G, B planes sharing one step. */
VRQCC_API StatusCode vrqiYUV420ToRGB_8u_P3R(const uint8_t* const pSrc[3], const int32_t srcStep[3],
                                            uint8_t* const pDst[3], int32_t dstStep, RoiSize roiSize);
/* Y, U, V planes to R, G, B planes, rows end to end. */
VRQCC_API StatusCode vrqiYUV420ToRGB_8u_P3(const uint8_t* const pSrc[3], uint8_t* const pDst[3],
                                           RoiSize roiSize);
/* Y, U, V planes to R,G,B. */
VRQCC_API StatusCode vrqiYUV420ToRGB_8u_P3C3R(const uint8_t* const pSrc[3], const int32_t srcStep[3],
                                              uint8_t* pDst, int32_t dstStep, RoiSize roiSize);
/* Y, U, V planes to R,G,B, rows end to end. */
VRQCC_API StatusCode vrqiYUV420ToRGB_8u_P3C3(const uint8_t* const pSrc[3], uint8_t* pDst, RoiSize roiSize);
/* Y, U, V planes to R,G,B,0. */
VRQCC_API StatusCode vrqiYUV420ToRGB_8u_P3AC4R(const uint8_t* const pSrc[3], const int32_t srcStep[3],
                                               uint8_t* pDst, int32_t dstStep, RoiSize roiSize);
/* Y, U, V planes to B,G,R (width and height at least 2). */
VRQCC_API StatusCode vrqiYUV420ToBGR_8u_P3C3R(const uint8_t* const pSrc[3], const int32_t srcStep[3],
                                              uint8_t* pDst, int32_t dstStep, RoiSize roiSize);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* VRQCC_H */
