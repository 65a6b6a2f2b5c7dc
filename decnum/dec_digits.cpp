/* Whole-array operations, one pass over the digits each. */
#include "decnum/decnum.h"

int DecCompare(const DecNum *a, const DecNum *b, int n) {
    for (int i = n - 1; i >= 0; i--)
        if (a[i] != b[i])
            return a[i] > b[i] ? 1 : -1;
    return 0;
}

DecNum *DecClear(DecNum *a, int n) {
    for (int i = 0; i < n; i++)
        a[i] = 0;
    return a;
}

DecNum *DecCopy(DecNum *dst, const DecNum *src, int n) {
    for (int i = 0; i < n; i++)
        dst[i] = src[i];
    return dst;
}

/* Fill, then the top digit, then the bottom one: with n = 1 the bottom wins.
 * A count below 1 writes nothing. */
DecNum *DecSet(DecNum *a, uint16_t fill, int n, uint16_t top, uint16_t bottom) {
    if (n < 1)
        return a;
    for (int i = 0; i < n; i++)
        a[i] = fill;
    a[n - 1] = top;
    a[0] = bottom;
    return a;
}

/* Digit i of both operands is read before digit i of r is written, so r may
 * be x, y or both.  The carry out of the top digit is dropped. */
DecNum *DecAdd(DecNum *r, const DecNum *x, const DecNum *y, int n) {
    unsigned carry = 0;
    for (int i = 0; i < n; i++) {
        unsigned s = x[i] + y[i] + carry;
        carry = s >= 1000;
        r[i] = (DecNum)(carry ? s - 1000 : s);
    }
    return r;
}

/* As DecAdd; with x < y the result is the complement 1000^n - (y - x). */
DecNum *DecSub(DecNum *r, const DecNum *x, const DecNum *y, int n) {
    int borrow = 0;
    for (int i = 0; i < n; i++) {
        int s = x[i] - y[i] - borrow;
        borrow = s < 0;
        r[i] = (DecNum)(borrow ? s + 1000 : s);
    }
    return r;
}

/* The copy runs from the top down and reads only lower digits, so dst may be
 * src.  A negative shift counts as 0. */
DecNum *DecShiftUp(DecNum *dst, const DecNum *src, int k, int n) {
    if (k < 0)
        k = 0;
    int j = n - 1;
    for (; j >= k; j--)
        dst[j] = src[j - k];
    for (; j >= 0; j--)
        dst[j] = 0;
    return dst;
}

/* The copy runs from the bottom up and reads only higher digits, so dst may
 * be src.  A negative shift counts as 0. */
DecNum *DecShiftDown(DecNum *dst, const DecNum *src, int k, int n) {
    if (k < 0)
        k = 0;
    int keep = k < n ? n - k : 0;
    int j = 0;
    for (; j < keep; j++)
        dst[j] = src[j + k];
    for (; j < n; j++)
        dst[j] = 0;
    return dst;
}
