#pragma once
// What changed between two editions' pages: the two drawn as one overlay
// picture and the lines of text each alone holds. Worked out on the caller's
// thread from the files themselves, with documents and text readers of its
// own, so a worker thread may do it while the viewer draws.

#include "document/EditionOverlay.h"
#include "text/TextDifferences.h"

#include <atomic>
#include <vector>

namespace quillmoor {

struct PageChangesRequest {
  OverlayPage older;
  OverlayPage newer;
  int width = 0;  // of the overlay picture, in pixels
};

struct PageChanges {
  PageChangesRequest request;
  EditionOverlay overlay;
  // False when either page's text could not be read; the differences are
  // then empty and say nothing.
  bool textsRead = false;
  std::vector<TextDifference> differences;
};

// `cancel`, when given, stops the work between its steps; what comes back
// then is incomplete (the overlay Cancelled).
PageChanges ComparePages(const PageChangesRequest& request, const std::atomic<bool>* cancel = nullptr);

}  // namespace quillmoor
