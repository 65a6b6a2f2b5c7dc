/* Multiplication and long division of two numbers of one count.  Both work
 * on the significant digits only, so numbers with many high zero digits cost
 * little; the results are those of the full count. */
#include "decnum/decnum.h"
#include "decnum/scratch.h"

/* The count of a's digits below its high zero digits; 0 for n <= 0. */
static int DecLength(const DecNum *a, int n) {
    int len = n > 0 ? n : 0;
    while (len > 0 && a[len - 1] == 0)
        len--;
    return len;
}

/* w[0 .. 2n) = x * y exactly; w is apart from x and y.  Rows of zero
 * multiplier digits are skipped. */
static void DecMulExact(DecNum *w, const DecNum *x, const DecNum *y, int n) {
    int lx = DecLength(x, n), ly = DecLength(y, n);
    DecClear(w, 2 * n);
    for (int i = 0; i < ly; i++) {
        uint32_t m = y[i], carry = 0;
        if (m == 0)
            continue;
        for (int j = 0; j < lx; j++) {
            /* 999 + 999 * 999 + 999 < 1000 * 1000, so the carry stays a digit. */
            uint32_t acc = w[i + j] + x[j] * m + carry;
            w[i + j] = (DecNum)(acc % 1000);
            carry = acc / 1000;
        }
        /* The rows so far sum to less than 1000^(i + lx): this digit is still 0. */
        w[i + lx] = (DecNum)carry;
    }
}

/* The product goes into a scratch block first, so p may be x, y or both. */
DecNum *DecMul(DecNum *p, const DecNum *x, const DecNum *y, int n) {
    if (n <= 0)
        return p;
    DecNum *w = DecScratchAlloc((size_t)n, 2);
    if (!w)
        return 0;
    DecMulExact(w, x, y, n);
    DecCopy(p, w, n);
    DecScratchFree(w);
    return p;
}

/* E = floor(floor(w / 1000^t) / digit), from the short division of w's digits
 * t and up; returns DecCompare(w, y, n). */
static int DecDivEstimate(DecNum *e, const DecNum *w, const DecNum *y, int t, uint16_t digit,
                          int n) {
    DecClear(e + n - t, t);
    DecDivSmall(e, w + t, digit, n - t);
    return DecCompare(w, y, n);
}

/* D = |x - Q * y|; returns the sign of Q * y - x.  The product is formed
 * exactly in D's 2n digits; the difference is below 1000^n (see DecDivCore),
 * so it comes out right from the low n digits alone. */
static int DecDivTrial(DecNum *d, const DecNum *q, const DecNum *x, const DecNum *y, int n) {
    DecMulExact(d, q, y, n);
    int s = DecLength(d + n, n) > 0 ? 1 : DecCompare(d, x, n);
    if (s > 0)
        DecSub(d, d, x, n);
    else if (s < 0)
        DecSub(d, x, d, n);
    else
        DecClear(d, n);
    DecClear(d + n, n);
    return s;
}

unsigned long DecDivPasses;

/* The digit that the estimates divide by (see DecDivCore): y[t] + 1 where
 * r * (2 y[t] + 1) >= y[t], else y[t].  over is y[t] * 1000^k less 2 y[t] + 1
 * times the k digits below the top, read as one number; at k = t it is at
 * most 0 exactly where y[t] + 1 is taken.  Once it is at most 0 or above
 * 2 y[t], the digits further down cannot change its sign. */
static uint16_t DecDivDigit(const DecNum *y, int t) {
    int32_t top = y[t], over = top;
    for (int i = t - 1; i >= 0 && over > 0 && over <= 2 * top; i--)
        over = 1000 * over - (2 * top + 1) * y[i];
    return (uint16_t)(top + (over <= 0));
}

