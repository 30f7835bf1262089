/*
 * vrqcc example: convert an RGB image with every conversion the library
 * defines and write the resulting planes as PGM files.
 *
 *   vrqcc_example [input.ppm] [output-folder]
 *
 * Without an input (or with "-") it makes a colour test image in memory:
 * colour bars over a horizontal gray ramp. The input, when given, is a binary
 * PPM (P6) with a maximum value of 255. Output goes to the folder named
 * second, "vrqcc-example-out" by default, which is created if missing.
 */
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

#include "vrqcc.h"

typedef struct Image {
    int width, height;
    uint8_t* rgb; /* packed R, G, B; 3 * width bytes a row */
} Image;

/* Colour bars (white, yellow, cyan, green, magenta, red, blue, black) over
 * the top two thirds, a gray ramp below. */
static int makeTestImage(Image* im, int w, int h) {
    static const uint8_t bars[8][3] = {{255, 255, 255}, {255, 255, 0}, {0, 255, 255}, {0, 255, 0},
                                       {255, 0, 255},   {255, 0, 0},   {0, 0, 255},   {0, 0, 0}};
    im->width = w;
    im->height = h;
    im->rgb = malloc((size_t)w * (size_t)h * 3);
    if (!im->rgb) return 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = im->rgb + ((size_t)y * (size_t)w + (size_t)x) * 3;
            if (y < 2 * h / 3) {
                const uint8_t* c = bars[x * 8 / w];
                p[0] = c[0], p[1] = c[1], p[2] = c[2];
            } else {
                p[0] = p[1] = p[2] = (uint8_t)(x * 255 / (w > 1 ? w - 1 : 1));
            }
        }
    return 1;
}

