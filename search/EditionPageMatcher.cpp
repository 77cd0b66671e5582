#include "search/EditionPageMatcher.h"

#include "search/ComparedPageText.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_map>

namespace quillmoor {
namespace {

// Below this similarity two pages are taken to show different details:
// pages of one atlas share the words of their frame and notes, which the
// weighting mostly, but not wholly, discounts.
constexpr double kTextThreshold = 0.5;
// Out of order (a section moved) a page must be more alike to be paired.
constexpr double kMovedThreshold = 0.8;
// How sure an answer the outline decided is: less when the page has no
// entry of its own and is found by its distance from its section's entry.
constexpr double kOwnEntryCertainty = 0.95;
constexpr double kWithinEntryCertainty = 0.8;
// How sure "no page matches" is when only the outline says so.
constexpr double kGoneByOutlineCertainty = 0.6;

struct OutlinePlace {
  std::string key;  // the compared titles from the top entry down to this one
  int page = 0;
};

struct WeightedBigram {
  std::uint32_t id = 0;
  float weight = 0;
};
using PageVector = std::vector<WeightedBigram>;  // sorted by id, of unit length unless empty

// Each entry's place in the outline tree, as its chain of titles.
std::vector<OutlinePlace> OutlinePlaces(const std::vector<PdfOutlineEntry>& outline) {
  std::vector<OutlinePlace> places;
  std::vector<std::string> chain;
  for (const PdfOutlineEntry& entry : outline) {
    const std::u32string title = ComparedText(entry.title);
    chain.resize(std::min(chain.size(), static_cast<size_t>(std::max(entry.level - 1, 0))));
    chain.emplace_back(reinterpret_cast<const char*>(title.data()), title.size() * sizeof(char32_t));
    std::string key;
    for (const std::string& part : chain) key += part + std::string(4, '\0');
    places.push_back({key, entry.page});
  }
  return places;
}

// For each page, the entry whose section it lies in: of the entries pointing
// at or before it, those pointing furthest on, and of them the last (the
// deepest). -1 before the first entry.
std::vector<int> CoveringEntries(const std::vector<OutlinePlace>& places, int pageCount) {
  std::vector<int> order(places.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return places[a].page < places[b].page; });
  std::vector<int> covering(static_cast<size_t>(pageCount) + 1, -1);
  size_t next = 0;
  int current = -1;
  for (int page = 1; page <= pageCount; ++page) {
    for (; next < order.size() && places[order[next]].page <= page; ++next)
      if (places[order[next]].page >= 1) current = order[next];
    covering[static_cast<size_t>(page)] = current;
  }
  return covering;
}

double Similarity(const PageVector& a, const PageVector& b) {
  double sum = 0;
  for (size_t i = 0, j = 0; i < a.size() && j < b.size();) {
    if (a[i].id < b[j].id) ++i;
    else if (b[j].id < a[i].id) ++j;
    else sum += static_cast<double>(a[i++].weight) * b[j++].weight;
  }
  return sum;
}

enum class OutlineSays { Unclear, Gone, Page };

struct OutlineAnswer {
  OutlineSays says = OutlineSays::Unclear;
  int page = 0;
  double certainty = 0;
};

// What the page texts say of one page: the page the alignment paired it
// with, or none; how alike they are, or how alike the page is to the
// closest page left unpaired.
struct TextAnswer {
  bool known = false;  // both sides had text to compare
  int page = 0;
  double similarity = 0;
};

using SimilarityTable = std::vector<std::vector<float>>;  // [first page - 1][second page - 1]

// Above this many page pairs the texts are not aligned (the table would take
// too long); each page takes its most alike page instead.
constexpr size_t kMaxAlignedPairs = 400 * 400;

// Pairs pages in order, as editions keep their sections in order: the
// pairing of alike pages (above the threshold) whose summed likeness beyond
// the threshold is greatest without two pairs crossing. A page alike to one
// that pairs elsewhere in the order (a detail dropped here, or new) stays
// unpaired. By page of the first edition, the page of the second; 0 for none.
std::vector<int> AlignInOrder(const SimilarityTable& table, size_t secondCount) {
  const size_t n = table.size(), m = secondCount;
  std::vector<std::vector<double>> best(n + 1, std::vector<double>(m + 1, 0));
  for (size_t i = 1; i <= n; ++i)
    for (size_t j = 1; j <= m; ++j) {
      best[i][j] = std::max(best[i - 1][j], best[i][j - 1]);
      const double gain = table[i - 1][j - 1] - kTextThreshold;
      if (gain >= 0) best[i][j] = std::max(best[i][j], best[i - 1][j - 1] + gain);
    }
  std::vector<int> paired(n, 0);
  for (size_t i = n, j = m; i > 0 && j > 0;) {
    const double gain = table[i - 1][j - 1] - kTextThreshold;
    if (gain >= 0 && best[i][j] == best[i - 1][j - 1] + gain) {
      paired[i - 1] = static_cast<int>(j);
      --i, --j;
    } else if (best[i][j] == best[i - 1][j]) {
      --i;
    } else {
      --j;
    }
  }
  return paired;
}

// Pages the order left unpaired that are each other's most alike of the
// unpaired ones, and very alike: a detail moved to another place.
void PairMoved(const SimilarityTable& table, size_t secondCount, std::vector<int>& paired) {
  std::vector<bool> secondPaired(secondCount, false);
  for (int page : paired)
    if (page > 0) secondPaired[static_cast<size_t>(page - 1)] = true;
  auto mostAlikeSecond = [&](size_t i) {
    size_t most = secondCount;
    for (size_t j = 0; j < secondCount; ++j)
      if (!secondPaired[j] && (most == secondCount || table[i][j] > table[i][most])) most = j;
    return most;
  };
  auto mostAlikeFirst = [&](size_t j) {
    size_t most = table.size();
    for (size_t i = 0; i < table.size(); ++i)
      if (paired[i] == 0 && (most == table.size() || table[i][j] > table[most][j])) most = i;
    return most;
  };
  for (size_t i = 0; i < table.size(); ++i) {
    if (paired[i] != 0) continue;
    const size_t j = mostAlikeSecond(i);
    if (j == secondCount || table[i][j] < kMovedThreshold || mostAlikeFirst(j) != i) continue;
    paired[i] = static_cast<int>(j) + 1;
    secondPaired[j] = true;
  }
}

// Without the order: each page's most alike page, when alike enough.
std::vector<int> MostAlike(const SimilarityTable& table) {
  std::vector<int> paired;
  for (const std::vector<float>& row : table) {
    const auto most = std::max_element(row.begin(), row.end());
    paired.push_back(most != row.end() && *most >= kTextThreshold ? static_cast<int>(most - row.begin()) + 1 : 0);
  }
  return paired;
}

}  // namespace

