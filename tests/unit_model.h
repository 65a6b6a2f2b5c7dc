// The binary units of the decimal texts computed with 128-bit integers, which
// hold every value of up to 12 base-1000 digits: the unit names, and the
// short size that DecFormatUnits prints; shared by the text tests, the row
// model and the fuzz target.
#ifndef TESTS_UNIT_MODEL_H
#define TESTS_UNIT_MODEL_H

#include "decnum/decnum.h"

#include <stdio.h>

#include <string>

typedef unsigned __int128 u128;

// The value of the base-1000 digits d[0..n), lowest first.
inline u128 ValueOf(const DecNum *d, int n) {
    u128 v = 0;
    for (int i = n - 1; i >= 0; i--)
        v = v * 1000 + d[i];
    return v;
}

// The unit names by the index of a number's top base-1000 digit: bytes, then
// 1024 bytes, 1024^2 bytes and so on; the last name serves every index from
// 9 up.
inline const char *UnitName(int top) {
    static const char *const names[] = {"B", "KB", "MB", "GB", "TB", "PB", "EB", "ZB", "YB", "?B"};
    return names[top < 9 ? top : 9];
}

// The index of the top non-zero base-1000 digit of v, 0 for 0.
inline int TopIndex(u128 v) {
    int top = 0;
    for (v /= 1000; v; v /= 1000)
        top++;
    return top;
}

// The text of DecFormatUnits with its default table: only the top three
// base-1000 digits count, each step down a division by 1024, cut.  Without
// names, that of the table {"%u", "%u.%02u", null}: the same figures.
inline std::string ExpectedUnits(u128 value, bool names = true) {
    const int top = TopIndex(value);
    u128 lead = value;
    for (int i = 2; i < top; i++)
        lead /= 1000;
    const unsigned m = static_cast<unsigned>(top == 0   ? lead * 1000
                                             : top == 1 ? lead * 1000 >> 10
                                                        : ((lead >> 10) * 1000) >> 10);
    char text[32];
    if (top == 0)
        snprintf(text, sizeof text, "%u", m / 1000);
    else
        snprintf(text, sizeof text, "%u.%02u", m / 1000, m % 1000 / 10);
    return std::string(text) + (names ? UnitName(top) : "");
}

#endif
