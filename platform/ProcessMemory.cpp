#include "platform/ProcessMemory.h"

#include <malloc.h>

namespace quillmoor {

namespace {

// glibc's largest threshold for giving a block its own mapping; below it
// blocks come from the heaps. Its default moves up to this size only after
// such a block is freed, and the heap's top is handed back past twice it.
constexpr int kLargestKeptBlock = 32 << 20;

}  // namespace

void ReturnFreedMemory() { malloc_trim(0); }

void KeepFreedMemoryForReuse() {
  static const bool kept = [] {
    return mallopt(M_MMAP_THRESHOLD, kLargestKeptBlock) == 1 && mallopt(M_TRIM_THRESHOLD, kLargestKeptBlock) == 1;
  }();
  (void)kept;  // without it the heaps work as before, only slower
}

}  // namespace quillmoor
