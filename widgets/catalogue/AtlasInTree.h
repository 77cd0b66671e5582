#pragma once
// Brings an atlas forward in the catalogue tree: its item becomes the chosen
// one, as a click on it would make it (the selection's hint follows), with
// the categories above it unfolded and the item scrolled into sight. Nothing
// opens.

#include <string>

class QTreeView;

namespace quillmoor {

class CatalogueTree;

// Of the atlas's items (it may stand under several categories) the first one
// the tree shows, past any filter; the first of all when the filter hides
// them all. False when the tree has no item of the atlas.
bool ShowAtlasInTree(QTreeView* tree, const CatalogueTree& catalogue, const std::string& atlasId);

}  // namespace quillmoor
