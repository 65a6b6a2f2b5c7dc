/* Conversions between numbers and unsigned 32- and 64-bit integers.  A 64-bit
 * value is read and written as two 32-bit halves, low half first (the layout of
 * ULARGE_INTEGER), so no 64-bit arithmetic is needed.  The static areas belong
 * to one operation each; their contents last until its next call. */
#include "decnum/decnum.h"

#include <string.h>

static DecNum fromUInt32Area[4];
static DecNum fromUInt32StaticArea[4];
static DecNum fromUInt64Area[7];
static DecNum fromUInt64StaticArea[7];
static uint64_t toUInt64Area;
static uint64_t toUInt64StaticArea;

/* Digit i is (v / 1000^i) mod 1000; digits above the fourth are 0. */
static DecNum *DecFromUInt32Into(uint32_t v, DecNum *dst, int n) {
    for (int i = 0; i < n; i++) {
        dst[i] = (DecNum)(v % 1000);
        v /= 1000;
    }
    return dst;
}

/* A null array or a count of 0 selects the static area. */
DecNum *DecFromUInt32(uint32_t v, DecNum *dst, int n) {
    if (!dst || n == 0)
        return DecFromUInt32Into(v, fromUInt32Area, 4);
    return DecFromUInt32Into(v, dst, n);
}

DecNum *DecFromUInt32Static(uint32_t v) {
    return DecFromUInt32Into(v, fromUInt32StaticArea, 4);
}

/* Byte by byte from the most significant: x = x * 256 + byte, modulo 1000^n. */
static DecNum *DecFromUInt64Into(const uint64_t *v, DecNum *dst, int n) {
    uint32_t half[2];
    memcpy(half, v, sizeof half);
    DecClear(dst, n);
    for (int h = 1; h >= 0; h--)
        for (int shift = 24; shift >= 0; shift -= 8) {
            DecMulSmall(dst, dst, 256, n);
            DecAddSmall(dst, dst, (uint16_t)((half[h] >> shift) & 0xff), n);
        }
    return dst;
}

DecNum *DecFromUInt64(const uint64_t *v, DecNum *dst, int n) {
    if (!dst || n == 0)
        return DecFromUInt64Into(v, fromUInt64Area, 7);
    return DecFromUInt64Into(v, dst, n);
}

DecNum *DecFromUInt64Static(const uint64_t *v) {
    return DecFromUInt64Into(v, fromUInt64StaticArea, 7);
}

/* The lowest min(n, 7) digits, taken apart by eight divisions by 256 of a work
 * copy; remainder k is byte k of the result. */
static uint64_t *DecToUInt64Into(uint64_t *dst, const DecNum *src, int n) {
    DecNum work[7] = {0};
    DecCopy(work, src, n < 7 ? n : 7);
    uint32_t half[2];
    for (int h = 0; h < 2; h++) {
        half[h] = 0;
        for (int shift = 0; shift < 32; shift += 8)
            half[h] |= (uint32_t)DecDivSmall(work, work, 256, 7) << shift;
    }
    memcpy(dst, half, sizeof half);
    return dst;
}

/* A null destination selects the static result. */
uint64_t *DecToUInt64(uint64_t *dst, const DecNum *src, int n) {
    return DecToUInt64Into(dst ? dst : &toUInt64Area, src, n);
}

uint64_t *DecToUInt64Static(const DecNum *src, int n) {
    return DecToUInt64Into(&toUInt64StaticArea, src, n);
}

/* Horner from the top digit, wrapping modulo 2^32; every digit takes part. */
uint32_t DecToInt(const DecNum *src, int n) {
    uint32_t r = 0;
    for (int i = n - 1; i >= 0; i--)
        r = r * 1000 + src[i];
    return r;
}

uint32_t DecToIntOut(uint32_t *out, const DecNum *src, int n) {
    uint32_t r = DecToInt(src, n);
    if (out)
        *out = r;
    return r;
}
