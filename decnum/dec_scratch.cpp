#include "decnum/scratch.h"

#include <stdlib.h>

int DecScratchFailAt;
unsigned long DecScratchCalls;

DecNum *DecScratchAlloc(size_t count, size_t width) {
    DecScratchCalls++;
    if (DecScratchFailAt > 0 && --DecScratchFailAt == 0)
        return 0;
    /* calloc tests count * width * sizeof for overflow itself. */
    return (DecNum *)calloc(count, width * sizeof(DecNum));
}

void DecScratchFree(DecNum *block) {
    free(block);
}
