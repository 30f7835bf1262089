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

/* Byte `channel` of every pixel of an image of `channels` bytes a pixel (1
 * for a plane) as a PGM file. */
static void writePgm(const char* name, const uint8_t* p, int step, int channels, int channel, int w, int h) {
    char path[4096];
    FILE* f = openOut(name, "pgm", path, sizeof path);
    if (!f) return;
    fprintf(f, "P5\n%d %d\n255\n", w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) fputc(p[(size_t)y * (size_t)step + (size_t)x * (size_t)channels + (size_t)channel], f);
    closeOut(f, path);
}

/* An image of `channels` bytes a pixel with R, G, B at byte offsets r, g, b
 * (or three planes, when `planes` is given) as a PPM file. */
static void writePpm(const char* name, const uint8_t* p, int step, int channels, int r, int g, int b, int w, int h) {
    char path[4096];
    FILE* f = openOut(name, "ppm", path, sizeof path);
    if (!f) return;
    fprintf(f, "P6\n%d %d\n255\n", w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t* q = p + (size_t)y * (size_t)step + (size_t)x * (size_t)channels;
            fputc(q[r], f), fputc(q[g], f), fputc(q[b], f);
        }
    closeOut(f, path);
}

static void writePlanesPpm(const char* name, uint8_t* const planes[3], int step, int w, int h) {
    char path[4096];
    FILE* f = openOut(name, "ppm", path, sizeof path);
    if (!f) return;
    fprintf(f, "P6\n%d %d\n255\n", w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c) fputc(planes[c][(size_t)y * (size_t)step + (size_t)x], f);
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

/* The largest difference between the original RGB and a converted-back
 * image with R, G, B at byte offsets r, g, b of `channels`-byte pixels, over
 * the whole 2x2 blocks of the image (cw x ch pixels). */
static int largestDifference(const Image* im, const uint8_t* p, int step, int channels, int r, int g, int b, int cw,
                             int ch) {
    int worst = 0;
    for (int y = 0; y < ch; ++y)
        for (int x = 0; x < cw; ++x) {
            const uint8_t* o = im->rgb + ((size_t)y * (size_t)im->width + (size_t)x) * 3;
            const uint8_t* q = p + (size_t)y * (size_t)step + (size_t)x * (size_t)channels;
            const int d[3] = {abs(q[r] - o[0]), abs(q[g] - o[1]), abs(q[b] - o[2])};
            for (int c = 0; c < 3; ++c)
                if (d[c] > worst) worst = d[c];
        }
    return worst;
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
    const int w = im.width, h = im.height;
    const RoiSize roi = {w, h};
    const size_t plane = (size_t)w * (size_t)h;
    const int cw = w / 2, chh = h / 2; /* 4:2:0 chroma planes: one sample per whole 2x2 block */
    printf("vrqcc %s: %s image %dx%d, output in %s\n", vrqccGetLibVersion()->versionText,
           builtIn ? "built-in test" : input, w, h, outDir);

    /* Working images, each of `plane` bytes times its channel count. */
    uint8_t* buf = malloc(plane * 33);
    if (!buf) return 1;
    uint8_t* rgba = buf;                /* R, G, B, alpha ramp */
    uint8_t* bgr = buf + plane * 4;     /* B, G, R */
    uint8_t* bgra = buf + plane * 7;    /* B, G, R, alpha */
    uint8_t* crcbPairs = buf + plane * 11; /* 4:2:0 chroma pairs with Cb and Cr exchanged */
    uint8_t* back = buf + plane * 15;   /* a converted-back image, up to 4 bytes a pixel */
    uint8_t* rgbPlanes[3] = {buf + plane * 19, buf + plane * 20, buf + plane * 21};
    uint8_t* planes[4] = {buf + plane * 22, buf + plane * 23, buf + plane * 24, buf + plane * 25};
    uint8_t* yuvPacked = buf + plane * 26;  /* Y, U, V */
    uint8_t* yuvaPacked = buf + plane * 29; /* Y, U, V, alpha; to plane * 33 */
    for (size_t i = 0; i < plane; ++i) {
        const uint8_t* p = im.rgb + 3 * i;
        const uint8_t a = (uint8_t)(i % (size_t)w * 255 / (size_t)w);
        for (int c = 0; c < 3; ++c) {
            rgba[4 * i + (size_t)c] = p[c];
            bgr[3 * i + (size_t)c] = p[2 - c];
            bgra[4 * i + (size_t)c] = p[2 - c];
            rgbPlanes[c][i] = p[c];
        }
        rgba[4 * i + 3] = bgra[4 * i + 3] = a;
    }
    const uint8_t* const rgbIn[3] = {rgbPlanes[0], rgbPlanes[1], rgbPlanes[2]};
    static const char* yuv[4] = {"Y", "U", "V", "A"};
    char name[256];

    printf("RGB to YUV 4:4:4 (one PGM per plane):\n");
    if (done("vrqiRGBToYUV_8u_C3R", vrqiRGBToYUV_8u_C3R(im.rgb, 3 * w, yuvPacked, 3 * w, roi)))
        for (int c = 0; c < 3; ++c) {
            snprintf(name, sizeof name, "RGBToYUV_8u_C3R_%s", yuv[c]);
            writePgm(name, yuvPacked, 3 * w, 3, c, w, h);
        }
    memcpy(yuvaPacked, rgba, plane * 4); /* the destination's fourth byte is kept: the alpha ramp */
    if (done("vrqiRGBToYUV_8u_AC4R", vrqiRGBToYUV_8u_AC4R(rgba, 4 * w, yuvaPacked, 4 * w, roi)))
        for (int c = 0; c < 4; ++c) {
            snprintf(name, sizeof name, "RGBToYUV_8u_AC4R_%s", yuv[c]);
            writePgm(name, yuvaPacked, 4 * w, 4, c, w, h);
        }
    if (done("vrqiRGBToYUV_8u_P3R", vrqiRGBToYUV_8u_P3R(rgbIn, w, planes, w, roi)))
        for (int c = 0; c < 3; ++c) {
            snprintf(name, sizeof name, "RGBToYUV_8u_P3R_%s", yuv[c]);
            writePgm(name, planes[c], w, 1, 0, w, h);
        }
    if (done("vrqiRGBToYUV_8u_AC4P4R", vrqiRGBToYUV_8u_AC4P4R(rgba, 4 * w, planes, w, roi)))
        for (int c = 0; c < 4; ++c) {
            snprintf(name, sizeof name, "RGBToYUV_8u_AC4P4R_%s", yuv[c]);
            writePgm(name, planes[c], w, 1, 0, w, h);
        }
    /* Last, so that planes[0..2] hold Y, U, V for the way back. */
    if (done("vrqiRGBToYUV_8u_C3P3R", vrqiRGBToYUV_8u_C3P3R(im.rgb, 3 * w, planes, w, roi)))
        for (int c = 0; c < 3; ++c) {
            snprintf(name, sizeof name, "RGBToYUV_8u_C3P3R_%s", yuv[c]);
            writePgm(name, planes[c], w, 1, 0, w, h);
        }

    printf("YUV 4:4:4 back to RGB (PPM; largest difference from the original):\n");
    const uint8_t* const yuvIn[3] = {planes[0], planes[1], planes[2]};
    if (done("vrqiYUVToRGB_8u_C3R", vrqiYUVToRGB_8u_C3R(yuvPacked, 3 * w, back, 3 * w, roi))) {
        writePpm("YUVToRGB_8u_C3R", back, 3 * w, 3, 0, 1, 2, w, h);
        printf("    differs by at most %d\n", largestDifference(&im, back, 3 * w, 3, 0, 1, 2, w, h));
    }
    if (done("vrqiYUVToRGB_8u_AC4R", vrqiYUVToRGB_8u_AC4R(yuvaPacked, 4 * w, back, 4 * w, roi)))
        writePpm("YUVToRGB_8u_AC4R", back, 4 * w, 4, 0, 1, 2, w, h);
    if (done("vrqiYUVToRGB_8u_C3C4R", vrqiYUVToRGB_8u_C3C4R(yuvPacked, 3 * w, back, 4 * w, roi, 255)))
        writePpm("YUVToRGB_8u_C3C4R", back, 4 * w, 4, 0, 1, 2, w, h);
    if (done("vrqiYUVToRGB_8u_P3C3R", vrqiYUVToRGB_8u_P3C3R(yuvIn, w, back, 3 * w, roi)))
        writePpm("YUVToRGB_8u_P3C3R", back, 3 * w, 3, 0, 1, 2, w, h);
    if (done("vrqiYUVToRGB_8u_P3R", vrqiYUVToRGB_8u_P3R(yuvIn, w, rgbPlanes, w, roi)))
        writePlanesPpm("YUVToRGB_8u_P3R", rgbPlanes, w, w, h);

    /* 4:2:0: luma planes of w x h, chroma planes of floor(w/2) x floor(h/2);
     * the two-plane chroma holds Cb, Cr pairs (Cr, Cb in the YCrCb names). */
    printf("RGB and BGR to YCbCr 4:2:0 (one PGM per plane):\n");
    uint8_t* y420 = planes[0];
    uint8_t* c420[2] = {planes[1], planes[1] + plane / 2};
    uint8_t* pairs = planes[2];
    uint8_t* const p420[3] = {y420, c420[0], c420[1]};
    const int32_t steps420[3] = {w, cw, cw};
    struct {
        const char* name;
        StatusCode (*fn)(const uint8_t*, int32_t, uint8_t* const[3], const int32_t[3], RoiSize);
        const uint8_t* src;
        int channels;
        int crFirst;
    } const toPlanes[] = {
        {"BGRToYCbCr420_8u_C3P3R", vrqiBGRToYCbCr420_8u_C3P3R, NULL, 3, 0},
        {"BGRToYCrCb420_8u_C3P3R", vrqiBGRToYCrCb420_8u_C3P3R, NULL, 3, 1},
        {"BGRToYCbCr420_8u_AC4P3R", vrqiBGRToYCbCr420_8u_AC4P3R, NULL, 4, 0},
        {"BGRToYCrCb420_8u_AC4P3R", vrqiBGRToYCrCb420_8u_AC4P3R, NULL, 4, 1},
        {"RGBToYCrCb420_8u_AC4P3R", vrqiRGBToYCrCb420_8u_AC4P3R, NULL, 4, 1},
        {"RGBToYCbCr420_8u_C3P3R", vrqiRGBToYCbCr420_8u_C3P3R, NULL, 3, 0}, /* last: kept for the way back */
    };
    for (size_t i = 0; i < sizeof toPlanes / sizeof toPlanes[0]; ++i) {
        const int isBgr = toPlanes[i].name[0] == 'B';
        const uint8_t* src = toPlanes[i].channels == 3 ? (isBgr ? bgr : im.rgb) : (isBgr ? bgra : rgba);
        snprintf(name, sizeof name, "vrqi%s", toPlanes[i].name);
        if (!done(name, toPlanes[i].fn(src, toPlanes[i].channels * w, p420, steps420, roi))) continue;
        snprintf(name, sizeof name, "%s_Y", toPlanes[i].name);
        writePgm(name, y420, w, 1, 0, w, h);
        snprintf(name, sizeof name, "%s_%s", toPlanes[i].name, toPlanes[i].crFirst ? "Cr" : "Cb");
        writePgm(name, c420[0], cw, 1, 0, cw, chh);
        snprintf(name, sizeof name, "%s_%s", toPlanes[i].name, toPlanes[i].crFirst ? "Cb" : "Cr");
        writePgm(name, c420[1], cw, 1, 0, cw, chh);
    }
    struct {
        const char* name;
        StatusCode (*fn)(const uint8_t*, int32_t, uint8_t*, int32_t, uint8_t*, int32_t, RoiSize);
        int channels;
    } const toTwoPlanes[] = {
        {"BGRToYCbCr420_8u_C3P2R", vrqiBGRToYCbCr420_8u_C3P2R, 3},
        {"BGRToYCbCr420_8u_AC4P2R", vrqiBGRToYCbCr420_8u_AC4P2R, 4},
        {"RGBToYCbCr420_8u_C4P2R", vrqiRGBToYCbCr420_8u_C4P2R, 4},
        {"RGBToYCbCr420_8u_C3P2R", vrqiRGBToYCbCr420_8u_C3P2R, 3}, /* last: kept for the way back */
    };
    uint8_t* y420b = planes[3];
    for (size_t i = 0; i < sizeof toTwoPlanes / sizeof toTwoPlanes[0]; ++i) {
        const int isBgr = toTwoPlanes[i].name[0] == 'B';
        const uint8_t* src = toTwoPlanes[i].channels == 3 ? (isBgr ? bgr : im.rgb) : (isBgr ? bgra : rgba);
        snprintf(name, sizeof name, "vrqi%s", toTwoPlanes[i].name);
        if (!done(name, toTwoPlanes[i].fn(src, toTwoPlanes[i].channels * w, y420b, w, pairs, 2 * cw, roi))) continue;
        snprintf(name, sizeof name, "%s_Y", toTwoPlanes[i].name);
        writePgm(name, y420b, w, 1, 0, w, h);
        snprintf(name, sizeof name, "%s_Cb", toTwoPlanes[i].name);
        writePgm(name, pairs, 2 * cw, 2, 0, cw, chh);
        snprintf(name, sizeof name, "%s_Cr", toTwoPlanes[i].name);
        writePgm(name, pairs, 2 * cw, 2, 1, cw, chh);
    }

    /* Back to RGB from the BT.601 planes of RGBToYCbCr420_8u_C3P3R and the
     * pairs of RGBToYCbCr420_8u_C3P2R. The 709 forms read the same BT.601
     * samples with their own model, so their colours are slightly off. */
    printf("YCbCr 4:2:0 back to RGB and BGR (PPM; largest difference from the original):\n");
    const uint8_t* const ycbcr[3] = {y420, c420[0], c420[1]};
    const uint8_t* const ycrcb[3] = {y420, c420[1], c420[0]};
    for (size_t i = 0; i < (size_t)cw * (size_t)chh; ++i) {
        crcbPairs[2 * i] = pairs[2 * i + 1];
        crcbPairs[2 * i + 1] = pairs[2 * i];
    }
    /* Each result in turn goes to `back` and out as a PPM. */
#define BACK(fn, channels, bgrOrder, call)                                                                   \
    do {                                                                                                     \
        if (done("vrqi" #fn, call)) {                                                                        \
            writePpm(#fn, back, (channels) * w, channels, (bgrOrder) ? 2 : 0, 1, (bgrOrder) ? 0 : 2, w, h); \
            if (strstr(#fn, "709"))                                                                          \
                printf("    (the BT.601 samples read with a BT.709 model: colours shift)\n");                \
            else                                                                                             \
                printf("    differs by at most %d\n",                                                        \
                       largestDifference(&im, back, (channels) * w, channels, (bgrOrder) ? 2 : 0, 1,          \
                                         (bgrOrder) ? 0 : 2, 2 * cw, 2 * chh));                              \
        }                                                                                                    \
    } while (0)
    BACK(YCbCr420ToRGB_8u_P3C3R, 3, 0, vrqiYCbCr420ToRGB_8u_P3C3R(ycbcr, steps420, back, 3 * w, roi));
    BACK(YCbCr420ToBGR_8u_P3C3R, 3, 1, vrqiYCbCr420ToBGR_8u_P3C3R(ycbcr, steps420, back, 3 * w, roi));
    BACK(YCbCr420ToBGR_8u_P3C4R, 4, 1, vrqiYCbCr420ToBGR_8u_P3C4R(ycbcr, steps420, back, 4 * w, roi, 255));
    BACK(YCrCb420ToRGB_8u_P3C4R, 4, 0, vrqiYCrCb420ToRGB_8u_P3C4R(ycrcb, steps420, back, 4 * w, roi, 255));
    BACK(YCbCr420ToBGR_709CSC_8u_P3C3R, 3, 1, vrqiYCbCr420ToBGR_709CSC_8u_P3C3R(ycbcr, steps420, back, 3 * w, roi));
    BACK(YCbCr420ToBGR_709HDTV_8u_P3C4R, 4, 1,
         vrqiYCbCr420ToBGR_709HDTV_8u_P3C4R(ycbcr, steps420, back, 4 * w, roi, 255));
    BACK(YCbCr420ToBGR_8u_P2C3R, 3, 1, vrqiYCbCr420ToBGR_8u_P2C3R(y420b, w, pairs, 2 * cw, back, 3 * w, roi));
    BACK(YCbCr420ToBGR_8u_P2C4R, 4, 1, vrqiYCbCr420ToBGR_8u_P2C4R(y420b, w, pairs, 2 * cw, back, 4 * w, roi, 255));
    BACK(YCbCr420ToRGB_8u_P2C3R, 3, 0, vrqiYCbCr420ToRGB_8u_P2C3R(y420b, w, pairs, 2 * cw, back, 3 * w, roi));
    BACK(YCbCr420ToRGB_8u_P2C4R, 4, 0, vrqiYCbCr420ToRGB_8u_P2C4R(y420b, w, pairs, 2 * cw, back, 4 * w, roi, 255));
    BACK(YCrCb420ToBGR_8u_P2C3R, 3, 1, vrqiYCrCb420ToBGR_8u_P2C3R(y420b, w, crcbPairs, 2 * cw, back, 3 * w, roi));
    BACK(YCrCb420ToBGR_8u_P2C4R, 4, 1,
         vrqiYCrCb420ToBGR_8u_P2C4R(y420b, w, crcbPairs, 2 * cw, back, 4 * w, roi, 255));
    BACK(YCrCb420ToRGB_8u_P2C3R, 3, 0, vrqiYCrCb420ToRGB_8u_P2C3R(y420b, w, crcbPairs, 2 * cw, back, 3 * w, roi));
    BACK(YCrCb420ToRGB_8u_P2C4R, 4, 0,
         vrqiYCrCb420ToRGB_8u_P2C4R(y420b, w, crcbPairs, 2 * cw, back, 4 * w, roi, 255));
#undef BACK

    printf("wrote %d files\n", filesWritten);
    free(buf);
    free(im.rgb);
    return failures ? 1 : 0;
}
