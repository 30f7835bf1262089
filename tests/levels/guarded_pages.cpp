/*
 * Reserves one anonymous mapping without access, then opens its odd-numbered pages for reading and
 * writing; the destructor unmaps the whole range.
 */
#include "levels/guarded_pages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace vrqcc::test {

size_t GuardedPages::pageSize() { return static_cast<size_t>(sysconf(_SC_PAGESIZE)); }

// Pages: guard, page 0, guard, page 1, ..., page count-1, guard.
GuardedPages::GuardedPages(int count) : count_(count) {
    const size_t bytes = pageSize();
    // Neighbouring pages share a guard, so 3 accessible pages take 7.
    mapBytes_ = (2 * static_cast<size_t>(count) + 1) * bytes;
    void* m = mmap(nullptr, mapBytes_, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (m == MAP_FAILED) {
        std::perror("mmap");
        std::abort();
    }
    // Must precede the loop, because page() computes from map_.
    map_ = static_cast<uint8_t*>(m);
    for (int i = 0; i < count; ++i) {
        if (mprotect(page(i), bytes, PROT_READ | PROT_WRITE) != 0) {
            std::perror("mprotect");
            std::abort();
        }
    }
}

GuardedPages::~GuardedPages() { munmap(map_, mapBytes_); }

// Page 2 starts 5 pages into the mapping; i is not range-checked.
uint8_t* GuardedPages::page(int i) const { return map_ + (2 * static_cast<size_t>(i) + 1) * pageSize(); }

}  // namespace vrqcc::test
