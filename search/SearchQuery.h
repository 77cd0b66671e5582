#pragma once
// What a search query means, the same wherever the user types one: each
// white-space separated word must occur on the page as written (its
// characters contiguous and in order, so "内核模块" does not match a page
// that has "内核" and "模块" apart), every word must occur, and case and
// full-width forms are folded. Built in code rather than by Xapian's query
// parser, which mis-reads queries that mix Latin and Chinese.
//
// The index keeps no word positions, which would make most of its size: the
// query finds the pages that hold every term of every word, and the check
// beside it keeps those where each word's terms stand together and in order.

#include <xapian.h>

#include <string>
#include <vector>

namespace quillmoor {

class PageQuery {
 public:
  explicit PageQuery(const std::string& text);

  // Matches nothing when the text holds no searchable word.
  const Xapian::Query& query() const { return query_; }
  // Pass to Enquire::get_mset beside the query.
  const Xapian::MatchDecider* check() const { return &check_; }

 private:
  struct Word {
    std::string text;                // normalised
    std::vector<std::string> terms;  // in order
    std::string termCharacters;      // of text (see the check)
    bool ideographsOnly = false;     // every character a CJK unified ideograph
    bool ownEnds = false;            // begins and ends with a letter, digit or ideograph
  };
  class WordsStandTogether : public Xapian::MatchDecider {
   public:
    bool operator()(const Xapian::Document& document) const override;
    std::vector<Word> words;
  };

  WordsStandTogether check_;
  Xapian::Query query_;
};

}  // namespace quillmoor
