/* Scratch blocks of the decnum module.  Every operation that needs working
 * storage of its own (DecScaleSmall, DecMul and the divisions) takes one
 * block here and gives it back before it returns.
 *
 * Test hook: set DecScratchFailAt to k > 0 and the k-th following call of
 * DecScratchAlloc fails (1: the very next one); the hook then disarms itself
 * and reads 0 again.  DecScratchCalls counts every call of DecScratchAlloc,
 * failed ones included, so a test can tell how many blocks an operation took
 * from the difference of two readings.  DecDivPasses counts the passes of the
 * divisions' correction loop in the same way. */
#ifndef DECNUM_SCRATCH_H
#define DECNUM_SCRATCH_H

#include <stddef.h>

#include "decnum/decnum.h"

extern int DecScratchFailAt;
extern unsigned long DecScratchCalls;
extern unsigned long DecDivPasses;

/* A zero-filled block of count * width digits, or null if none can be had. */
DecNum *DecScratchAlloc(size_t count, size_t width);

/* Gives a block of DecScratchAlloc back; null is ignored. */
void DecScratchFree(DecNum *block);

#endif
