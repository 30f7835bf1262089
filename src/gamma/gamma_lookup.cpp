// Gamma correction of 8u and 16u images: the 24 exports.
//
// Each form checks, in order: its pointers (a plane array, then its planes,
// source before destination), the size, then the source step and the
// destination step (BadStep below 1); then every sample of the ROI goes
// through the direction's table.
#include "gamma/gamma_lookup.h"

#include "entry/gamma_tables.h"

using namespace vrqcc;
using namespace vrqcc::gamma;

namespace {

// For a const pointer both overloads match, and this one wins as the more specialised. Without it,
// the other would deduce a const T and fail to compile, because reinterpret_cast cannot drop
// const.
template <class T>
const uint8_t* bytes(const T* p) {
    return reinterpret_cast<const uint8_t*>(p);
}
template <class T>
uint8_t* bytes(T* p) {
    return reinterpret_cast<uint8_t*>(p);
}

// The caller names the packing; T is deduced from the table and both images together, so a table
// of the wrong sample width fails to compile. Nothing is written until every check has passed.
template <Packing P, class T>
StatusCode packed(const T* table, const T* pSrc, int32_t srcStep, T* pDst, int32_t dstStep, RoiSize roi) {
    if (!pSrc || !pDst) return NullPointer;
    if (badSize(roi)) return BadSize;
    // Steps count bytes and are tested only for being positive. The caller must make them cover a
    // row: 10 pixels of 16u C3 take 60 bytes.
    if (srcStep < 1 || dstStep < 1) return BadStep;
    lookupPacked<T, P>(table, bytes(pSrc), srcStep, bytes(pDst), dstStep, roi);
    return Success;
}

// The one pointer and step serve as both source and destination. This works because the lookups
// load a word, a sample or a pixel's three samples before storing to the same place.
template <Packing P, class T>
StatusCode packedInPlace(const T* table, T* pSrcDst, int32_t step, RoiSize roi) {
    if (!pSrcDst) return NullPointer;
    if (badSize(roi)) return BadSize;
    if (step < 1) return BadStep;
    lookupPacked<T, P>(table, bytes(pSrcDst), step, bytes(pSrcDst), step, roi);
    return Success;
}

// The three planes of an image share one step and one ROI, so they must have the same row pitch
// and size.
template <class T>
StatusCode planar(const T* table, const T* const pSrc[3], int32_t srcStep, T* const pDst[3], int32_t dstStep,
                  RoiSize roi) {
    // An array parameter is really a pointer, so the arrays themselves can be null and must be
    // tested before their elements are read.
    if (!pSrc || !pDst) return NullPointer;
    if (!pSrc[0] || !pSrc[1] || !pSrc[2]) return NullPointer;
    if (!pDst[0] || !pDst[1] || !pDst[2]) return NullPointer;
    if (badSize(roi)) return BadSize;
    if (srcStep < 1 || dstStep < 1) return BadStep;
    // Each plane is finished before the next starts. If pDst[0] were the same memory as pSrc[1],
    // plane 1 would be read already converted.
    for (int c = 0; c < 3; ++c) lookupPlane<T>(table, bytes(pSrc[c]), srcStep, bytes(pDst[c]), dstStep, roi);
    return Success;
}

// All three planes are checked before the first is touched, so a null third plane leaves the other
// two unchanged. The entries should be distinct: a plane listed twice goes through the table
// twice.
template <class T>
StatusCode planarInPlace(const T* table, T* const pSrcDst[3], int32_t step, RoiSize roi) {
    if (!pSrcDst) return NullPointer;
    if (!pSrcDst[0] || !pSrcDst[1] || !pSrcDst[2]) return NullPointer;
    if (badSize(roi)) return BadSize;
    if (step < 1) return BadStep;
    for (int c = 0; c < 3; ++c) lookupPlane<T>(table, bytes(pSrcDst[c]), step, bytes(pSrcDst[c]), step, roi);
    return Success;
}

// Samples index these tables with no range test, so an 8u table needs 256 entries and a 16u table
// 65536. The pointer's element type also fixes T in the templates above.
const uint8_t* const kFwd8 = GammaFwdTable8u.data();
const uint8_t* const kInv8 = GammaInvTable8u.data();
const uint16_t* const kFwd16 = GammaFwdTable16u.data();
const uint16_t* const kInv16 = GammaInvTable16u.data();

}  // namespace

extern "C" {

// Forward, 8u.
VRQCC_API StatusCode vrqiGammaFwd_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                         RoiSize roiSize) {
    // A C3 row is looked up as one run of samples: at width 5 it has 15, of which 8 go as one word
    // and the other 7 singly.
    return packed<Packing::C3>(kFwd8, pSrc, srcStep, pDst, dstStep, roiSize);
}
VRQCC_API StatusCode vrqiGammaFwd_8u_C3IR(uint8_t* pSrcDst, int32_t srcDstStep, RoiSize roiSize) {
    return packedInPlace<Packing::C3>(kFwd8, pSrcDst, srcDstStep, roiSize);
}
VRQCC_API StatusCode vrqiGammaFwd_8u_AC4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                          RoiSize roiSize) {
    // The source's fourth sample is not copied; the destination keeps whatever it already held
    // there, so a caller wanting it carried over must do so separately.
    return packed<Packing::AC4>(kFwd8, pSrc, srcStep, pDst, dstStep, roiSize);
}
VRQCC_API StatusCode vrqiGammaFwd_8u_AC4IR(uint8_t* pSrcDst, int32_t srcDstStep, RoiSize roiSize) {
    return packedInPlace<Packing::AC4>(kFwd8, pSrcDst, srcDstStep, roiSize);
}
VRQCC_API StatusCode vrqiGammaFwd_8u_P3R(const uint8_t* const pSrc[3], int32_t srcStep, uint8_t* const pDst[3],
                                         int32_t dstStep, RoiSize roiSize) {
    return planar(kFwd8, pSrc, srcStep, pDst, dstStep, roiSize);
}
VRQCC_API StatusCode vrqiGammaFwd_8u_IP3R(uint8_t* const pSrcDst[3], int32_t srcDstStep, RoiSize roiSize) {
    return planarInPlace(kFwd8, pSrcDst, srcDstStep, roiSize);
}

