/*
 * vrqcc example: convert an RGB image with one conversion of each family of
 * the library and back, and write the planes as PGM files and the images
 * converted back as PPM files, with their largest difference from the
 * original.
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
static int failures = 0;

static FILE* openOut(const char* name, const char* ext, char* path, size_t size) {
    snprintf(path, size, "%s/%s.%s", outDir, name, ext);
    FILE* f = fopen(path, "wb");
    if (!f) {
        fprintf(stderr, "cannot write %s: %s\n", path, strerror(errno));
        ++failures;
    }
    return f;
}

static void closeOut(FILE* f, const char* path) {
    if (fclose(f) == 0) {
        ++filesWritten;
    } else {
        fprintf(stderr, "cannot write %s\n", path);
        ++failures;
    }
}

/* One plane as a PGM file. */
static void writePgm(const char* name, const uint8_t* p, int step, int w, int h) {
    char path[4096];
    FILE* f = openOut(name, "pgm", path, sizeof path);
    if (!f) return;
    fprintf(f, "P5\n%d %d\n255\n", w, h);
    for (int y = 0; y < h; ++y) fwrite(p + (size_t)y * (size_t)step, 1, (size_t)w, f);
    closeOut(f, path);
}

/* Packed R, G, B pixels as a PPM file. */
static void writePpm(const char* name, const uint8_t* p, int step, int w, int h) {
    char path[4096];
    FILE* f = openOut(name, "ppm", path, sizeof path);
    if (!f) return;
    fprintf(f, "P6\n%d %d\n255\n", w, h);
    for (int y = 0; y < h; ++y) fwrite(p + (size_t)y * (size_t)step, 1, 3 * (size_t)w, f);
    closeOut(f, path);
}

/* Reports a call; OddSizeWarning (an odd 4:2:0 size) is a success that left
 * the last row or column alone. */
static int done(const char* what, StatusCode st) {
    if (st == Success || st == OddSizeWarning) {
        printf("  %-40s %s\n", what, st == Success ? "ok" : "ok (odd size: whole 2x2 blocks only)");
        return 1;
    }
    fprintf(stderr, "%s returned status %d\n", what, (int)st);
    ++failures;
    return 0;
}

/* The largest difference between the original RGB and an image converted
 * back (packed R, G, B), over its first cw x ch pixels. */
static int largestDifference(const Image* im, const uint8_t* p, int step, int cw, int ch) {
    int worst = 0;
    for (int y = 0; y < ch; ++y)
        for (int x = 0; x < cw; ++x)
            for (int c = 0; c < 3; ++c) {
                const int d = abs(p[(size_t)y * (size_t)step + 3 * (size_t)x + (size_t)c] -
                                  im->rgb[((size_t)y * (size_t)im->width + (size_t)x) * 3 + (size_t)c]);
                if (d > worst) worst = d;
            }
    return worst;
}

/* Writes the three planes, each as "<name>_<plane>.pgm". */
static void writePlanes(const char* name, uint8_t* const planes[3], const int32_t steps[3], const int widths[3],
                        const int heights[3], const char* const names[3]) {
    char file[256];
    for (int c = 0; c < 3; ++c) {
        snprintf(file, sizeof file, "%s_%s", name, names[c]);
        writePgm(file, planes[c], steps[c], widths[c], heights[c]);
    }
}

static void reportBack(const Image* im, const char* name, const uint8_t* back, int cw, int ch) {
    writePpm(name, back, 3 * im->width, im->width, im->height);
    printf("    differs from the original by at most %d\n", largestDifference(im, back, 3 * im->width, cw, ch));
}

/* RGB to analog YUV 4:4:4 planes and back. */
static void yuv444(const Image* im, uint8_t* const planes[3], uint8_t* back) {
    const int w = im->width, h = im->height;
    const RoiSize roi = {w, h};
    const int32_t steps[3] = {w, w, w};
    const int widths[3] = {w, w, w}, heights[3] = {h, h, h};
    static const char* const names[3] = {"Y", "U", "V"};
    printf("RGB to YUV 4:4:4 and back:\n");
    if (done("vrqiRGBToYUV_8u_C3P3R", vrqiRGBToYUV_8u_C3P3R(im->rgb, 3 * w, planes, w, roi)))
        writePlanes("RGBToYUV_8u_C3P3R", planes, steps, widths, heights, names);
    const uint8_t* const in[3] = {planes[0], planes[1], planes[2]};
    if (done("vrqiYUVToRGB_8u_P3C3R", vrqiYUVToRGB_8u_P3C3R(in, w, back, 3 * w, roi)))
        reportBack(im, "YUVToRGB_8u_P3C3R", back, w, h);
}

/* RGB to BT.601 YCbCr 4:4:4 planes and back. */
static void ycbcr444(const Image* im, uint8_t* const planes[3], uint8_t* back) {
    const int w = im->width, h = im->height;
    const RoiSize roi = {w, h};
    const int32_t steps[3] = {w, w, w};
    const int widths[3] = {w, w, w}, heights[3] = {h, h, h};
    static const char* const names[3] = {"Y", "Cb", "Cr"};
    printf("RGB to YCbCr 4:4:4 and back:\n");
    if (done("vrqiRGBToYCbCr_8u_C3P3R", vrqiRGBToYCbCr_8u_C3P3R(im->rgb, 3 * w, planes, w, roi)))
        writePlanes("RGBToYCbCr_8u_C3P3R", planes, steps, widths, heights, names);
    const uint8_t* const in[3] = {planes[0], planes[1], planes[2]};
    if (done("vrqiYCbCrToRGB_8u_P3C3R", vrqiYCbCrToRGB_8u_P3C3R(in, w, back, 3 * w, roi)))
        reportBack(im, "YCbCrToRGB_8u_P3C3R", back, w, h);
}