struct EditionPageMatcher::Edition {
  int pageCount = 0;
  std::vector<OutlinePlace> places;
  std::vector<int> covering;  // by page, see CoveringEntries
  std::unordered_map<std::string, std::vector<int>> entriesByKey;
  std::vector<PageVector> pages;  // page n at n - 1
  bool anyText = false;
  std::vector<TextAnswer> byText;  // page n at n - 1, see PairByText

  OutlineAnswer outlineMatch(const Edition& to, int page) const;
  int uniqueEntry(const std::string& key) const {
    const auto found = entriesByKey.find(key);
    if (found == entriesByKey.end()) return -1;
    return found->second.size() == 1 ? found->second.front() : -2;
  }
};

// Bigram counts of both editions' pages before weighting, and the ids that
// number the bigrams of both.
struct EditionPageMatcher::Bigrams {
  std::unordered_map<std::uint64_t, std::uint32_t> ids;
  std::vector<int> pagesWith;  // by id: on how many pages of both editions
  std::vector<std::vector<std::pair<std::uint32_t, int>>> counts[2];

  void add(int side, const std::vector<std::string>& texts) {
    for (const std::string& text : texts) {
      std::vector<std::pair<std::uint32_t, int>> page;
      for (const BigramCount& counted : CountBigrams(ComparedText(text))) {
        const auto [it, added] = ids.try_emplace(counted.bigram, static_cast<std::uint32_t>(ids.size()));
        if (added) pagesWith.push_back(0);
        ++pagesWith[it->second];
        page.emplace_back(it->second, counted.count);
      }
      std::sort(page.begin(), page.end());
      counts[side].push_back(std::move(page));
    }
  }

