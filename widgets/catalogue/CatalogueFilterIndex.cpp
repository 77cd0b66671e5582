/*
 * Reads every item of the tree adapter once into a flat list of entries in tree order, then
 * answers each query with one forward pass over that list. Each entry holds its item id, the index
 * of its parent entry, whether it is an atlas, and its code and title match texts. A parallel list
 * of letter and other bit summaries lets FilterQuery::mayMatch reject most entries before the full
 * text match runs. apply passes a category's match down to everything under it and makes each kept
 * entry visible together with its ancestors. A result can be handed to the next, longer query so
 * that only its matches are tried again.
 */
#include "widgets/catalogue/CatalogueFilterIndex.h"

#include "widgets/catalogue/CatalogueTree.h"
#include "widgets/ui/UiTreeAdapter.h"

#include <algorithm>

namespace quillmoor {
namespace {

// A shared empty text, so codeText and titleText can return a reference even for an unknown item.
const FilterText kNoText;

}  // namespace

// Strips the first of the two marks that prefixes the code; a code with neither mark comes back
// unchanged.
QString AtlasCodeWithoutMark(const QString& shownCode) {
  for (const char* mark : {kPathRecordedMark, kNoPathMark}) {
    const QString prefix = QString::fromUtf8(mark);
    if (shownCode.startsWith(prefix)) return shownCode.mid(prefix.size());
  }
  return shownCode;
}

CatalogueFilterIndex::CatalogueFilterIndex(const UiTreeAdapter& adapter) {
  // Because ForEachItem visits a parent before its children, the parent of an item at level 3 is
  // entryAtLevel[1], the level-2 entry seen most recently.
  std::vector<int> entryAtLevel;  // the last entry seen at each level
  ForEachItem(adapter, [&](int item, int level) {
    Entry entry;
    entry.item = item;
    entry.parentEntry = level > 1 ? entryAtLevel[static_cast<size_t>(level - 2)] : -1;
    // IsCategoryItem goes by name or id, so an empty category is still not counted as an atlas.
    entry.isAtlas = !IsCategoryItem(adapter, item);
    if (entry.isAtlas) {
      entry.code = FilterText(AtlasCodeWithoutMark(adapter.itemText(item, column::kAtlasCode)));
      entry.title = FilterText(adapter.itemText(item, column::kAtlasTitle));
    } else {
      entry.title = FilterText(adapter.itemText(item, column::kCategoryName));
    }
    // Shrinking to the current level drops deeper slots left by an earlier branch. For example,
    // after levels 1, 2 and 3, a new level-2 item cuts the vector to two slots.
    entryAtLevel.resize(static_cast<size_t>(level));
    entryAtLevel[static_cast<size_t>(level - 1)] = static_cast<int>(entries_.size());
    // Tracks the largest item id, so vectors sized itemCount_ + 1 can be indexed by any item id,
    // the root 0 included.
    itemCount_ = std::max(itemCount_, item);
    holds_.push_back({entry.title.letters() | entry.code.letters(), entry.title.others() | entry.code.others()});
    entries_.push_back(std::move(entry));
  });
  entryOfItem_.assign(static_cast<size_t>(itemCount_) + 1, -1);
  // Item ids without an entry, such as the root, keep -1.
  for (size_t i = 0; i < entries_.size(); ++i) entryOfItem_[static_cast<size_t>(entries_[i].item)] = static_cast<int>(i);
}

CatalogueFilterResult CatalogueFilterIndex::apply(const FilterQuery& query) const {
  return apply(query, CatalogueFilterResult{});
}

CatalogueFilterResult CatalogueFilterIndex::apply(const FilterQuery& query,
                                                  const CatalogueFilterResult& narrower) const {
  // Narrowing is used only when the earlier result has one flag per entry. The empty result passed
  // by the one-argument apply fails this test, so then every entry is tried.
  const bool narrowing = narrower.matchedOwnTexts.size() == entries_.size();
  CatalogueFilterResult result;
  result.visible.assign(static_cast<size_t>(itemCount_) + 1, false);
  result.matchedOwnTexts.assign(entries_.size(), false);
  // Whether an entry is, or lies in, a category whose name matched; parents
  // come before their children, so one pass settles it.
  std::vector<bool> inMatchedCategory(entries_.size(), false);
  for (size_t i = 0; i < entries_.size(); ++i) {
    const Entry& entry = entries_[i];
    const bool inherited = entry.parentEntry >= 0 && inMatchedCategory[static_cast<size_t>(entry.parentEntry)];
    // The tests run cheapest first: the earlier flag, then the bit summaries, then the full text
    // match.
    const bool matched = (!narrowing || narrower.matchedOwnTexts[i]) &&
                         query.mayMatch(holds_[i].letters, holds_[i].others) && matches(entry, query);
    result.matchedOwnTexts[i] = matched;
    // A skipped entry leaves its inMatchedCategory flag false, so nothing below it inherits a
    // match through it.
    if (!inherited && !matched) continue;
    // Only a category passes its state down; an atlas shown because its category matched still
    // keeps its own matchedOwnTexts flag false.
    inMatchedCategory[i] = !entry.isAtlas;
    if (entry.isAtlas) result.matchingAtlases.push_back(entry.item);
    showWithAncestors(static_cast<int>(i), result.visible);
  }
  return result;
}

bool CatalogueFilterIndex::matches(const Entry& entry, const FilterQuery& query) {
  const FilterText* texts[] = {&entry.title, &entry.code};
  // A category is matched on its name alone, an atlas on its title and its code.
  return query.matchesAll(std::span(texts).first(entry.isAtlas ? 2 : 1));
}

// Marks an entry and its categories up to the first one already shown.
void CatalogueFilterIndex::showWithAncestors(int entry, std::vector<bool>& visible) const {
  // Whenever an item is visible, all its ancestors already are, so the climb stops at the first
  // visible one. This keeps a whole pass linear in the number of entries.
  for (; entry >= 0; entry = entries_[static_cast<size_t>(entry)].parentEntry) {
    const auto item = static_cast<size_t>(entries_[static_cast<size_t>(entry)].item);
    if (visible[item]) return;
    visible[item] = true;
  }
}

const CatalogueFilterIndex::Entry* CatalogueFilterIndex::entryOf(int item) const {
  if (item < 0 || item >= static_cast<int>(entryOfItem_.size())) return nullptr;
  const int entry = entryOfItem_[static_cast<size_t>(item)];
  return entry < 0 ? nullptr : &entries_[static_cast<size_t>(entry)];
}

const FilterText& CatalogueFilterIndex::codeText(int item) const {
  const Entry* entry = entryOf(item);
  return entry ? entry->code : kNoText;
}

const FilterText& CatalogueFilterIndex::titleText(int item) const {
  const Entry* entry = entryOf(item);
  return entry ? entry->title : kNoText;
}

}  // namespace quillmoor
