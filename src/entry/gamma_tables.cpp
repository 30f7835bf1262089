// The 16-bit BT.709 tables, computed by the compiler (gamma_tables.h).
#include "entry/gamma_tables.h"

namespace vrqcc {

constexpr std::array<uint16_t, 65536> GammaFwdTable16u = gamma_rule::table<uint16_t, 65536>(true);
constexpr std::array<uint16_t, 65536> GammaInvTable16u = gamma_rule::table<uint16_t, 65536>(false);

}  // namespace vrqcc
