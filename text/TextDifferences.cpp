#include "text/TextDifferences.h"

#include "text/PageTextNormaliser.h"

#include <QString>

#include <cstdint>
#include <span>
#include <unordered_set>

namespace quillmoor {
namespace {

struct Line {
  std::string shown;
  std::string key;  // what is compared
};

std::vector<Line> LinesOf(const std::string& text) {
  std::vector<Line> lines;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string raw = text.substr(start, end - start);
    std::string key = NormalisePageText(raw);
    if (!key.empty()) lines.push_back({QString::fromStdString(raw).simplified().toStdString(), std::move(key)});
    start = end + 1;
  }
  return lines;
}

void Append(std::vector<TextDifference>& out, TextDifference::Kind kind, std::span<const Line> lines) {
  for (const Line& line : lines) out.push_back({kind, line.shown});
}

// Every line of `from` whose text `other` does not hold at all.
std::vector<Line> LinesMissingFrom(std::span<const Line> from, std::span<const Line> other) {
  std::unordered_set<std::string> held;
  for (const Line& line : other) held.insert(line.key);
  std::vector<Line> missing;
  for (const Line& line : from)
    if (!held.contains(line.key)) missing.push_back(line);
  return missing;
}

// For pages too long for the table: what each page alone holds, the older
// page's lines first.
void DifferencesAsSets(std::span<const Line> older, std::span<const Line> newer, std::vector<TextDifference>& out) {
  Append(out, TextDifference::Kind::Removed, LinesMissingFrom(older, newer));
  Append(out, TextDifference::Kind::Added, LinesMissingFrom(newer, older));
}

// The classic table: common[i][j] is the length of the longest common
// subsequence of older[i..] and newer[j..]; walking it from the start gives
// the differences in page order.
void DifferencesByTable(std::span<const Line> older, std::span<const Line> newer, std::vector<TextDifference>& out) {
  const std::size_t rows = older.size(), columns = newer.size();
  const std::size_t width = columns + 1;
  std::vector<std::uint32_t> common((rows + 1) * width, 0);
  const auto at = [&](std::size_t i, std::size_t j) -> std::uint32_t& { return common[i * width + j]; };
  for (std::size_t i = rows; i-- > 0;)
    for (std::size_t j = columns; j-- > 0;)
      at(i, j) = older[i].key == newer[j].key ? at(i + 1, j + 1) + 1 : std::max(at(i + 1, j), at(i, j + 1));
  std::size_t i = 0, j = 0;
  while (i < rows || j < columns) {
    if (i < rows && j < columns && older[i].key == newer[j].key) {
      ++i, ++j;
    } else if (j == columns || (i < rows && at(i + 1, j) >= at(i, j + 1))) {
      out.push_back({TextDifference::Kind::Removed, older[i++].shown});
    } else {
      out.push_back({TextDifference::Kind::Added, newer[j++].shown});
    }
  }
}

}  // namespace

std::vector<TextDifference> DifferencesOfLines(const std::string& older, const std::string& newer) {
  const std::vector<Line> olderLines = LinesOf(older), newerLines = LinesOf(newer);
  std::span<const Line> a(olderLines), b(newerLines);
  // The lines both pages start and end with (title blocks, frames) never
  // enter the table.
  while (!a.empty() && !b.empty() && a.front().key == b.front().key) a = a.subspan(1), b = b.subspan(1);
  while (!a.empty() && !b.empty() && a.back().key == b.back().key)
    a = a.first(a.size() - 1), b = b.first(b.size() - 1);
  std::vector<TextDifference> differences;
  if (static_cast<long long>(a.size()) * static_cast<long long>(b.size()) > kMaxComparedLinePairs)
    DifferencesAsSets(a, b, differences);
  else
    DifferencesByTable(a, b, differences);
  return differences;
}

}  // namespace quillmoor
