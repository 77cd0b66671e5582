#pragma once
// What a search query means, the same wherever the user types one: each
// white-space separated word must occur on the page as written (its
// characters contiguous and in order, so "内核模块" does not match a page
// that has "内核" and "模块" apart), every word must occur, and case and
// full-width forms are folded. A word that ends in Latin letters or digits
// may also stand as the beginning of a longer word ("histo" in
// "histograms", "C3" in "C30", "Φ1" in "Φ10@100"); such pages are asked for
// apart, so that pages where every word stands exactly can come first.
// Built in code rather than by Xapian's query parser, which mis-reads
// queries that mix Latin and Chinese.
//
// The index keeps no word positions, which would make most of its size: the
// query finds the pages that hold every term of every word, and the check
// beside it keeps those where each word's terms stand together and in order.

#include <xapian.h>

#include <optional>
#include <string>
#include <vector>

namespace quillmoor {

class PageQuery {
 public:
  // A query with the check to pass to Enquire::get_mset beside it.
  struct Match {
    Xapian::Query query;
    const Xapian::MatchDecider* check = nullptr;
  };

  explicit PageQuery(const std::string& text);
  PageQuery(const PageQuery&) = delete;  // the checks point into it
  PageQuery& operator=(const PageQuery&) = delete;

  // The pages on which every word stands exactly as written. Matches
  // nothing when the text holds no searchable word.
  Match exact() const { return {exactQuery_, &exactCheck_}; }

  // The pages on which every word stands as written or, where it ends in
  // Latin letters or digits, as the beginning of a longer word; the exact
  // pages among them. Nothing when no word ends so.
  std::optional<Match> beginnings() const;

 private:
  struct Word {
    std::string text;                // normalised
    std::vector<std::string> terms;  // in order
    std::string sketch;              // TermSketch of text
    bool ideographsOnly = false;     // every character a CJK unified ideograph
    bool wordEnds = false;           // begins and ends with a letter, digit or ideograph
    bool mayBegin = false;           // its last term is Latin letters or digits
  };
  class WordsStandTogether : public Xapian::MatchDecider {
   public:
    WordsStandTogether(const std::vector<Word>& words, bool allowBeginnings)
        : words_(words), allowBeginnings_(allowBeginnings) {}
    bool operator()(const Xapian::Document& document) const override;

   private:
    bool lastTermMayBegin(const Word& word) const { return allowBeginnings_ && word.mayBegin; }
    const std::vector<Word>& words_;
    bool allowBeginnings_;
  };

  std::vector<Word> words_;
  WordsStandTogether exactCheck_{words_, false};
  WordsStandTogether beginningsCheck_{words_, true};
  Xapian::Query exactQuery_;
  Xapian::Query beginningsQuery_;
};

}  // namespace quillmoor
