#pragma once
// Which outline entry stands for each page of an atlas, worked out once per
// outline so that turning a page costs one look-up.

#include <vector>

namespace quillmoor {

class OutlinePageIndex {
 public:
  static constexpr int kNoEntry = 0;

  OutlinePageIndex() = default;
  // `entryPages[i]` is the page entry i + 1 points to (0: nowhere); pages
  // outside 1 to `pageCount` are not pointed to.
  OutlinePageIndex(const std::vector<int>& entryPages, int pageCount);

  // The entry (1-based) of `page`: the last entry in document order that
  // points to it; else the section the page lies in: of the entries pointing
  // to the nearest page before it, the last. kNoEntry before the first
  // entry's page or outside the atlas.
  int entryOf(int page) const;

 private:
  std::vector<int> entryOfPage_;  // by page, from page 1
};

}  // namespace quillmoor