  // Each page's bigrams weighted by their count and their rarity over both
  // editions, scaled to length 1.
  std::vector<PageVector> weighted(int side) const {
    const double pages = static_cast<double>(counts[0].size() + counts[1].size());
    std::vector<PageVector> vectors;
    for (const auto& page : counts[side]) {
      PageVector vector;
      double length = 0;
      for (const auto& [id, count] : page) {
        const double weight = (1 + std::log(count)) * std::log(1 + pages / pagesWith[id]);
        vector.push_back({id, static_cast<float>(weight)});
        length += weight * weight;
      }
      for (WeightedBigram& bigram : vector) bigram.weight = static_cast<float>(bigram.weight / std::sqrt(length));
      vectors.push_back(std::move(vector));
    }
    return vectors;
  }
};

EditionPageMatcher::EditionPageMatcher(const EditionPages& first, const EditionPages& second) {
  Bigrams bigrams;
  bigrams.add(0, first.pageTexts);
  bigrams.add(1, second.pageTexts);
  auto build = [&](const EditionPages& pages, int side) {
    auto edition = std::make_unique<Edition>();
    edition->pageCount = static_cast<int>(pages.pageTexts.size());
    edition->places = OutlinePlaces(pages.outline);
    edition->covering = CoveringEntries(edition->places, edition->pageCount);
    for (size_t i = 0; i < edition->places.size(); ++i)
      edition->entriesByKey[edition->places[i].key].push_back(static_cast<int>(i));
    edition->pages = bigrams.weighted(side);
    edition->anyText = std::any_of(edition->pages.begin(), edition->pages.end(),
                                   [](const PageVector& page) { return !page.empty(); });
    return edition;
  };
  auto firstEdition = build(first, 0);
  auto secondEdition = build(second, 1);
  PairByText(*firstEdition, *secondEdition);
  first_ = std::move(firstEdition);
  second_ = std::move(secondEdition);
}

EditionPageMatcher::~EditionPageMatcher() = default;

int EditionPageMatcher::pageCount(EditionSide side) const {
  return (side == EditionSide::First ? first_ : second_)->pageCount;
}

// The entry the page lies under, found once in each edition at the same
// place of the tree, gives the page at the same distance from the other's
// entry, as long as that page still lies under it there.
OutlineAnswer EditionPageMatcher::Edition::outlineMatch(const Edition& to, int page) const {
  const int entry = covering[static_cast<size_t>(page)];
  if (entry < 0) return {};
  const std::string& key = places[static_cast<size_t>(entry)].key;
  if (uniqueEntry(key) != entry) return {};
  const int other = to.uniqueEntry(key);
  if (other == -1) return {OutlineSays::Gone, 0, kGoneByOutlineCertainty};
  if (other < 0) return {};
  const int offset = page - places[static_cast<size_t>(entry)].page;
  const int target = to.places[static_cast<size_t>(other)].page + offset;
  if (target < 1 || target > to.pageCount || to.covering[static_cast<size_t>(target)] != other) return {};
  return {OutlineSays::Page, target, offset == 0 ? kOwnEntryCertainty : kWithinEntryCertainty};
}

