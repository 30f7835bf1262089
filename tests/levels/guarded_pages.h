// Memory whose accessible pages each lie between two inaccessible ones, for
// tests that prove an operation touches no byte outside the ones it names:
// bytes placed against either end of a page fault as soon as anything
// reads or writes past them.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vrqcc::test {

class GuardedPages {
public:
    // `count` accessible pages, each with an inaccessible page on either side.
    explicit GuardedPages(int count);
    ~GuardedPages();
    GuardedPages(const GuardedPages&) = delete;
    GuardedPages& operator=(const GuardedPages&) = delete;

    static size_t pageSize();
    int count() const { return count_; }
    // The first byte of accessible page i.
    uint8_t* page(int i) const;
    // Accessible page i's first byte of a range of n bytes that ends at the
    // page's last byte.
    uint8_t* endOfPage(int i, size_t n) const { return page(i) + pageSize() - n; }

private:
    int count_;
    uint8_t* map_ = nullptr;
    size_t mapBytes_ = 0;
};

}  // namespace vrqcc::test
