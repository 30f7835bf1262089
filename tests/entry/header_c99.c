/* The public header as a C99 caller sees it, beside system headers and a
 * caller's macro of the same spelling as a status name (as X11 defines
 * Success). Compiled with -std=c99 -pedantic-errors. */
#define Success 0
#define BadSize 2 /* a different value: the caller's macro must win after the header */

#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "vrqcc.h"

int vrqccHeaderC99MacroSuccess(void) { return Success; }
int vrqccHeaderC99MacroBadSize(void) { return BadSize; }

#undef Success
#undef BadSize
#include "vrqcc.h" /* a second inclusion is harmless */

/* With the caller's macros gone, the header's own names remain. */
int vrqccHeaderC99StatusBadSize(void) { return BadSize; }
int vrqccHeaderC99StatusOddSize(void) { return OddSizeWarning; }

int vrqccHeaderC99Convert(void) {
    const uint8_t src[3] = {255, 0, 0};
    uint8_t dst[3] = {0, 0, 0};
    const RoiSize roi = {1, 1};
    if (vrqiRGBToYUV_8u_C3R(src, 3, dst, 3, roi) != Success) return -1;
    return dst[0] * 65536 + dst[1] * 256 + dst[2];
}
