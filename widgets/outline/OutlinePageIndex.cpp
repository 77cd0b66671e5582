#include "widgets/outline/OutlinePageIndex.h"

#include <cstddef>

namespace quillmoor {

OutlinePageIndex::OutlinePageIndex(const std::vector<int>& entryPages, int pageCount) {
  if (pageCount < 1) return;
  entryOfPage_.assign(static_cast<std::size_t>(pageCount), kNoEntry);
  for (std::size_t i = 0; i < entryPages.size(); ++i) {
    const int page = entryPages[i];
    if (page >= 1 && page <= pageCount) entryOfPage_[static_cast<std::size_t>(page - 1)] = static_cast<int>(i + 1);
  }
  // A page no entry points to lies in the section of the page before it.
  for (std::size_t page = 1; page < entryOfPage_.size(); ++page)
    if (entryOfPage_[page] == kNoEntry) entryOfPage_[page] = entryOfPage_[page - 1];
}

int OutlinePageIndex::entryOf(int page) const {
  if (page < 1 || page > static_cast<int>(entryOfPage_.size())) return kNoEntry;
  return entryOfPage_[static_cast<std::size_t>(page - 1)];
}

}  // namespace quillmoor
