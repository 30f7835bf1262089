// OpenCV as a peer: single-threaded cvtColor on a frame's planes.
#pragma once

#include <memory>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include "bench_common.h"

namespace vrqcc::bench {

// Runs OpenCV single-threaded for one benchmark.
inline std::shared_ptr<void> openCvSingleThread(PeerLevel) {
    cv::setNumThreads(1);
    return nullptr;
}

// cvtColor from plane `s` to plane `d` of the frame, each one interleaved
// image of its plane's samples.
inline void openCvPacked(Frame& f, int code, int srcType, int dstType) {
    const cv::Mat src(f.h(), f.w(), srcType, f.src(0).p(), static_cast<size_t>(f.src(0).step));
    cv::Mat dst(f.h(), f.w(), dstType, f.dst(0).p(), static_cast<size_t>(f.dst(0).step));
    cv::cvtColor(src, dst, code);
}

#define OPENCV_BENCH(exportName, label, ...)                                                   \
    PEER_BENCH(exportName, "OpenCV_" label, __VA_ARGS__, {::vrqcc::bench::PeerLevel::Default}, \
               ::vrqcc::bench::openCvSingleThread)

}  // namespace vrqcc::bench
