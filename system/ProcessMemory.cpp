#include "system/ProcessMemory.h"

#include <malloc.h>

namespace quillmoor {

void ReturnFreedMemory() { malloc_trim(0); }

void KeepFreedMemoryForReuse() {
  // glibc's own largest threshold for mapping a block on its own. Its
  // default moves up to it only after such a block is freed, and hands the
  // heap's top back past twice the threshold.
  static const bool kept = [] {
    constexpr int kBytes = static_cast<int>(kLargestKeptBlockBytes);
    return mallopt(M_MMAP_THRESHOLD, kBytes) == 1 && mallopt(M_TRIM_THRESHOLD, kBytes) == 1;
  }();
  (void)kept;  // without it the heaps work as before, only slower
}

}  // namespace quillmoor
