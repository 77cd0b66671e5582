// The outline tree on the real main window: nested as the file nests it (as
// mutool reads it), the top level unfolded, and the entry of the page shown
// highlighted as pages turn by any means, without taking the keyboard.

#include "app/AppState.h"
#include "app/AtlasSelection.h"
#include "app/MainWindowWiring.h"
#include "app/Startup.h"
#include "tests/common/MainWindowFixture.h"
#include "tests/viewer/PdfTestFiles.h"
#include "widgets/outline/OutlinePageIndex.h"
#include "widgets/ui/UiElements.h"
#include "widgets/ui/UiTreeAdapter.h"
#include "widgets/viewer/DocumentSession.h"
#include "widgets/viewer/PageView.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <QTest>
#include <QTreeView>

#include <functional>
#include <string>
#include <vector>

namespace quillmoor {
namespace {

struct OutlineLine {
  int level = 0;
  std::string title;
  bool operator==(const OutlineLine& other) const { return level == other.level && title == other.title; }
};

std::ostream& operator<<(std::ostream& out, const OutlineLine& line) {
  return out << line.level << " \"" << line.title << '"';
}

// The quoted title at the start of `text`, its backslash escapes undone.
std::string QuotedTitle(const std::string& text) {
  std::string title;
  if (text.empty() || text[0] != '"') return title;
  for (size_t i = 1; i < text.size() && text[i] != '"'; ++i) {
    if (text[i] == '\\' && i + 1 < text.size()) ++i;
    title += text[i];
  }
  return title;
}

// `mutool show FILE outline`: one line per entry, depth first; a mark ('+'
// or '-' for an entry with children, '|' for one without), a tab per level,
// the title in quotes, a tab and the link.
std::vector<OutlineLine> MutoolOutline(const std::string& file) {
  QProcess mutool;
  mutool.start(QStringLiteral("mutool"), {QStringLiteral("show"), QString::fromStdString(file), QStringLiteral("outline")});
  EXPECT_TRUE(mutool.waitForFinished(60'000));
  std::vector<OutlineLine> lines;
  for (const QByteArray& raw : mutool.readAllStandardOutput().split('\n')) {
    const std::string line = raw.toStdString();
    if (line.size() < 2) continue;
    const size_t tabs = line.find_first_not_of('\t', 1);
    if (tabs == std::string::npos) continue;
    lines.push_back({static_cast<int>(tabs - 1), QuotedTitle(line.substr(tabs))});
  }
  return lines;
}

// The tree's items depth first, as the model hands them to the view.
void CollectItems(const UiTreeAdapter& adapter, const QModelIndex& parent, int level, std::vector<OutlineLine>& out) {
  for (int row = 0; row < adapter.rowCount(parent); ++row) {
    const QModelIndex index = adapter.index(row, 0, parent);
    out.push_back({level, adapter.itemText(adapter.itemAt(index), QStringLiteral("title")).toStdString()});
    CollectItems(adapter, index, level + 1, out);
  }
}

class OutlineTree : public testing::Test {
 public:
  AppState& state() { return *started_.state; }

 protected:
  void SetUp() override {
    started_ = test::StartShownMainWindow();
    ASSERT_TRUE(started_.state) << started_.error.toStdString();
  }
  QTreeView* tree() { return state().outlineTree; }
  UiTreeAdapter& adapter() { return *state().outlineAdapter; }
  void open(const std::string& file) { ASSERT_TRUE(state().atlasSelection->openOutsideFile(file, 1)); }
  // The highlight follows the page once the events of the turn are handled.
  QString highlighted() {
    QCoreApplication::processEvents();
    const QModelIndex current = tree()->currentIndex();
    if (!current.isValid() || !tree()->selectionModel()->isSelected(current)) return {};
    return adapter().itemText(adapter().itemAt(current), QStringLiteral("title"));
  }
  QModelIndex itemTitled(const QString& title, const QModelIndex& parent = {}) {
    for (int row = 0; row < adapter().rowCount(parent); ++row) {
      const QModelIndex index = adapter().index(row, 0, parent);
      if (adapter().itemText(adapter().itemAt(index), QStringLiteral("title")) == title) return index;
      if (QModelIndex found = itemTitled(title, index); found.isValid()) return found;
    }
    return {};
  }
  void doubleClick(const QModelIndex& index) {
    tree()->scrollTo(index);
    const QPoint at = tree()->visualRect(index).center();
    QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(tree()->viewport(), Qt::LeftButton, {}, at);
    QCoreApplication::processEvents();
  }

  StartupResult started_;
};

TEST_F(OutlineTree, NestsAsMutoolReadsTheFile) {
  for (const std::string& file : {test::SampleAtlas("16G101-1.pdf"), test::SampleAtlas("atlases/12G614-1.pdf"),
                                  test::PdfFixture("nested-outline.pdf")}) {
    open(file);
    const std::vector<OutlineLine> expected = MutoolOutline(file);
    ASSERT_GT(expected.size(), 5u) << file;
    std::vector<OutlineLine> shown;
    CollectItems(adapter(), {}, 1, shown);
    EXPECT_EQ(shown, expected) << file;
    int deepest = 0;
    for (const OutlineLine& line : expected) deepest = std::max(deepest, line.level);
    EXPECT_GE(deepest, 3) << file;
  }
}

// The top level unfolded, deeper levels folded but for the way to the entry
// of the page shown.
TEST_F(OutlineTree, TheTopLevelIsUnfolded) {
  open(test::PdfFixture("nested-outline.pdf"));
  QCoreApplication::processEvents();
  EXPECT_TRUE(tree()->isExpanded(itemTitled(QStringLiteral("A"))));
  EXPECT_TRUE(tree()->isExpanded(itemTitled(QStringLiteral("B"))));
  EXPECT_FALSE(tree()->isExpanded(itemTitled(QStringLiteral("B.1"))));
  EXPECT_FALSE(tree()->isExpanded(itemTitled(QStringLiteral("B.1.a"))));
  EXPECT_EQ(highlighted(), QStringLiteral("A"));
}

struct Turn {
  const char* how;
  std::function<void(OutlineTree&)> turn;
  int page;
  const char* entry;  // highlighted after it; empty: none
};

// nested-outline.pdf: A 1, A.1 2, A.1.a 2, A.2 5, B 6, B.1 3, B.1.a 7,
// B.1.a.i 7, C nowhere.
TEST_F(OutlineTree, TheEntryOfThePageShownIsHighlighted) {
  open(test::PdfFixture("nested-outline.pdf"));
  QWidget* window = state().mainWindow.get();
  QLineEdit* pageBox = FindElementAs<QLineEdit>(window, element::kPageBox);
  pageBox->setFocus();
  const auto typed = [pageBox](const char* text) {
    return [pageBox, text](OutlineTree&) {
      pageBox->setText(QString::fromLatin1(text));
      QTest::keyClick(pageBox, Qt::Key_Return);
    };
  };
  const auto key = [pageBox](Qt::Key k) { return [pageBox, k](OutlineTree&) { QTest::keyClick(pageBox, k); }; };
  const auto button = [window](int id) {
    return [window, id](OutlineTree&) { QTest::mouseClick(FindElementAs<QAbstractButton>(window, id), Qt::LeftButton); };
  };
  const Turn turns[] = {
      {"next button", button(element::kNextPageButton), 2, "A.1.a"},  // the last of the page's entries
      {"typed page", typed("3"), 3, "B.1"},                            // aimed back at an earlier page
      {"page down", key(Qt::Key_PageDown), 4, "B.1"},                  // no entry: the section it lies in
      {"next button", button(element::kNextPageButton), 5, "A.2"},
      {"end key", key(Qt::Key_End), 8, "B.1.a.i"},                     // four levels down, unfolded into sight
      {"previous button", button(element::kPrevPageButton), 7, "B.1.a.i"},
      {"found on a page", [](OutlineTree& t) { t.state().pageView->showPage(6); }, 6, "B"},
      {"home key", key(Qt::Key_Home), 1, "A"},
  };
  for (const Turn& t : turns) {
    t.turn(*this);
    EXPECT_EQ(state().pageView->shownPage(), t.page) << t.how;
    EXPECT_EQ(highlighted(), QString::fromLatin1(t.entry)) << t.how << " to page " << t.page;
    EXPECT_TRUE(tree()->viewport()->rect().intersects(tree()->visualRect(tree()->currentIndex()))) << t.how;
    EXPECT_NE(QApplication::focusWidget(), tree()) << t.how;
  }
}

// A double-click shows the entry's page; the tree folds or unfolds the entry
// as Qt does, and the highlight goes along with that.
TEST_F(OutlineTree, DoubleClickShowsThePageAndFoldsAsQtDoes) {
  open(test::PdfFixture("nested-outline.pdf"));
  const QModelIndex b1 = itemTitled(QStringLiteral("B.1"));
  ASSERT_FALSE(tree()->isExpanded(b1));
  struct Click {
    bool unfoldedAfter;
    const char* entry;
  };
  const Click clicks[] = {{true, "B.1"}, {false, "B.1"}, {true, "B.1"}};
  for (const Click& c : clicks) {
    doubleClick(b1);
    EXPECT_EQ(state().pageView->shownPage(), 3);
    EXPECT_EQ(tree()->isExpanded(b1), c.unfoldedAfter);
    EXPECT_EQ(highlighted(), QString::fromLatin1(c.entry));
  }
  // An entry sharing its page with its child: shown by the child while it is
  // in sight, by the entry when the reader folds it.
  const QModelIndex a1 = itemTitled(QStringLiteral("A.1"));
  ASSERT_FALSE(tree()->isExpanded(a1));
  doubleClick(a1);
  EXPECT_EQ(state().pageView->shownPage(), 2);
  EXPECT_TRUE(tree()->isExpanded(a1));
  EXPECT_EQ(highlighted(), QStringLiteral("A.1.a"));
  doubleClick(a1);
  EXPECT_FALSE(tree()->isExpanded(a1));
  EXPECT_EQ(highlighted(), QStringLiteral("A.1"));
  // What the reader folded stays folded as pages turn within it.
  state().pageView->showPage(1);
  state().pageView->showPage(2);
  EXPECT_FALSE(tree()->isExpanded(a1));
  EXPECT_EQ(highlighted(), QStringLiteral("A.1"));
}

TEST(OutlinePageIndex, ChoosesTheLastEntryOfThePageElseItsSection) {
  // Entries aimed at pages 3, 3, 0 (nowhere), 6, 2, 99 (past the end) of 8.
  const OutlinePageIndex index({3, 3, 0, 6, 2, 99}, 8);
  const int expected[] = {OutlinePageIndex::kNoEntry, 5, 2, 2, 2, 4, 4, 4};
  for (int page = 1; page <= 8; ++page) EXPECT_EQ(index.entryOf(page), expected[page - 1]) << "page " << page;
  EXPECT_EQ(index.entryOf(0), OutlinePageIndex::kNoEntry);
  EXPECT_EQ(index.entryOf(9), OutlinePageIndex::kNoEntry);
  EXPECT_EQ(OutlinePageIndex({}, 8).entryOf(4), OutlinePageIndex::kNoEntry);
}

}  // namespace
}  // namespace quillmoor
