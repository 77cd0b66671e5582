#pragma once
// The bookmarks the library search lists above its pages: those whose name
// or note holds every word of the query, folded as the search folds (case,
// full-width forms).

#include "user/UserRecords.h"

#include <QString>

#include <vector>

namespace quillmoor {

// In the order of `bookmarks`; nothing for a query without words.
std::vector<Bookmark> BookmarksMentioning(const std::vector<Bookmark>& bookmarks, const QString& query);

}  // namespace quillmoor
