#pragma once
// The mark of an atlas whose series has a newer edition in the catalogue: a
// small tag after its code in the tree. The code column keeps its text, so
// everything that reads the tree reads the same codes.

class QTreeView;

namespace quillmoor {

class CatalogueTree;

inline constexpr char kOlderEditionTag[] = "旧版";

// Tags the older editions among the items of `tree`, which shows `catalogue`;
// both outlive the tag.
void TagOlderEditions(QTreeView* tree, const CatalogueTree& catalogue);

}  // namespace quillmoor
