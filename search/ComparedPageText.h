#pragma once
// Page text as two editions of an atlas are compared: what differs between
// editions however unchanged the detail (the atlas code, the page number in
// "第N页") taken out, then cut into character bigrams within runs of
// letters, digits and CJK characters. A bigram across white space or
// punctuation would tie together what merely stands side by side, such as
// a drawing number and the note after it.

#include <cstdint>
#include <string>
#include <vector>

namespace quillmoor {

// Stands between two runs in a compared text.
inline constexpr char32_t kRunBreak = U' ';

// The runs of letters, digits and CJK characters of `utf8` after folding
// (see NormalisePageText), without atlas codes, page marks and numbers of
// one or two digits, one kRunBreak between two. Outline titles pass through here too, so
// "框架柱钢筋构造（一） 第11页" and "框架柱钢筋构造（一） 第15页" compare equal.
std::u32string ComparedText(const std::string& utf8);

// Each pair of neighbouring characters of a run of `text` as one number (a
// character that is a run alone by itself), sorted, with how often it occurs.
struct BigramCount {
  std::uint64_t bigram = 0;
  int count = 0;
};
std::vector<BigramCount> CountBigrams(const std::u32string& text);

}  // namespace quillmoor