// Inverse, 8u.
VRQCC_API StatusCode vrqiGammaInv_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                         RoiSize roiSize) {
    // The inverse forms differ from the forward ones only in the table passed; checks, their order
    // and row handling are shared.
    return packed<Packing::C3>(kInv8, pSrc, srcStep, pDst, dstStep, roiSize);
}
VRQCC_API StatusCode vrqiGammaInv_8u_C3IR(uint8_t* pSrcDst, int32_t srcDstStep, RoiSize roiSize) {
    return packedInPlace<Packing::C3>(kInv8, pSrcDst, srcDstStep, roiSize);
}
VRQCC_API StatusCode vrqiGammaInv_8u_AC4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                          RoiSize roiSize) {
    return packed<Packing::AC4>(kInv8, pSrc, srcStep, pDst, dstStep, roiSize);
}
VRQCC_API StatusCode vrqiGammaInv_8u_AC4IR(uint8_t* pSrcDst, int32_t srcDstStep, RoiSize roiSize) {
    return packedInPlace<Packing::AC4>(kInv8, pSrcDst, srcDstStep, roiSize);
}
VRQCC_API StatusCode vrqiGammaInv_8u_P3R(const uint8_t* const pSrc[3], int32_t srcStep, uint8_t* const pDst[3],
                                         int32_t dstStep, RoiSize roiSize) {
    return planar(kInv8, pSrc, srcStep, pDst, dstStep, roiSize);
}
VRQCC_API StatusCode vrqiGammaInv_8u_IP3R(uint8_t* const pSrcDst[3], int32_t srcDstStep, RoiSize roiSize) {
    return planarInPlace(kInv8, pSrcDst, srcDstStep, roiSize);
}

// Forward, 16u.
VRQCC_API StatusCode vrqiGammaFwd_16u_C3R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                          RoiSize roiSize) {
    // With 16-bit samples a word holds four: a C3 row of width 3 has 9 samples, handled as two
    // words and one single sample.
    return packed<Packing::C3>(kFwd16, pSrc, srcStep, pDst, dstStep, roiSize);
}
VRQCC_API StatusCode vrqiGammaFwd_16u_C3IR(uint16_t* pSrcDst, int32_t srcDstStep, RoiSize roiSize) {
    return packedInPlace<Packing::C3>(kFwd16, pSrcDst, srcDstStep, roiSize);
}
VRQCC_API StatusCode vrqiGammaFwd_16u_AC4R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                           RoiSize roiSize) {
    // A 16u AC4 pixel spans 8 bytes, of which the first 6 are converted.
    return packed<Packing::AC4>(kFwd16, pSrc, srcStep, pDst, dstStep, roiSize);
}
VRQCC_API StatusCode vrqiGammaFwd_16u_AC4IR(uint16_t* pSrcDst, int32_t srcDstStep, RoiSize roiSize) {
    return packedInPlace<Packing::AC4>(kFwd16, pSrcDst, srcDstStep, roiSize);
}
VRQCC_API StatusCode vrqiGammaFwd_16u_P3R(const uint16_t* const pSrc[3], int32_t srcStep, uint16_t* const pDst[3],
                                          int32_t dstStep, RoiSize roiSize) {
    return planar(kFwd16, pSrc, srcStep, pDst, dstStep, roiSize);
}
VRQCC_API StatusCode vrqiGammaFwd_16u_IP3R(uint16_t* const pSrcDst[3], int32_t srcDstStep, RoiSize roiSize) {
    return planarInPlace(kFwd16, pSrcDst, srcDstStep, roiSize);
}

// Inverse, 16u.
VRQCC_API StatusCode vrqiGammaInv_16u_C3R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                          RoiSize roiSize) {
    return packed<Packing::C3>(kInv16, pSrc, srcStep, pDst, dstStep, roiSize);
}
VRQCC_API StatusCode vrqiGammaInv_16u_C3IR(uint16_t* pSrcDst, int32_t srcDstStep, RoiSize roiSize) {
    return packedInPlace<Packing::C3>(kInv16, pSrcDst, srcDstStep, roiSize);
}
VRQCC_API StatusCode vrqiGammaInv_16u_AC4R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                           RoiSize roiSize) {
    return packed<Packing::AC4>(kInv16, pSrc, srcStep, pDst, dstStep, roiSize);
}
VRQCC_API StatusCode vrqiGammaInv_16u_AC4IR(uint16_t* pSrcDst, int32_t srcDstStep, RoiSize roiSize) {
    return packedInPlace<Packing::AC4>(kInv16, pSrcDst, srcDstStep, roiSize);
}
VRQCC_API StatusCode vrqiGammaInv_16u_P3R(const uint16_t* const pSrc[3], int32_t srcStep, uint16_t* const pDst[3],
                                          int32_t dstStep, RoiSize roiSize) {
    // Plane rows are runs of width samples, not three times width: at width 6, one word of four
    // samples and two singles.
    return planar(kInv16, pSrc, srcStep, pDst, dstStep, roiSize);
}
VRQCC_API StatusCode vrqiGammaInv_16u_IP3R(uint16_t* const pSrcDst[3], int32_t srcDstStep, RoiSize roiSize) {
    return planarInPlace(kInv16, pSrcDst, srcDstStep, roiSize);
}

}  // extern "C"
