/* Exact arithmetic on non-negative integers held as arrays of base-1000
 * digits, least significant digit first.
 *
 * Every array of one call has the same digit count n, passed last; every
 * result is taken modulo 1000^n.  Operations take the destination first and
 * return it (whole-number operations) or their carry, borrow or remainder
 * (small-operand operations).  A destination may be the same array as an
 * operand, except in DecMulSmallAt.  Digits must be 0..999 on entry.  A
 * count of 0 or less is an empty number, of value 0, and nothing of it is
 * written, with one exception: DecMulSmallAt writes dst[0 .. n+k], n + k + 1
 * digits, so with a count of 0 or less it still writes its k low zeros and
 * its top element dst[k], the carry 0.
 *
 * This header includes no platform header: the module builds natively and
 * for Windows alike. */
#ifndef DECNUM_DECNUM_H
#define DECNUM_DECNUM_H

#include <stdint.h>

typedef uint16_t DecNum; /* one base-1000 digit; a number is an array of them */

/* Whole-array operations; none allocates.  A negative shift counts as 0. */
int DecCompare(const DecNum *a, const DecNum *b, int n);
DecNum *DecClear(DecNum *a, int n);
DecNum *DecCopy(DecNum *dst, const DecNum *src, int n);
DecNum *DecSet(DecNum *a, uint16_t fill, int n, uint16_t top, uint16_t bottom);
DecNum *DecAdd(DecNum *r, const DecNum *x, const DecNum *y, int n);
DecNum *DecSub(DecNum *r, const DecNum *x, const DecNum *y, int n);
DecNum *DecShiftUp(DecNum *dst, const DecNum *src, int k, int n);
DecNum *DecShiftDown(DecNum *dst, const DecNum *src, int k, int n);

/* One small operand.  Addends and subtrahends are exact over the whole 16-bit
 * range.  DecModSmall writes the remainder as a number (over digits 0 and 1
 * when it exceeds 999).  DecScaleSmall takes a scratch block and returns
 * 65535, leaving the destination, when none can be had.  A zero divisor makes
 * DecDivSmall, DecModSmall and DecScaleSmall return 65535 and leave the
 * destination. */
uint16_t DecAddSmall(DecNum *dst, const DecNum *src, uint16_t v, int n);
uint16_t DecSubSmall(DecNum *dst, const DecNum *src, uint16_t v, int n);
uint16_t DecMulSmall(DecNum *dst, const DecNum *src, uint16_t m, int n);
uint16_t DecDivSmall(DecNum *dst, const DecNum *src, uint16_t d, int n);
uint16_t DecModSmall(DecNum *dst, const DecNum *src, uint16_t d, int n);
uint16_t DecMulSmallAt(DecNum *dst, const DecNum *src, uint16_t m, int k, int n);
int32_t DecMulAddSmall(DecNum *dst, const DecNum *src, uint16_t m, uint16_t a, int n);
uint16_t DecScaleSmall(DecNum *dst, const DecNum *src, uint16_t m, uint16_t d, int n);

/* Two full operands; null when no scratch block could be had, and the
 * destinations are then unchanged.  A zero divisor also gives null. */
DecNum *DecMul(DecNum *p, const DecNum *x, const DecNum *y, int n);
DecNum *DecDiv(DecNum *q, const DecNum *x, const DecNum *y, int n);
DecNum *DecMod(DecNum *r, const DecNum *x, const DecNum *y, int n);
DecNum *DecDivMod(DecNum *r, DecNum *q, const DecNum *x, const DecNum *y, int n);

/* Machine integers.  A 64-bit value is two 32-bit halves, low half first.
 * A null array or a zero count selects an array owned by the module. */
DecNum *DecFromUInt32(uint32_t v, DecNum *dst, int n);
DecNum *DecFromUInt32Static(uint32_t v);
DecNum *DecFromUInt64(const uint64_t *v, DecNum *dst, int n);
DecNum *DecFromUInt64Static(const uint64_t *v);
uint64_t *DecToUInt64(uint64_t *dst, const DecNum *src, int n);
uint64_t *DecToUInt64Static(const DecNum *src, int n);
uint32_t DecToInt(const DecNum *src, int n);
uint32_t DecToIntOut(uint32_t *out, const DecNum *src, int n);

/* Decimal text. */
DecNum *DecParse(const char *text, DecNum *dst, int n);
char *DecFormatGrouped(char *buf, const DecNum *src, int n, uintptr_t separator);
char *DecFormatUnits(char *buf, const DecNum *src, int n, const char *const *table);
extern const char *const DecUnitFormats[11];

#endif
