#pragma once
// Which page of one edition of an atlas holds the detail a page of the other
// edition shows. Revisions insert and drop sections, so page numbers shift;
// the outline (the same entry title under the same parent titles) decides
// where it is clear, and the page texts decide elsewhere: character bigrams
// weighted by how rare they are across both editions (title blocks and notes
// every page prints count for little), pages paired in order as editions
// keep their sections in order, so that a dropped detail is not taken for a
// look-alike elsewhere; a very alike page out of order is a moved detail.
// Building compares every page with every page; built once, it never
// changes after, so any thread may ask it.

#include "search/EditionPages.h"

#include <memory>

namespace quillmoor {

enum class EditionSide { First, Second };

struct PageMatch {
  // The page (1-based) of the other edition; 0 when no page holds the same
  // detail (it was dropped, or it is new).
  int page = 0;
  // How sure the answer is, 0..1: that `page` holds the detail, or when
  // there is none, that no page does. 0 when nothing was known to decide.
  double certainty = 0;
  bool byOutline = false;  // the outline decided, not the page texts
};

class EditionPageMatcher {
 public:
  EditionPageMatcher(const EditionPages& first, const EditionPages& second);
  ~EditionPageMatcher();
  EditionPageMatcher(const EditionPageMatcher&) = delete;
  EditionPageMatcher& operator=(const EditionPageMatcher&) = delete;

  // The page of the other edition for page `page` (1-based) of edition
  // `from`; no match for a page outside it.
  PageMatch match(EditionSide from, int page) const;

  int pageCount(EditionSide side) const;

 private:
  struct Edition;
  struct Bigrams;
  // Pairs the pages of both editions by their texts, in order.
  static void PairByText(Edition& first, Edition& second);
  std::unique_ptr<const Edition> first_, second_;
};

}  // namespace quillmoor
