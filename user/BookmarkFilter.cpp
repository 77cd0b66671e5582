/*
 * Prepares bookmarks for repeated filtering: each bookmark keeps the filter texts of its name and
 * note and an index into atlas texts shared by every bookmark of the same code and title. A
 * per-bookmark union of the letters() and others() bits of all four texts lets mayMatch reject a
 * bookmark before matchesAll reads any text. apply scans all bookmarks or only the indices of an
 * earlier, narrower result.
 */
#include "user/BookmarkFilter.h"

#include <QFileInfo>
#include <QString>

#include <map>
#include <string>
#include <utility>

namespace quillmoor {
namespace {

// A PDF outside the catalogue has no code and is known by its file's name,
// as the 收藏 tab shows it.
std::string AtlasTitle(const ReadAtlas& atlas) {
  // A code or title means a catalogue atlas, whose title is returned even when empty; only with
  // neither does the file name stand in.
  if (!atlas.code.empty() || !atlas.title.empty()) return atlas.title;
  return QFileInfo(QString::fromStdString(atlas.path)).fileName().toStdString();
}

// Bookmarks of one atlas share its texts.
std::pair<std::string, std::string> AtlasTextKey(const ReadAtlas& atlas) { return {atlas.code, AtlasTitle(atlas)}; }

}  // namespace

BookmarkFilter::BookmarkFilter(const std::vector<Bookmark>& bookmarks) {
  std::map<std::pair<std::string, std::string>, int> atlasOfTexts;
  bookmarks_.reserve(bookmarks.size());
  holds_.reserve(bookmarks.size());
  for (const Bookmark& bookmark : bookmarks) {
    // Emplace keeps an existing entry, so the index is the next atlases_ slot only for a new key.
    // Bookmarks from atlases X, Y, X get indices 0, 1, 0 and two atlas entries.
    const auto [known, added] = atlasOfTexts.emplace(AtlasTextKey(bookmark.atlas), static_cast<int>(atlases_.size()));
    if (added)
      atlases_.push_back({FilterText(QString::fromStdString(known->first.first)),
                          FilterText(QString::fromStdString(known->first.second))});
    BookmarkTexts texts{known->second, FilterText(QString::fromStdString(bookmark.name)),
                        FilterText(QString::fromStdString(bookmark.note))};
    const AtlasTexts& atlas = atlases_[static_cast<size_t>(texts.atlas)];
    // The union spans the atlas texts too, since a query may match through the atlas's code or
    // title.
    holds_.push_back({texts.name.letters() | texts.note.letters() | atlas.code.letters() | atlas.title.letters(),
                      texts.name.others() | texts.note.others() | atlas.code.others() | atlas.title.others()});
    bookmarks_.push_back(std::move(texts));
  }
}

std::vector<int> BookmarkFilter::apply(const FilterQuery& query) const {
  std::vector<int> found;
  // An empty query matches no bookmark rather than all of them.
  if (query.isEmpty()) return found;
  for (int i = 0; i < size(); ++i)
    if (matches(i, query)) found.push_back(i);
  return found;
}

std::vector<int> BookmarkFilter::apply(const FilterQuery& query, const std::vector<int>& narrower) const {
  std::vector<int> found;
  if (query.isEmpty()) return found;
  // Indices out of range are skipped; the rest keep the order of `narrower`, duplicates included.
  for (int i : narrower)
    if (i >= 0 && i < size() && matches(i, query)) found.push_back(i);
  return found;
}

bool BookmarkFilter::matches(int bookmark, const FilterQuery& query) const {
  const Holds& holds = holds_[static_cast<size_t>(bookmark)];
  if (!query.mayMatch(holds.letters, holds.others)) return false;
  const BookmarkTexts& own = bookmarks_[static_cast<size_t>(bookmark)];
  const AtlasTexts& atlas = atlases_[static_cast<size_t>(own.atlas)];
  // Own name and note come first, then the shared atlas code and title.
  const FilterText* texts[] = {&own.name, &own.note, &atlas.code, &atlas.title};
  return query.matchesAll(texts);
}

}  // namespace quillmoor
