/*
 * Asks glibc's malloc_trim, keeping no padding, to release free heap memory.
 */
#include "system/ProcessMemory.h"

#include <malloc.h>

namespace quillmoor {

void ReturnFreedMemory() { malloc_trim(0); }

}  // namespace quillmoor
