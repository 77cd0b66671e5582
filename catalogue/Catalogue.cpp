/*
 * Holds categories and atlases as variant entries in one vector, numbered by position. Three views
 * are kept in step with it: the tree order, each category's lists of atlases and sub-categories,
 * and a map from atlas id to all of that id's entries. Lookups check range and kind and return
 * null or kNoEntry rather than failing.
 */
#include "catalogue/Catalogue.h"

#include "catalogue/FileTest.h"

#include <algorithm>
#include <utility>

namespace quillmoor {

bool CatalogueAtlas::isFilePresent() const { return hasRecordedFile() && IsRegularFile(file); }

const CatalogueCategory* Catalogue::category(int entry) const {
  if (entry < 0 || entry >= entryCount()) return nullptr;
  return std::get_if<CatalogueCategory>(&entries_[static_cast<size_t>(entry)]);
}

const CatalogueAtlas* Catalogue::atlas(int entry) const {
  if (entry < 0 || entry >= entryCount()) return nullptr;
  return std::get_if<CatalogueAtlas>(&entries_[static_cast<size_t>(entry)]);
}

int Catalogue::parentOf(int entry) const {
  if (const CatalogueAtlas* found = atlas(entry)) return found->category;
  if (const CatalogueCategory* found = category(entry)) return found->parent;
  return kNoEntry;
}

int Catalogue::depthOf(int entry) const {
  // An atlas lies one deeper than its category: an atlas under a level 3 category has depth 4.
  if (const CatalogueAtlas* found = atlas(entry)) return found->level + 1;
  if (const CatalogueCategory* found = category(entry)) return found->level;
  return 0;
}

std::vector<int> Catalogue::entriesOfAtlas(const std::string& atlasId) const {
  const auto found = entriesOfAtlasId_.find(atlasId);
  return found == entriesOfAtlasId_.end() ? std::vector<int>{} : found->second;
}

std::vector<std::string> Catalogue::categoryPath(int atlasEntry) const {
  std::vector<std::string> names;
  if (!atlas(atlasEntry)) return names;
  // Walks up the parents until a top category, whose parent is kNoEntry, then reverses the list so
  // the top name comes first.
  for (int entry = parentOf(atlasEntry); entry != kNoEntry; entry = parentOf(entry))
    names.push_back(category(entry)->name);
  std::reverse(names.begin(), names.end());
  return names;
}

int Catalogue::add(Entry entry) {
  entries_.push_back(std::move(entry));
  return entryCount() - 1;
}

// The load adds every entry at the end of the tree order, so the common case
// costs nothing; only an atlas added later to an earlier category is looked for.
void Catalogue::placeInTreeOrder(int entry, int after) {
  // after is always a category or atlas already placed, so the list is non-empty. For example,
  // category 5 with atlas 6, then sub-category 7, then a new atlas 8 for category 5: atlas 8 goes
  // right after 6, before 7.
  if (after == kNoEntry || treeOrder_.back() == after) {
    treeOrder_.push_back(entry);
    return;
  }
  const auto position = std::find(treeOrder_.begin(), treeOrder_.end(), after);
  treeOrder_.insert(position + 1, entry);
}

int Catalogue::addCategory(int parent, std::string id, std::string name) {
  const CatalogueCategory* above = category(parent);
  // A missing or non-category parent gives a top category at level 1.
  CatalogueCategory added{std::move(id), std::move(name), above ? above->level + 1 : 1,
                          above ? parent : kNoEntry, {}, {}};
  const int entry = add(std::move(added));
  // Fetched again after add, since push_back may reallocate entries_ and leave above dangling; the
  // same applies to owner in addAtlas.
  if (above) std::get<CatalogueCategory>(entries_[static_cast<size_t>(parent)]).subCategories.push_back(entry);
  treeOrder_.push_back(entry);
  return entry;
}

int Catalogue::addAtlas(int categoryEntry, CatalogueAtlas added) {
  const CatalogueCategory* owner = category(categoryEntry);
  if (!owner) return kNoEntry;
  const int after = owner->atlases.empty() ? categoryEntry : owner->atlases.back();
  added.category = categoryEntry;
  added.level = owner->level;
  // Copied because the move into add empties added.
  const std::string id = added.id;
  const int entry = add(std::move(added));
  std::get<CatalogueCategory>(entries_[static_cast<size_t>(categoryEntry)]).atlases.push_back(entry);
  placeInTreeOrder(entry, after);
  entriesOfAtlasId_[id].push_back(entry);
  ++atlasCount_;
  return entry;
}

std::vector<int> Catalogue::recordFile(const std::string& atlasId, const std::string& path) {
  const std::vector<int> changed = entriesOfAtlas(atlasId);
  // Changes every entry of the id, including those under other categories; an unknown id changes
  // nothing and returns an empty list.
  for (int entry : changed) std::get<CatalogueAtlas>(entries_[static_cast<size_t>(entry)]).file = path;
  return changed;
}

}  // namespace quillmoor
