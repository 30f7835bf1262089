/*
 * Lays shared mappings of one memory file over a reserved address range. The constructor reserves,
 * then maps the front windows and the tail; a failure aborts, so a constructed object is complete.
 */
#include "support/repeated_mapping.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>

namespace vrqcc::test {

RepeatedMapping::RepeatedMapping(size_t front, size_t period, size_t tail)
    : front_(front), period_(period), tail_(tail) {
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    if (period == 0 || front % period != 0 || period % page != 0 || tail % page != 0) std::abort();
    fd_ = memfd_create("vrqcc-repeated", MFD_CLOEXEC);
    if (fd_ < 0 || ftruncate(fd_, static_cast<off_t>(period + tail)) != 0) std::abort();
    reserved_ = front + tail + page;
    // Reserving first gives MAP_FIXED a range of our own to replace. The last page is never
    // replaced and stays inaccessible as the guard.
    void* r = mmap(nullptr, reserved_, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (r == MAP_FAILED) std::abort();
    base_ = static_cast<uint8_t*>(r);
    for (size_t off = 0; off < front; off += period)
        if (mmap(base_ + off, period, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_FIXED | MAP_POPULATE, fd_, 0) ==
            MAP_FAILED)
            std::abort();
    if (tail > 0 && mmap(base_ + front, tail, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_FIXED | MAP_POPULATE, fd_,
                         static_cast<off_t>(period)) == MAP_FAILED)
        std::abort();
}

RepeatedMapping::~RepeatedMapping() {
    // One call releases the windows, the tail and the guard together.
    if (base_) munmap(base_, reserved_);
    if (fd_ >= 0) close(fd_);
}

}  // namespace vrqcc::test
