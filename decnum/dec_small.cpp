/* Operations with one small operand, an unsigned 16-bit value.  Running values
 * are a digit times the operand plus a carry, or a remainder times 1000 plus a
 * digit: at most 65534 * 1000 + 65535, which 32 bits hold.  Every digit is
 * read before the same digit of the destination is written, so the
 * destination may be the source (but for DecMulSmallAt). */
#include "decnum/decnum.h"
#include "decnum/scratch.h"

/* Any addend is exact: the carry out of the top digit is returned, 0 or 1 for
 * addends up to 1000.  With n <= 0 the addend itself is the carry. */
uint16_t DecAddSmall(DecNum *dst, const DecNum *src, uint16_t v, int n) {
    uint32_t carry = v;
    for (int i = 0; i < n; i++) {
        uint32_t s = src[i] + carry;
        dst[i] = (DecNum)(s % 1000);
        carry = s / 1000;
    }
    return (uint16_t)carry;
}

/* The borrow out of the top digit is returned, 0 or 1 for subtrahends up to
 * 1000; the destination then holds the complement.  With n <= 0 the
 * subtrahend itself is the borrow. */
uint16_t DecSubSmall(DecNum *dst, const DecNum *src, uint16_t v, int n) {
    uint32_t borrow = v;
    for (int i = 0; i < n; i++) {
        uint32_t s = src[i];
        if (s >= borrow) {
            dst[i] = (DecNum)(s - borrow);
            borrow = 0;
        } else {
            uint32_t b = (borrow - s + 999) / 1000;
            dst[i] = (DecNum)(s + 1000 * b - borrow);
            borrow = b;
        }
    }
    return (uint16_t)borrow;
}

/* Returns the part of the product above n digits, at most 65534. */
uint16_t DecMulSmall(DecNum *dst, const DecNum *src, uint16_t m, int n) {
    uint32_t carry = 0;
    for (int i = 0; i < n; i++) {
        uint32_t acc = src[i] * (uint32_t)m + carry;
        dst[i] = (DecNum)(acc % 1000);
        carry = acc / 1000;
    }
    return (uint16_t)carry;
}

/* Short division from the top non-zero digit down; rem < d before every step
 * keeps each quotient digit below 1000.  A zero divisor leaves dst unchanged
 * and returns 65535, which no remainder can be. */
uint16_t DecDivSmall(DecNum *dst, const DecNum *src, uint16_t d, int n) {
    if (d == 0)
        return 65535;
    int j = n - 1;
    for (; j >= 0 && src[j] == 0; j--)
        dst[j] = 0;
    uint32_t rem = 0;
    for (; j >= 0; j--) {
        uint32_t w = rem * 1000 + src[j];
        dst[j] = (DecNum)(w / d);
        rem = w % d;
    }
    return (uint16_t)rem;
}

/* The destination becomes the remainder as a number: a remainder above 999
 * spreads over digits 0 and 1 (with n = 1 only its value mod 1000 is kept).
 * The exact remainder is returned; a zero divisor acts as in DecDivSmall. */
uint16_t DecModSmall(DecNum *dst, const DecNum *src, uint16_t d, int n) {
    uint16_t rem = DecDivSmall(dst, src, d, n);
    if (d == 0)
        return rem;
    DecClear(dst, n);
    if (n >= 1)
        dst[0] = rem % 1000;
    if (n >= 2)
        dst[1] = rem / 1000;
    return rem;
}

/* dst[0 .. n+k] = src * m * 1000^k, all n + k + 1 elements written; dst must
 * be apart from src.  The top element is the returned carry, a digit for
 * m <= 999.  A negative count or offset counts as 0. */
uint16_t DecMulSmallAt(DecNum *dst, const DecNum *src, uint16_t m, int k, int n) {
    if (k < 0)
        k = 0;
    if (n < 0)
        n = 0;
    DecClear(dst, k);
    dst[k + n] = DecMulSmall(dst + k, src, m, n);
    return dst[k + n];
}

/* Returns how many times 1000^n the true src * m + a exceeds dst. */
int32_t DecMulAddSmall(DecNum *dst, const DecNum *src, uint16_t m, uint16_t a, int n) {
    int32_t high = DecMulSmall(dst, src, m, n);
    return high + DecAddSmall(dst, dst, a, n);
}

/* The product keeps its part above n digits in a scratch element n, which may
 * exceed 999; the short division accepts it since rem * 1000 + 65534 fits in
 * 32 bits.  Returns 65535, with dst unchanged, when no scratch block can be
 * had or d is 0: a true remainder is at most 65534. */
uint16_t DecScaleSmall(DecNum *dst, const DecNum *src, uint16_t m, uint16_t d, int n) {
    if (d == 0)
        return 65535;
    if (n < 1)
        return 0;
    DecNum *w = DecScratchAlloc((size_t)n + 1, 1);
    if (!w)
        return 65535;
    w[n] = DecMulSmall(w, src, m, n);
    uint16_t rem = DecDivSmall(w, w, d, n + 1);
    DecCopy(dst, w, n);
    DecScratchFree(w);
    return rem;
}