/* Reads one header number of a PPM, skipping white space and comments. */
static int readHeaderNumber(FILE* f, long* out) {
    int c = fgetc(f);
    for (;;) {
        while (c == ' ' || c == '\t' || c == '\n' || c == '\r') c = fgetc(f);
        if (c != '#') break;
        while (c != '\n' && c != EOF) c = fgetc(f);
    }
    long v = 0;
    int digits = 0;
    while (c >= '0' && c <= '9') {
        v = v * 10 + (c - '0');
        if (v > 1000000) return 0;
        ++digits;
        c = fgetc(f);
    }
    if (!digits) return 0;
    *out = v; /* c is the single white space that ends the number */
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

static int readPpm(const char* path, Image* im) {
    FILE* f = fopen(path, "rb");
    if (!f) {
        fprintf(stderr, "cannot open %s: %s\n", path, strerror(errno));
        return 0;
    }
    long w = 0, h = 0, maxval = 0;
    int ok = fgetc(f) == 'P' && fgetc(f) == '6' && readHeaderNumber(f, &w) && readHeaderNumber(f, &h) &&
             readHeaderNumber(f, &maxval);
    if (!ok || w < 1 || h < 1 || w > 32768 || h > 32768 || maxval != 255) {
        fprintf(stderr, "%s: not a binary PPM of 8-bit samples up to 32768x32768\n", path);
        fclose(f);
        return 0;
    }
    const size_t bytes = (size_t)w * (size_t)h * 3;
    im->width = (int)w;
    im->height = (int)h;
    im->rgb = malloc(bytes);
    if (!im->rgb || fread(im->rgb, 1, bytes, f) != bytes) {
        fprintf(stderr, "%s: image data is short\n", path);
        free(im->rgb);
        fclose(f);
        return 0;
    }
    fclose(f);
    return 1;
}

static const char* outDir = "vrqcc-example-out";
static int filesWritten = 0;

/* Writes `channel` of every pixel of an interleaved image of `channels`
 * bytes a pixel (1 for a plane) as a PGM file. */
static int writePgm(const char* name, const uint8_t* p, int step, int channels, int channel, int w, int h) {
    char path[4096];
    snprintf(path, sizeof path, "%s/%s.pgm", outDir, name);
    FILE* f = fopen(path, "wb");
    if (!f) {
        fprintf(stderr, "cannot write %s: %s\n", path, strerror(errno));
        return 0;
    }
    fprintf(f, "P5\n%d %d\n255\n", w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) fputc(p[(size_t)y * (size_t)step + (size_t)x * (size_t)channels + (size_t)channel], f);
    const int ok = fclose(f) == 0;
    filesWritten += ok;
    return ok;
}

static int check(const char* what, StatusCode st) {
    if (st != Success) fprintf(stderr, "%s returned status %d\n", what, (int)st);
    return st == Success;
}

int main(int argc, char** argv) {
    Image im = {0, 0, NULL};
    const char* input = argc > 1 ? argv[1] : "-";
    if (argc > 2) outDir = argv[2];
    if (strcmp(input, "-") == 0 ? !makeTestImage(&im, 640, 360) : !readPpm(input, &im)) return 1;
    if (mkdir(outDir, 0777) != 0 && errno != EEXIST) {
        fprintf(stderr, "cannot create %s: %s\n", outDir, strerror(errno));
        return 1;
    }
    const int w = im.width, h = im.height;
    const RoiSize roi = {w, h};
    const size_t plane = (size_t)w * (size_t)h;
    printf("vrqcc %s: %s image %dx%d\n", vrqccGetLibVersion()->versionText,
           strcmp(input, "-") == 0 ? "built-in test" : input, w, h);

    uint8_t* buf = malloc(plane * 16);
    if (!buf) return 1;
    uint8_t* rgba = buf;             /* 4 bytes a pixel */
    uint8_t* packed = buf + plane * 4; /* 4 bytes a pixel */
    uint8_t* planes[4] = {buf + plane * 8, buf + plane * 9, buf + plane * 10, buf + plane * 11};
    uint8_t* rgbPlanes[3] = {buf + plane * 12, buf + plane * 13, buf + plane * 14};
    for (size_t i = 0; i < plane; ++i) {
        for (int c = 0; c < 3; ++c) {
            rgba[4 * i + (size_t)c] = im.rgb[3 * i + (size_t)c];
            rgbPlanes[c][i] = im.rgb[3 * i + (size_t)c];
        }
        rgba[4 * i + 3] = (uint8_t)(i % (size_t)w * 255 / (size_t)w); /* an alpha ramp */
    }
    const uint8_t* const rgbPlanesIn[3] = {rgbPlanes[0], rgbPlanes[1], rgbPlanes[2]};
    static const char* yuv[4] = {"Y", "U", "V", "A"};
    char name[256];
    int ok = 1;

    /* Packed RGB to packed YUV: one PGM per channel. */
    ok &= check("vrqiRGBToYUV_8u_C3R", vrqiRGBToYUV_8u_C3R(im.rgb, 3 * w, packed, 3 * w, roi));
    for (int c = 0; c < 3; ++c) {
        snprintf(name, sizeof name, "RGBToYUV_8u_C3R_%s", yuv[c]);
        ok &= writePgm(name, packed, 3 * w, 3, c, w, h);
    }
    /* RGBA to YUVA (alpha kept). */
    memcpy(packed, rgba, plane * 4);
    ok &= check("vrqiRGBToYUV_8u_AC4R", vrqiRGBToYUV_8u_AC4R(rgba, 4 * w, packed, 4 * w, roi));
    for (int c = 0; c < 4; ++c) {
        snprintf(name, sizeof name, "RGBToYUV_8u_AC4R_%s", yuv[c]);
        ok &= writePgm(name, packed, 4 * w, 4, c, w, h);
    }
    /* Packed RGB to planes. */
    ok &= check("vrqiRGBToYUV_8u_C3P3R", vrqiRGBToYUV_8u_C3P3R(im.rgb, 3 * w, planes, w, roi));
    for (int c = 0; c < 3; ++c) {
        snprintf(name, sizeof name, "RGBToYUV_8u_C3P3R_%s", yuv[c]);
        ok &= writePgm(name, planes[c], w, 1, 0, w, h);
    }
    /* RGB planes to YUV planes. */
    ok &= check("vrqiRGBToYUV_8u_P3R", vrqiRGBToYUV_8u_P3R(rgbPlanesIn, w, planes, w, roi));
    for (int c = 0; c < 3; ++c) {
        snprintf(name, sizeof name, "RGBToYUV_8u_P3R_%s", yuv[c]);
        ok &= writePgm(name, planes[c], w, 1, 0, w, h);
    }
    /* RGBA to four planes. */
    ok &= check("vrqiRGBToYUV_8u_AC4P4R", vrqiRGBToYUV_8u_AC4P4R(rgba, 4 * w, planes, w, roi));
    for (int c = 0; c < 4; ++c) {
        snprintf(name, sizeof name, "RGBToYUV_8u_AC4P4R_%s", yuv[c]);
        ok &= writePgm(name, planes[c], w, 1, 0, w, h);
    }

    /* The first pixel of each colour bar, as the packed conversion gave it. */
    if (strcmp(input, "-") == 0) {
        vrqiRGBToYUV_8u_C3R(im.rgb, 3 * w, packed, 3 * w, roi);
        printf("colour bars as Y, U, V:");
        for (int b = 0; b < 8; ++b) {
            const uint8_t* p = packed + (size_t)(b * w / 8) * 3;
            printf(" (%d,%d,%d)", p[0], p[1], p[2]);
        }
        printf("\n");
    }
    printf("wrote %d PGM files to %s\n", filesWritten, outDir);
    free(buf);
    free(im.rgb);
    return ok ? 0 : 1;
}
