// The regular-expression helper on arbitrary subjects (and, when the first
// byte asks, arbitrary patterns), every match and group read back.

#include "fuzz/FuzzTargets.h"
#include "text/RegexHelper.h"

#include <algorithm>
#include <string>

namespace quillmoor::fuzz {
namespace {

// The printer list is the subject the program searches: the names between
// double quotes, the quotes written as the placeholder.
constexpr char kPrinterPattern[] = "#引号(.*?)#引号";

enum OptionBit : std::uint8_t {
  kCaseSensitive = 1,
  kMultiline = 2,
  kGlobal = 4,
  kQuotePlaceholder = 8,
  kFuzzedPattern = 16,
};

// Enough matches and groups to walk past every kind of span.
constexpr int kMatchesRead = 64;
constexpr int kGroupsRead = 10;

}  // namespace

std::string RegexOutcome(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return "no options byte";
  const std::uint8_t options = data[0];
  std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
  std::string pattern = kPrinterPattern;
  bool placeholder = true;
  if (options & kFuzzedPattern) {
    const std::size_t split = rest.find('\0');
    if (split == std::string::npos) return "no pattern end";
    pattern = rest.substr(0, split);
    rest.erase(0, split + 1);
    placeholder = (options & kQuotePlaceholder) != 0;
  }
  RegexHelper regex;
  const bool searched = regex.Search(pattern, rest, options & kCaseSensitive, options & kMultiline,
                                  options & kGlobal, placeholder);
  const int matches = std::min(regex.MatchCount(), kMatchesRead);
  std::string groupsOfFirst;
  for (int match = 0; match <= matches + 1; ++match)
    for (int group = 0; group <= kGroupsRead; ++group) {
      const std::string text = regex.SubMatch(match, group);
      if (match == 1 && group == 1) groupsOfFirst = text;
    }
  return (searched ? "searched, " : "refused, ") + std::to_string(regex.MatchCount()) + " matches, first group \"" +
         groupsOfFirst + "\"";
}

}  // namespace quillmoor::fuzz
