#include "text/FilterQuery.h"

#include "text/PinyinTable.h"
#include "text/TextFolding.h"

#include <algorithm>

namespace quillmoor {
namespace {

constexpr size_t kLongestSyllable = 6;  // "zhuang", "chuang", "shuang"

// A partial pinyin match: how much of the word is consumed, from which
// character of the text it started.
struct PinyinState {
  size_t consumed;
  int start;
};

void AddState(std::vector<PinyinState>& states, PinyinState state) {
  for (const PinyinState& s : states)
    if (s.consumed == state.consumed) return;  // the earlier start is kept
  states.push_back(state);
}

// The states after the character at `position` takes part of the word.
void Advance(const std::u32string& word, const FilterText& text, int position, const PinyinState& state,
             std::vector<PinyinState>& next) {
  const char32_t character = text.folded()[static_cast<size_t>(position)];
  if (word[state.consumed] == character) AddState(next, {state.consumed + 1, state.start});
  for (std::uint16_t id : text.readingsAt(position)) {
    const std::string_view syllable = PinyinSyllable(id);
    for (size_t k = 0; k < syllable.size() && state.consumed + k < word.size() &&
                       word[state.consumed + k] == static_cast<char32_t>(syllable[k]);
         ++k)
      AddState(next, {state.consumed + k + 1, state.start});
  }
}

// Cheap reasons why no pinyin match can exist: every letter of the word must
// be spelt somewhere, and every other character must stand in the text.
bool CannotSpell(const std::u32string& word, const FilterText& text) {
  if (word.size() > static_cast<size_t>(text.size()) * kLongestSyllable) return true;
  std::uint32_t letters = 0;
  for (char32_t c : word) {
    const std::uint32_t bit = LetterBit(c);
    if (bit == 0 && text.folded().find(c) == std::u32string::npos) return true;
    letters |= bit;
  }
  return (letters & ~text.letters()) != 0;
}

std::optional<MatchRange> FindPinyin(const std::u32string& word, const FilterText& text) {
  if (CannotSpell(word, text)) return std::nullopt;
  // Kept between calls: the filter calls this for every atlas on every keystroke.
  thread_local std::vector<PinyinState> states;
  thread_local std::vector<PinyinState> next;
  states.clear();
  for (int position = 0; position < text.size(); ++position) {
    AddState(states, {0, position});
    next.clear();
    for (const PinyinState& state : states) Advance(word, text, position, state, next);
    for (const PinyinState& state : next)
      if (state.consumed == word.size()) return MatchRange{state.start, position + 1 - state.start};
    states.swap(next);
  }
  return std::nullopt;
}

bool HasLetter(const std::u32string& word) {
  return std::any_of(word.begin(), word.end(), [](char32_t c) { return LetterBit(c) != 0; });
}

}  // namespace

FilterQuery::FilterQuery(const QString& text) {
  std::u32string word;
  for (char32_t c : FoldText(text)) {
    if (!IsQuerySpace(c)) {
      word.push_back(c);
      continue;
    }
    if (!word.empty()) words_.push_back(std::move(word));
    word.clear();
  }
  if (!word.empty()) words_.push_back(std::move(word));
  for (const std::u32string& each : words_) {
    for (char32_t c : each) {
      letters_ |= LetterBit(c);
      others_ |= CharacterBit(c);
    }
  }
}

std::optional<MatchRange> FindWord(const std::u32string& word, const FilterText& text) {
  const size_t at = text.folded().find(word);
  if (at != std::u32string::npos) return MatchRange{static_cast<int>(at), static_cast<int>(word.size())};
  // Pinyin only adds matches where the text has readings and the word has letters.
  if (!text.hasReadings() || !HasLetter(word)) return std::nullopt;
  return FindPinyin(word, text);
}

bool FilterQuery::matchesAll(std::span<const FilterText* const> texts) const {
  if (words_.empty()) return false;
  return std::all_of(words_.begin(), words_.end(), [&](const std::u32string& word) {
    return std::any_of(texts.begin(), texts.end(),
                       [&](const FilterText* text) { return FindWord(word, *text).has_value(); });
  });
}

bool FilterQuery::narrows(const FilterQuery& earlier) const {
  return std::all_of(earlier.words_.begin(), earlier.words_.end(), [&](const std::u32string& before) {
    return std::any_of(words_.begin(), words_.end(),
                       [&](const std::u32string& word) { return word.starts_with(before); });
  });
}

std::vector<MatchRange> FilterQuery::rangesIn(const FilterText& text) const {
  std::vector<MatchRange> ranges;
  for (const std::u32string& word : words_)
    if (const auto range = FindWord(word, text)) ranges.push_back(*range);
  return ranges;
}

}  // namespace quillmoor
