#pragma once
// The lines one page's text lost and gained against another's, as a reader
// comparing two editions of a page wants them: by a longest common
// subsequence of whole lines, so a line moved or changed shows as one line
// removed and one added, in the order of the pages. Lines are compared as
// the search matches text (white space, full-width forms and case folded);
// lines left empty by that are not lines.

#include <string>
#include <vector>

namespace quillmoor {

struct TextDifference {
  enum class Kind { Removed, Added };
  Kind kind = Kind::Removed;
  std::string line;  // as the page has it, its white space collapsed; UTF-8
  bool operator==(const TextDifference&) const = default;
};

// Above this many line pairs (lines of the older page times lines of the
// newer, once the lines both start and end with are set aside) the table of
// the common subsequence would take too much memory; the lines are then
// compared as sets, which still names every line only one page holds.
inline constexpr long long kMaxComparedLinePairs = 4'000'000;

// `older` and `newer` are page texts, one line of the page per line (UTF-8).
// The lines only the older holds come as Removed, those only the newer holds
// as Added, in page order: where both changed at one place, the removed
// lines come before the added ones.
std::vector<TextDifference> DifferencesOfLines(const std::string& older, const std::string& newer);

}  // namespace quillmoor
