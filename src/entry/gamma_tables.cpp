// The 16-bit BT.709 tables (gamma_tables.h), written out by
// tools/gen_gamma_tables.cpp: computing them in a constant expression takes
// the compilers too long.
#include "entry/gamma_tables.h"

namespace vrqcc {

#include "entry/gamma_tables16.inc"

}  // namespace vrqcc
