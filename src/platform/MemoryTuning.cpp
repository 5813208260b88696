#include "platform/MemoryTuning.h"

#include <malloc.h>

void keepFreedMemoryForReuse()
{
    // Up to 32 MB free at the heap's top stays with the process; blocks under 16 MB come from
    // the heap, not from their own mappings.
    mallopt(M_TRIM_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TOP_PAD, 8 * 1024 * 1024);
    mallopt(M_MMAP_THRESHOLD, 16 * 1024 * 1024);
}
