// Built with the AVX2 flags for the symbol check's own test: an inline
// function of a "shared header" that a level's code keeps out of line. The
// check must name it.
namespace vrqcc::shared {
[[gnu::noinline]] inline int widenedHelper(int x) { return x * 3 + 1; }
}  // namespace vrqcc::shared

namespace vrqcc::avx2 {
int usesTheHelper(int x) { return shared::widenedHelper(x); }
}  // namespace vrqcc::avx2
