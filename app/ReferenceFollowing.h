#pragma once
// Following an atlas reference clicked on a page ("见16G101-1第25页"): the
// atlas it names opens at the page it names, else at its first page, in a
// new tab, or with Shift in the other pane of the split view. A reference
// to an older edition offers the newest edition of its series beside it in
// a small menu; a code the catalogue lacks says so in the status line and
// opens nothing.

class QMenu;

namespace quillmoor {

struct AppState;
struct AtlasReference;

// Every tab's references lead through the catalogue from now on; the
// atlas's own code, printed in its title blocks, is no link.
void WireReferenceLinks(AppState& state);

// What a click on `reference` does; `otherPane` when Shift was held. The
// menu of editions, when one is offered, pops up at the pointer and is
// returned; null otherwise.
QMenu* FollowReference(AppState& state, const AtlasReference& reference, bool otherPane);

}  // namespace quillmoor
