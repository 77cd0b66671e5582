#pragma once
// What a search query means, the same wherever the user types one: each
// white-space separated word must occur on the page as written (its
// characters contiguous and in order, so "内核模块" does not match a page
// that has "内核" and "模块" apart), every word must occur, and case and
// full-width forms are folded. Built in code rather than by Xapian's query
// parser, which mis-reads queries that mix Latin and Chinese.

#include <xapian.h>

#include <string>

namespace quillmoor {

// A query that matches nothing when `text` holds no searchable word.
Xapian::Query BuildSearchQuery(const std::string& text);

}  // namespace quillmoor
