/* A tiny C caller of the installed library. */
#include <stdio.h>
#include <string.h>

#include <vrqcc.h>

int main(void) {
    /* One row of two pixels, red then blue; at three bytes each, both row steps are 6. */
    const uint8_t rgb[6] = {255, 0, 0, 0, 0, 255};
    uint8_t yuv[6] = {0};
    const RoiSize roi = {2, 1};
    const LibraryVersionInfo* v = vrqccGetLibVersion();
    if (vrqiRGBToYUV_8u_C3R(rgb, 6, yuv, 6, roi) != Success) return 1;
    const uint8_t want[6] = {76, 90, 255, 29, 239, 102};
    /* The exit code separates wrong pixels, 2, from a failed call, 1. */
    if (memcmp(yuv, want, 6) != 0) return 2;
    printf("%s: red gives Y, U, V 76, 90, 255 and blue 29, 239, 102\n", v->libraryName);
    return 0;
}
