/*
 * Splits the query into folded words, then keeps the bookmarks whose folded name or note contains
 * every one of those words, in their given order. Each word is found by a plain substring search,
 * so it can match inside a longer word.
 */
#include "user/BookmarkMentions.h"

#include "text/TextFolding.h"

#include <algorithm>

namespace quillmoor {
namespace {

// Starts with one empty word and opens a new one only at a space that ends a word, so repeated or
// leading spaces make no empty words: "  ab  c " gives "ab" and "c".
std::vector<std::u32string> QueryWords(const QString& query) {
  std::vector<std::u32string> words(1);
  for (char32_t character : FoldText(query)) {
    if (IsQuerySpace(character)) {
      if (!words.back().empty()) words.emplace_back();
    } else {
      words.back() += character;
    }
  }
  // A trailing space leaves an empty last word, and a query of spaces alone leaves only the first
  // empty one; either is dropped here.
  if (words.back().empty()) words.pop_back();
  return words;
}

// Each word may be found in either field, and different words in different fields.
bool MentionsEvery(const Bookmark& bookmark, const std::vector<std::u32string>& words) {
  const std::u32string name = FoldText(QString::fromStdString(bookmark.name));
  const std::u32string note = FoldText(QString::fromStdString(bookmark.note));
  return std::all_of(words.begin(), words.end(), [&](const std::u32string& word) {
    return name.find(word) != std::u32string::npos || note.find(word) != std::u32string::npos;
  });
}

}  // namespace

std::vector<Bookmark> BookmarksMentioning(const std::vector<Bookmark>& bookmarks, const QString& query) {
  const std::vector<std::u32string> words = QueryWords(query);
  std::vector<Bookmark> found;
  if (words.empty()) return found;
  for (const Bookmark& bookmark : bookmarks)
    if (MentionsEvery(bookmark, words)) found.push_back(bookmark);
  return found;
}

}  // namespace quillmoor