namespace {

// The pairing the other way round.
std::vector<int> Inverse(const std::vector<int>& paired, size_t otherCount) {
  std::vector<int> inverse(otherCount, 0);
  for (size_t i = 0; i < paired.size(); ++i)
    if (paired[i] > 0) inverse[static_cast<size_t>(paired[i] - 1)] = static_cast<int>(i) + 1;
  return inverse;
}

SimilarityTable Transposed(const SimilarityTable& table, size_t secondCount) {
  SimilarityTable transposed(secondCount, std::vector<float>(table.size()));
  for (size_t i = 0; i < table.size(); ++i)
    for (size_t j = 0; j < secondCount; ++j) transposed[j][i] = table[i][j];
  return transposed;
}

// The answers of the texts for the pages of `from`, given their pairing
// with the pages of `to`.
std::vector<TextAnswer> TextAnswers(const std::vector<PageVector>& from, bool toHasText,
                                    const std::vector<int>& paired, const std::vector<bool>& toPaired,
                                    const std::function<float(size_t, size_t)>& similarity) {
  std::vector<TextAnswer> answers(from.size());
  for (size_t page = 0; page < from.size(); ++page) {
    if (from[page].empty() || !toHasText) continue;
    TextAnswer& answer = answers[page];
    answer.known = true;
    answer.page = paired[page];
    if (answer.page > 0) {
      answer.similarity = similarity(page, static_cast<size_t>(answer.page - 1));
      continue;
    }
    for (size_t other = 0; other < toPaired.size(); ++other)
      if (!toPaired[other]) answer.similarity = std::max<double>(answer.similarity, similarity(page, other));
  }
  return answers;
}

}  // namespace

void EditionPageMatcher::PairByText(Edition& first, Edition& second) {
  SimilarityTable table(first.pages.size(), std::vector<float>(second.pages.size(), 0.0f));
  for (size_t i = 0; i < first.pages.size(); ++i)
    for (size_t j = 0; j < second.pages.size(); ++j)
      table[i][j] = static_cast<float>(Similarity(first.pages[i], second.pages[j]));
  const bool inOrder = first.pages.size() * second.pages.size() <= kMaxAlignedPairs;
  std::vector<int> firstToSecond = inOrder ? AlignInOrder(table, second.pages.size()) : MostAlike(table);
  if (inOrder) PairMoved(table, second.pages.size(), firstToSecond);
  const std::vector<int> secondToFirst =
      inOrder ? Inverse(firstToSecond, second.pages.size()) : MostAlike(Transposed(table, second.pages.size()));
  auto pairedSet = [](const std::vector<int>& paired, size_t size) {
    std::vector<bool> set(size, false);
    for (int page : paired)
      if (page > 0) set[static_cast<size_t>(page - 1)] = true;
    return set;
  };
  first.byText = TextAnswers(first.pages, second.anyText, firstToSecond,
                             pairedSet(firstToSecond, second.pages.size()),
                             [&](size_t a, size_t b) { return table[a][b]; });
  second.byText = TextAnswers(second.pages, first.anyText, secondToFirst,
                              pairedSet(secondToFirst, first.pages.size()),
                              [&](size_t a, size_t b) { return table[b][a]; });
}

PageMatch EditionPageMatcher::match(EditionSide from, int page) const {
  const Edition& source = from == EditionSide::First ? *first_ : *second_;
  const Edition& target = from == EditionSide::First ? *second_ : *first_;
  if (page < 1 || page > source.pageCount) return {};
  const OutlineAnswer outline = source.outlineMatch(target, page);
  if (outline.says == OutlineSays::Page) return {outline.page, outline.certainty, true};
  const TextAnswer& text = source.byText[static_cast<size_t>(page - 1)];
  if (text.page > 0) return {text.page, std::min(text.similarity, 1.0), false};
  const bool gone = outline.says == OutlineSays::Gone;
  if (text.known) return {0, std::max(1 - text.similarity, gone ? kGoneByOutlineCertainty : 0.0), gone};
  return {0, gone ? kGoneByOutlineCertainty : 0.0, gone};
}

}  // namespace quillmoor
