/*
 * vrqcc: image colour-conversion primitives.
 *
 * One C interface, valid C99 and C++. Every image function takes pointers to
 * the first pixel of a region of interest (ROI), signed row steps in bytes and
 * the ROI size, converts the region and returns a StatusCode. Calls are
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
