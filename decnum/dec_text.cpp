/* Decimal text: reading a number with group separators, writing it grouped
 * in thousands, and writing a short size in binary units. */
#include "decnum/decnum.h"

#include <stdio.h>

const char *const DecUnitFormats[11] = {
    "%uB",       "%u.%02uKB", "%u.%02uMB", "%u.%02uGB", "%u.%02uTB", "%u.%02uPB",
    "%u.%02uEB", "%u.%02uZB", "%u.%02uYB", "%u.%02u?B", 0,
};

/* The longest text one print of the platform may write, its NUL included. */
#define PRINT_LIMIT 1024

/* Prints at p with format, which takes a and optionally b, writing at most
 * cap - 1 characters and a NUL.  Returns the characters written. */
static int PrintAt(char *p, int cap, const char *format, unsigned a, unsigned b) {
    int written = snprintf(p, (size_t)cap, format, a, b);
    if (written < 0) {
        p[0] = '\0';
        return 0;
    }
    return written < cap ? written : cap - 1;
}

/* C-locale classes, for any byte value. */
static int IsSpace(unsigned char c) {
    return c == ' ' || (c >= 0x09 && c <= 0x0D);
}

static int IsDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}

static int IsSeparator(unsigned char c) {
    return c == ',' || c == ':' || c == ' ';
}

/* Index of the highest non-zero digit, 0 for a zero value; n >= 1. */
static int TopIndex(const DecNum *src, int n) {
    int top = n - 1;
    while (top > 0 && src[top] == 0)
        top--;
    return top;
}

/* Reads groups of three digits from the left, wherever the separators
 * stand; a separator counts only directly after a digit. */
DecNum *DecParse(const char *text, DecNum *dst, int n) {
    const unsigned char *p = (const unsigned char *)(text ? text : "");

    DecClear(dst, n);
    if (n < 1)
        return dst;
    while (IsSpace(*p))
        p++;
    while (IsDigit(*p)) {
        int len = 0;
        uint16_t val = 0, scale = 1;
        while (len < 3 && IsDigit(*p)) {
            scale = (uint16_t)(scale * 10);
            val = (uint16_t)(val * 10 + (*p - '0'));
            p++;
            while (IsSeparator(*p))
                p++;
            len++;
        }
        if (len == 3)
            DecShiftUp(dst, dst, 1, n);
        else
            DecMulSmall(dst, dst, scale, n);
        /* digit 0 is a multiple of scale and val < scale: no carry */
        dst[0] = (DecNum)(dst[0] + val);
    }
    return dst;
}

/* Each group prints at most 3 digits, so a separator character gives at
 * most 4n characters with the NUL and no separator 3n + 1.  A separator of
 * 1..0xFFFF is a character code (its low 8 bits; a zero byte means none),
 * anything larger the address of the caller's format for one group. */
char *DecFormatGrouped(char *buf, const DecNum *src, int n, uintptr_t separator) {
    unsigned sep = separator < 0x10000 ? (unsigned)(separator & 0xFF) : 0;
    char *p = buf;
    int i;

    if (n < 1)
        return buf;
    i = TopIndex(src, n);
    p += PrintAt(p, 4, "%u", src[i], 0);
    while (--i >= 0) {
        if (separator >= 0x10000)
            p += PrintAt(p, PRINT_LIMIT, (const char *)separator, src[i], 0);
        else if (sep)
            p += PrintAt(p, 5, "%c%03u", sep, src[i]);
        else
            p += PrintAt(p, 4, "%03u", src[i], 0);
    }
    return buf;
}

/* Works from the top three digits only, in unsigned 32-bit arithmetic that
 * stays below 10^9; the unit is chosen by the index of the top digit. */
char *DecFormatUnits(char *buf, const DecNum *src, int n, const char *const *table) {
    const DecNum zero = 0;
    int top, t;
    uint32_t m;

    if (!table || !table[0])
        table = DecUnitFormats;
    if (n < 1) {
        src = &zero;
        n = 1;
    }
    top = TopIndex(src, n);
    for (t = 0; t < top && table[t + 1]; t++)
        ;
    if (top == 0) {
        m = src[0] * 1000u;
    } else if (top == 1) {
        m = ((src[1] * 1000u + src[0]) * 1000u) >> 10;
    } else {
        uint32_t lead = src[top] * 1000000u + src[top - 1] * 1000u + src[top - 2];
        m = ((lead >> 10) * 1000u) >> 10;
    }
    PrintAt(buf, table == DecUnitFormats ? 9 : PRINT_LIMIT, table[t], m / 1000, m % 1000 / 10);
    return buf;
}
