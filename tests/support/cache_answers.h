// Runs a check under every answer the cache-size sources can give, so that
// the copies and fills are seen both with and without streaming stores.
#pragma once

#include <functional>

#include "entry/cache.h"

namespace vrqcc::test {

// fn(label) under a size of 0 (every copy or fill large enough to stream
// does), no known size (never streams) and, without an override, this
// machine's own answer.
inline void underEachCacheAnswer(const std::function<void(const char*)>& fn) {
    {
        ScopedCacheSizeOverride o(0);
        fn("streaming");
    }
    {
        ScopedCacheSizeOverride o(-1);
        fn("no cache size");
    }
    fn("this machine");
}

}  // namespace vrqcc::test
