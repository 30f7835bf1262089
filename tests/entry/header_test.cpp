// The public header compiled as C99 (header_c99.c) beside a caller's macros
// that share the status names.
#include <gtest/gtest.h>

extern "C" {
int vrqccHeaderC99MacroSuccess(void);
int vrqccHeaderC99MacroBadSize(void);
int vrqccHeaderC99StatusBadSize(void);
int vrqccHeaderC99StatusOddSize(void);
int vrqccHeaderC99Convert(void);
}

TEST(PublicHeader, KeepsTheCallersMacrosAndItsOwnNames) {
    EXPECT_EQ(vrqccHeaderC99MacroSuccess(), 0);
    EXPECT_EQ(vrqccHeaderC99MacroBadSize(), 2);
    EXPECT_EQ(vrqccHeaderC99StatusBadSize(), -6);
    EXPECT_EQ(vrqccHeaderC99StatusOddSize(), 35);
}

TEST(PublicHeader, CallsTheLibraryFromC) {
    EXPECT_EQ(vrqccHeaderC99Convert(), (76 << 16) | (90 << 8) | 255);  // pure red
}
