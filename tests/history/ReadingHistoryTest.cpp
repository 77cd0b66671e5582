// The jump history on its own: walks of jumps, back and forward written as
// places "A5" (atlas A, page 5; a lower-case atlas is a file outside the
// catalogue), checked against the places it then holds.

#include "user/ReadingHistory.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace quillmoor {
namespace {

HistoryEntry Place(const std::string& text) {
  HistoryEntry entry;
  const std::string atlas = text.substr(0, 1);
  if (std::islower(static_cast<unsigned char>(atlas[0]))) entry.atlas.path = "/atlases/" + atlas + ".pdf";
  else entry.atlas = {atlas, "/catalogue/" + atlas + ".pdf"};
  entry.place.page = std::stoi(text.substr(1));
  return entry;
}

std::string Text(const HistoryEntry& entry) {
  const std::string atlas = entry.atlas.isOutside() ? entry.atlas.path.substr(9, 1) : entry.atlas.atlasId;
  return atlas + std::to_string(entry.place.page);
}

// The places held, the current one in brackets: "A1 [A5] B2".
std::string Held(const ReadingHistory& history) {
  std::string text;
  for (std::size_t i = 0; i < history.entries().size(); ++i) {
    const std::string place = Text(history.entries()[i]);
    if (!text.empty()) text += ' ';
    text += i == history.currentIndex() ? "[" + place + "]" : place;
  }
  return text;
}

// "jump A1 A5": from A1 to A5; "back A6" / "forward A6": leaving A6, which
// must move; "back- A6": there is nowhere to go.
void Apply(ReadingHistory& history, const std::string& step) {
  std::istringstream words(step);
  std::string verb, first, second;
  words >> verb >> first >> second;
  if (verb == "jump") return history.jump(Place(first), Place(second));
  const bool moves = verb.back() != '-';
  const HistoryEntry* target = verb.starts_with("back") ? history.backTarget() : history.forwardTarget();
  EXPECT_EQ(target != nullptr, moves) << step;
  const bool moved = verb.starts_with("back") ? history.goBack(Place(first)) : history.goForward(Place(first));
  EXPECT_EQ(moved, moves) << step;
}

struct Walk {
  const char* name;
  std::vector<std::string> steps;
  std::string held;
  bool canGoBack;
  bool canGoForward;
};

const Walk kWalks[] = {
    {"NothingYet", {}, "", false, false},
    {"AJumpHoldsBothPlaces", {"jump A1 A5"}, "A1 [A5]", true, false},
    {"JumpsFollowOneAnother", {"jump A1 A5", "jump A5 B2", "jump B2 B9"}, "A1 A5 B2 [B9]", true, false},
    {"TurnedPagesUpdateThePlaceLeft", {"jump A1 A5", "jump A7 B2"}, "A1 A7 [B2]", true, false},
    {"BackRecordsThePlaceLeft", {"jump A1 A5", "back A6"}, "[A1] A6", false, true},
    {"ForwardRecordsThePlaceLeft", {"jump A1 A5", "back A6", "forward A2"}, "A2 [A6]", true, false},
    {"BackBackForward",
     {"jump A1 A5", "jump A5 B3", "jump B3 C1", "back C1", "back B4", "forward A5"},
     "A1 A5 [B4] C1",
     true,
     true},
    {"AJumpAfterBackDropsThePlacesAhead",
     {"jump A1 A5", "jump A5 B3", "back B3", "back A5", "jump A1 C7"},
     "A1 [C7]",
     true,
     false},
    {"NowhereBackAtTheStart", {"jump A1 A5", "back A5", "back- A1"}, "[A1] A5", false, true},
    {"NowhereForwardAtTheEnd", {"jump A1 A5", "forward- A5"}, "A1 [A5]", true, false},
    {"TheSamePageIsNoJump", {"jump A3 A3"}, "[A3]", false, false},
    {"TheSamePageAfterBackKeepsThePlacesAhead", {"jump A1 A5", "back A5", "jump A1 A1"}, "[A1] A5", false, true},
    {"TheSamePageOfAnotherAtlasIsAJump", {"jump A3 B3"}, "A3 [B3]", true, false},
    {"OutsideFilesAreKnownByPath", {"jump a1 b1", "jump b1 b1"}, "a1 [b1]", true, false},
    {"AnOutsideFileIsNotTheCatalogueAtlas", {"jump A1 a1"}, "A1 [a1]", true, false},
};

void PrintTo(const Walk& walk, std::ostream* out) { *out << walk.name; }

class HistoryWalk : public testing::TestWithParam<Walk> {};

TEST_P(HistoryWalk, HoldsThePlacesOfItsJumps) {
  ReadingHistory history;
  for (const std::string& step : GetParam().steps) Apply(history, step);
  EXPECT_EQ(Held(history), GetParam().held);
  EXPECT_EQ(history.canGoBack(), GetParam().canGoBack);
  EXPECT_EQ(history.canGoForward(), GetParam().canGoForward);
}

INSTANTIATE_TEST_SUITE_P(Walks, HistoryWalk, testing::ValuesIn(kWalks),
                         [](const auto& info) { return std::string(info.param.name); });

// The whole place is kept, zoom and scroll position with the page.
TEST(ReadingHistory, KeepsThePlaceAsLeft) {
  ReadingHistory history;
  HistoryEntry left = Place("A4");
  left.place = {4, PlaceZoom::Factor, 2.5, 0.25, 0.625};
  history.jump(left, Place("B1"));
  HistoryEntry leaving = Place("B3");
  leaving.place = {3, PlaceZoom::FitWidth, 1.0, 0.0, 0.5};
  ASSERT_TRUE(history.goBack(leaving));
  ASSERT_NE(history.forwardTarget(), nullptr);
  EXPECT_EQ(history.entries()[0], left);
  EXPECT_EQ(*history.forwardTarget(), leaving);
}

// A hundred jumps are kept: the places before them are forgotten, and back
// goes a hundred times.
TEST(ReadingHistory, KeepsTheLastHundredJumps) {
  ReadingHistory history;
  constexpr int kJumps = 150;
  for (int page = 1; page <= kJumps; ++page)
    history.jump(Place("A" + std::to_string(page)), Place("A" + std::to_string(page + 1)));
  EXPECT_EQ(history.entries().size(), kHistoryJumpLimit + 1);
  EXPECT_EQ(Text(history.entries().back()), "A151");
  EXPECT_EQ(history.currentIndex(), kHistoryJumpLimit);
  int backs = 0;
  while (history.goBack(history.entries()[history.currentIndex()])) ++backs;
  EXPECT_EQ(backs, static_cast<int>(kHistoryJumpLimit));
  EXPECT_EQ(Text(history.entries()[history.currentIndex()]), "A51");
}

}  // namespace
}  // namespace quillmoor
