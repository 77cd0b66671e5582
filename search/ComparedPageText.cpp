#include "search/ComparedPageText.h"

#include "catalogue/AtlasReferences.h"
#include "text/PageTextNormaliser.h"

#include <QChar>
#include <QList>
#include <QString>

#include <algorithm>

namespace quillmoor {
namespace {

bool IsAsciiDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

// How many of `text` from `at` on satisfy `is`, at most `most`.
template <typename Predicate>
size_t RunLength(const std::u32string& text, size_t at, size_t most, Predicate is) {
  size_t length = 0;
  while (at + length < text.size() && length < most && is(text[at + length])) ++length;
  return length;
}

// The length of a page mark at `at` ("第25页", "第 25 页"), 0 when there is none.
size_t PageMarkLength(const std::u32string& text, size_t at) {
  if (text[at] != U'第') return 0;
  size_t end = at + 1 + RunLength(text, at + 1, 2, [](char32_t c) { return c == U' '; });
  const size_t digits = RunLength(text, end, 6, IsAsciiDigit);
  if (digits == 0) return 0;
  end += digits;
  end += RunLength(text, end, 2, [](char32_t c) { return c == U' '; });
  return end < text.size() && text[end] == U'页' ? end + 1 - at : 0;
}

// Drops the runs of one or two digits: sheet, drawing and axis numbers,
// which move when sections are inserted before them, and say little of
// what a page shows.
std::u32string WithoutShortNumbers(const std::u32string& runs) {
  std::u32string kept;
  kept.reserve(runs.size());
  for (size_t start = 0; start < runs.size();) {
    size_t end = runs.find(kRunBreak, start);
    if (end == std::u32string::npos) end = runs.size();
    const bool shortNumber = end - start <= 2 && RunLength(runs, start, 2, IsAsciiDigit) == end - start;
    if (!shortNumber) kept += (kept.empty() ? U"" : std::u32string(1, kRunBreak)) + runs.substr(start, end - start);
    start = end + 1;
  }
  return kept;
}

}  // namespace

std::u32string ComparedText(const std::string& utf8) {
  const QList<uint> folded = QString::fromStdString(NormalisePageText(utf8)).toUcs4();
  const std::u32string text(folded.begin(), folded.end());
  std::u32string kept;
  kept.reserve(text.size());
  auto breakRun = [&kept] {
    if (!kept.empty() && kept.back() != kRunBreak) kept += kRunBreak;
  };
  // Atlas codes (the edition's own in every title block) and the page words
  // after them differ between editions of one detail.
  const std::vector<AtlasReference> codes = FindAtlasReferences(text);
  auto code = codes.begin();
  for (size_t at = 0; at < text.size();) {
    while (code != codes.end() && static_cast<size_t>(code->end) <= at) ++code;
    const bool atCode = code != codes.end() && static_cast<size_t>(code->begin) == at;
    const size_t skip = atCode ? static_cast<size_t>(code->end) - at : PageMarkLength(text, at);
    if (skip > 0) {
      breakRun();
      at += skip;
      continue;
    }
    if (QChar::isLetterOrNumber(text[at])) kept += text[at];
    else breakRun();
    ++at;
  }
  if (!kept.empty() && kept.back() == kRunBreak) kept.pop_back();
  return WithoutShortNumbers(kept);
}

std::vector<BigramCount> CountBigrams(const std::u32string& text) {
  std::vector<std::uint64_t> bigrams;
  if (text.size() >= 2) bigrams.reserve(text.size() - 1);
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == kRunBreak) continue;
    const bool alone = (i == 0 || text[i - 1] == kRunBreak) && (i + 1 == text.size() || text[i + 1] == kRunBreak);
    // A character alone (the "一" of "（一）") counts by itself.
    if (alone) bigrams.push_back(static_cast<std::uint64_t>(text[i]) << 32);
    else if (i + 1 < text.size() && text[i + 1] != kRunBreak)
      bigrams.push_back(static_cast<std::uint64_t>(text[i]) << 32 | static_cast<std::uint64_t>(text[i + 1]));
  }
  std::sort(bigrams.begin(), bigrams.end());
  std::vector<BigramCount> counts;
  for (std::uint64_t bigram : bigrams) {
    if (!counts.empty() && counts.back().bigram == bigram) ++counts.back().count;
    else counts.push_back({bigram, 1});
  }
  return counts;
}

}  // namespace quillmoor
