// Address ranges of several gigabytes backed by a few megabytes, for tests
// of counts past 2^31 bytes.
//
//   offset 0          period      2 period    ...   bytes - tail   bytes
//   | buffer P        | buffer P  | buffer P  | ... | tail T       | guard |
//
// Every period-sized window of the front part maps the same buffer P, so a
// byte written at offset o shows at every offset congruent to o; the tail has
// memory of its own, and an inaccessible page follows it. A copy between two
// such ranges with the same period fills the destination's P with the
// source's P whatever its length beyond one period, and its last bytes land in
// the tail, where they can be checked exactly.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vrqcc::test {

class RepeatedMapping {
public:
    // front a multiple of period; period and tail multiples of the page size.
    RepeatedMapping(size_t front, size_t period, size_t tail);
    ~RepeatedMapping();
    RepeatedMapping(const RepeatedMapping&) = delete;
    RepeatedMapping& operator=(const RepeatedMapping&) = delete;

    uint8_t* data() { return base_; }             // offset 0
    uint8_t* buffer() { return base_; }           // P, `period` bytes
    uint8_t* tail() { return base_ + front_; }    // T, `tail` bytes
    size_t period() const { return period_; }
    size_t tailBytes() const { return tail_; }

private:
    uint8_t* base_ = nullptr;
    size_t front_, period_, tail_, reserved_ = 0;
    int fd_ = -1;
};

}  // namespace vrqcc::test