/* The correction loop over the whole quotient q = floor(x / y).  Q is the
 * trial quotient, e = Q * y - x its error, D = |e|; y[t] is the divisor's top
 * non-zero digit and r = y / 1000^t - y[t], 0 <= r < 1.  The estimates divide
 * by Y = d * 1000^t.  Q starts at floor(x / Y), a correction from Q = 0 and
 * D = x < (q + 1) y; a pass corrects Q by E = floor(D / Y), or by 1 where e
 * is in (0, y] or E = 0.  A correction leaves |e'| < f D + y, f = |y / Y - 1|:
 * f = r / y[t] with d = y[t], f = (1 - r) / (y[t] + 1) with d = y[t] + 1.
 * DecDivDigit takes y[t] + 1 exactly where r * (2 y[t] + 1) >= y[t], so
 * f <= 1 / (2 y[t] + 1) <= 1/3.  All values have at most m digits, m the
 * longer length of x and y:
 * - With d = y[t] + 1, Y > y: no estimate crosses the quotient, so e <= 0,
 *   D <= x, and Q stays at most the quotient.
 * - With d = y[t], Y <= y < 2Y: a step down leaves e' in [-f e, y - f e), a
 *   step up e' in (f D - y, f D].  A positive e is below max(x, y): the first
 *   at most f * x, one after a step up at most f * D <= f * x, one after a
 *   step down below y.  So D < 1000^m, and Q * y = x + e < 2 * 1000^m needs
 *   one digit beyond m at the most.  Q - E >= 0: then Q' * y = x + e' > -y.
 *   Q + E < 1000^m: then Q' * y <= x + f * x < 2x, so Q' < x for y >= 2
 *   (with y = 1 the first estimate is exact).
 * - Passes, the trial that ends the loop included: the k-th trial from 0 has
 *   D < (3^-(k+1) (q + 1) + 3/2) y with d = y[t] + 1, and, while D > y,
 *   D <= 3^-(k+1) (q + 1) y with d = y[t].  A trial with D < 2y (d = y[t] + 1)
 *   or D <= y (d = y[t]) is one of the last two.  So p passes have
 *   3^(p - 2) < 2 (q + 1): a quotient q takes fewer than
 *   log3(q + 1) + 2 + log3(2) passes, about log3(q + 1) + 2.631
 *   (1099511627776000 / 1024: 8; 999999 / 1999: 2). */
static int DecDivCore(DecNum *rout, DecNum *out, const DecNum *x, const DecNum *y, int n,
                      int remainderToOut) {
    int ly = DecLength(y, n);
    if (ly == 0)
        return 0; /* a zero divisor */
    DecNum *block = DecScratchAlloc((size_t)n, 6);
    if (!block)
        return 0;
    DecNum *q = block, *d = block + 2 * n, *e = block + 4 * n;
    int t = ly - 1, lx = DecLength(x, n);
    int m = lx > ly ? lx : ly;
    uint16_t digit = DecDivDigit(y, t);

    DecDivEstimate(q, x, y, t, digit, m); /* Q = floor(x / Y) */
    for (;;) {
        DecDivPasses++;
        int s = DecDivTrial(d, q, x, y, m);
        if (s == 0)
            break;
        int g = DecDivEstimate(e, d, y, t, digit, m);
        if (s < 0 && g < 0)
            break; /* x - Q * y < y: Q is the quotient, D the remainder */
        if ((s > 0 && g <= 0) || DecLength(e, m) == 0)
            DecSet(e, 0, m, 0, 1);
        if (s > 0)
            DecSub(q, q, e, m);
        else
            DecAdd(q, q, e, m);
    }

    /* Only the low m digits were written; the block's others are still 0. */
    if (rout)
        DecCopy(rout, d, n);
    DecCopy(out, remainderToOut ? d : q, n);
    DecScratchFree(block);
    return 1;
}

DecNum *DecDiv(DecNum *q, const DecNum *x, const DecNum *y, int n) {
    return DecDivCore(0, q, x, y, n, 0) ? q : 0;
}

DecNum *DecMod(DecNum *r, const DecNum *x, const DecNum *y, int n) {
    return DecDivCore(0, r, x, y, n, 1) ? r : 0;
}

/* The remainder is written first, so with r = q the quotient remains. */
DecNum *DecDivMod(DecNum *r, DecNum *q, const DecNum *x, const DecNum *y, int n) {
    return DecDivCore(r, q, x, y, n, 0) ? q : 0;
}