/* RGB to BT.601 YCbCr 4:2:0 planes and back: chroma planes of floor(w/2) x
 * floor(h/2) samples, one for each whole 2x2 block. */
static void ycbcr420(const Image* im, uint8_t* const planes[3], uint8_t* back) {
    const int w = im->width, h = im->height, cw = w / 2, ch = h / 2;
    const RoiSize roi = {w, h};
    const int32_t steps[3] = {w, cw, cw};
    const int widths[3] = {w, cw, cw}, heights[3] = {h, ch, ch};
    static const char* const names[3] = {"Y", "Cb", "Cr"};
    printf("RGB to YCbCr 4:2:0 and back:\n");
    if (done("vrqiRGBToYCbCr420_8u_C3P3R", vrqiRGBToYCbCr420_8u_C3P3R(im->rgb, 3 * w, planes, steps, roi)))
        writePlanes("RGBToYCbCr420_8u_C3P3R", planes, steps, widths, heights, names);
    const uint8_t* const in[3] = {planes[0], planes[1], planes[2]};
    if (done("vrqiYCbCr420ToRGB_8u_P3C3R", vrqiYCbCr420ToRGB_8u_P3C3R(in, steps, back, 3 * w, roi)))
        reportBack(im, "YCbCr420ToRGB_8u_P3C3R", back, 2 * cw, 2 * ch);
}

/* RGB to packed PhotoYCC and back; the y, c1, c2 image is written as the
 * channels of a PPM. The way back expands luma by 1.3584 where the way there
 * divides it by 1.402, so white (255) comes back as 245. */
static void photoYcc(const Image* im, uint8_t* ycc, uint8_t* back) {
    const int w = im->width, h = im->height;
    const RoiSize roi = {w, h};
    printf("RGB to PhotoYCC and back:\n");
    if (done("vrqiRGBToYCC_8u_C3R", vrqiRGBToYCC_8u_C3R(im->rgb, 3 * w, ycc, 3 * w, roi)))
        writePpm("RGBToYCC_8u_C3R", ycc, 3 * w, w, h);
    if (done("vrqiYCCToRGB_8u_C3R", vrqiYCCToRGB_8u_C3R(ycc, 3 * w, back, 3 * w, roi)))
        reportBack(im, "YCCToRGB_8u_C3R", back, w, h);
}

/* RGB to analog YUV 4:2:2 planes and back: chroma planes of ceil(w/2) x h
 * samples, one for each pair of pixels of a row (and an odd last pixel). */
static void yuv422(const Image* im, uint8_t* const planes[3], uint8_t* back) {
    const int w = im->width, h = im->height, cw = w / 2 + w % 2;
    const RoiSize roi = {w, h};
    const int32_t steps[3] = {w, cw, cw};
    const int widths[3] = {w, cw, cw}, heights[3] = {h, h, h};
    static const char* const names[3] = {"Y", "U", "V"};
    printf("RGB to YUV 4:2:2 and back:\n");
    if (done("vrqiRGBToYUV422_8u_C3P3R", vrqiRGBToYUV422_8u_C3P3R(im->rgb, 3 * w, planes, steps, roi)))
        writePlanes("RGBToYUV422_8u_C3P3R", planes, steps, widths, heights, names);
    const uint8_t* const in[3] = {planes[0], planes[1], planes[2]};
    if (done("vrqiYUV422ToRGB_8u_P3C3R", vrqiYUV422ToRGB_8u_P3C3R(in, steps, back, 3 * w, roi)))
        reportBack(im, "YUV422ToRGB_8u_P3C3R", back, w, h);
}

int main(int argc, char** argv) {
    Image im = {0, 0, NULL};
    const char* input = argc > 1 ? argv[1] : "-";
    if (argc > 2) outDir = argv[2];
    const int builtIn = strcmp(input, "-") == 0;
    if (builtIn ? !makeTestImage(&im, 640, 360) : !readPpm(input, &im)) return 1;
    if (mkdir(outDir, 0777) != 0 && errno != EEXIST) {
        fprintf(stderr, "cannot create %s: %s\n", outDir, strerror(errno));
        return 1;
    }
    printf("vrqcc %s: %s image %dx%d, output in %s\n", vrqccGetLibVersion()->versionText,
           builtIn ? "built-in test" : input, im.width, im.height, outDir);

    /* Three full-size planes and a converted-back RGB image. */
    const size_t plane = (size_t)im.width * (size_t)im.height;
    uint8_t* buf = malloc(plane * 6);
    if (!buf) return 1;
    uint8_t* const planes[3] = {buf, buf + plane, buf + 2 * plane};
    uint8_t* back = buf + 3 * plane;

    yuv444(&im, planes, back);
    ycbcr444(&im, planes, back);
    ycbcr420(&im, planes, back);
    photoYcc(&im, buf, back); /* the three planes' bytes hold the packed image */
    yuv422(&im, planes, back);

    printf("wrote %d files\n", filesWritten);
    free(buf);
    free(im.rgb);
    return failures ? 1 : 0;
}
