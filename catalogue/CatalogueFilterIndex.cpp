/*
 * Indexes every catalogue entry in tree order with its parsed match texts and a compact summary of
 * the characters they hold, then filters in one linear pass. The constructor relies on treeOrder
 * putting parents before children. That way each entry's parent position and each category's
 * matched state are already known when the entry is reached. apply marks visibility by catalogue
 * entry and records which entries matched on their own texts, so a later, longer query can skip
 * everything else.
 */
#include "catalogue/CatalogueFilterIndex.h"

#include "catalogue/Catalogue.h"

#include <algorithm>

namespace quillmoor {
namespace {

// A shared empty text, so the accessors can return a reference that stays valid for unknown
// entries.
const FilterText kNoText;

}  // namespace

CatalogueFilterIndex::CatalogueFilterIndex(const Catalogue& catalogue) {
  positionOfEntry_.assign(static_cast<size_t>(catalogue.entryCount()), -1);
  for (int catalogueEntry : catalogue.treeOrder()) {
    Entry entry;
    entry.entry = catalogueEntry;
    const int parent = catalogue.parentOf(catalogueEntry);
    // The parent was stored earlier in tree order, so its position is already filled in.
    entry.parentEntry = parent == Catalogue::kNoEntry ? -1 : positionOfEntry_[static_cast<size_t>(parent)];
    if (const CatalogueAtlas* atlas = catalogue.atlas(catalogueEntry)) {
      entry.isAtlas = true;
      entry.code = FilterText(QString::fromStdString(atlas->code));
      entry.title = FilterText(QString::fromStdString(atlas->title));
    } else {
      entry.title = FilterText(QString::fromStdString(catalogue.category(catalogueEntry)->name));
    }
    positionOfEntry_[static_cast<size_t>(catalogueEntry)] = static_cast<int>(entries_.size());
    // The letter and other-character sets of code and title are ORed, so the prefilter checks once
    // against both texts.
    holds_.push_back({entry.title.letters() | entry.code.letters(), entry.title.others() | entry.code.others()});
    entries_.push_back(std::move(entry));
  }
}

CatalogueFilterResult CatalogueFilterIndex::apply(const FilterQuery& query) const {
  // An empty narrower has no matchedOwnTexts, which turns narrowing off.
  return apply(query, CatalogueFilterResult{});
}

CatalogueFilterResult CatalogueFilterIndex::apply(const FilterQuery& query,
                                                  const CatalogueFilterResult& narrower) const {
  // A narrower is used only when it was built over exactly this index's entries; a result of
  // another size is ignored and every entry is tried.
  const bool narrowing = narrower.matchedOwnTexts.size() == entries_.size();
  CatalogueFilterResult result;
  result.visible.assign(positionOfEntry_.size(), false);
  result.matchedOwnTexts.assign(entries_.size(), false);
  // Whether an entry is, or lies in, a category whose name matched; parents
  // come before their children, so one pass settles it.
  std::vector<bool> inMatchedCategory(entries_.size(), false);
  for (size_t i = 0; i < entries_.size(); ++i) {
    const Entry& entry = entries_[i];
    const bool inherited = entry.parentEntry >= 0 && inMatchedCategory[static_cast<size_t>(entry.parentEntry)];
    // The cheap mayMatch test on the character sets rules out most entries before the full match
    // runs; an empty query matches every entry still allowed.
    const bool matched = (!narrowing || narrower.matchedOwnTexts[i]) &&
                         (query.isEmpty() || (query.mayMatch(holds_[i].letters, holds_[i].others) &&
                                              matches(entry, query)));
    // This records only the entry's own match, not an inherited one, so a narrowing pass works out
    // category inheritance afresh.
    result.matchedOwnTexts[i] = matched;
    // An entry under a matched category is shown even if its own texts do not match; a hidden
    // atlas is dropped either way.
    if ((!inherited && !matched) || isHidden(entry)) continue;
    inMatchedCategory[i] = !entry.isAtlas;
    if (entry.isAtlas) result.matchingAtlases.push_back(entry.entry);
    showWithAncestors(static_cast<int>(i), result.visible);
  }
  return result;
}

bool CatalogueFilterIndex::matches(const Entry& entry, const FilterQuery& query) {
  // A category is matched on its name alone; an atlas is matched on title and code together.
  const FilterText* texts[] = {&entry.title, &entry.code};
  return query.matchesAll(std::span(texts).first(entry.isAtlas ? 2 : 1));
}

bool CatalogueFilterIndex::isHidden(const Entry& entry) const {
  const auto position = static_cast<size_t>(entry.entry);
  // An atlas past the end of hiddenAtlases_ counts as not hidden, so an empty list hides nothing.
  return entry.isAtlas && position < hiddenAtlases_.size() && hiddenAtlases_[position];
}

// Marks an entry and its categories up to the first one already shown.
void CatalogueFilterIndex::showWithAncestors(int entry, std::vector<bool>& visible) const {
  // Stopping at the first visible entry is valid because every entry marked visible had its
  // ancestors marked in the same walk.
  for (; entry >= 0; entry = entries_[static_cast<size_t>(entry)].parentEntry) {
    const auto shown = static_cast<size_t>(entries_[static_cast<size_t>(entry)].entry);
    if (visible[shown]) return;
    visible[shown] = true;
  }
}

const CatalogueFilterIndex::Entry* CatalogueFilterIndex::entryOf(int catalogueEntry) const {
  // Catalogue entries outside the table, or never placed in tree order (position -1), give null.
  if (catalogueEntry < 0 || catalogueEntry >= static_cast<int>(positionOfEntry_.size())) return nullptr;
  const int position = positionOfEntry_[static_cast<size_t>(catalogueEntry)];
  return position < 0 ? nullptr : &entries_[static_cast<size_t>(position)];
}

const FilterText& CatalogueFilterIndex::codeText(int catalogueEntry) const {
  const Entry* entry = entryOf(catalogueEntry);
  return entry ? entry->code : kNoText;
}

const FilterText& CatalogueFilterIndex::titleText(int catalogueEntry) const {
  const Entry* entry = entryOf(catalogueEntry);
  return entry ? entry->title : kNoText;
}

}  // namespace quillmoor
