// Which widget the navigation keys belong to: with the focus in a tree or a
// text box other than the page box they act there alone; anywhere else in the
// main window they turn pages.

#include "app/AppState.h"
#include "app/MainWindowWiring.h"
#include "widgets/ui/UiElements.h"
#include "widgets/picture/UiPictureShape.h"
#include "widgets/ui/UiTreeAdapter.h"
#include "tests/common/MainWindowFixture.h"
#include "widgets/viewer/DocumentSession.h"
#include "widgets/viewer/PageView.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTreeView>

#include <string>

namespace quillmoor {
namespace {

// Mid-document, so Up and Down, PageUp and PageDown each have room to turn one page either way, to
// 4 or 6.
constexpr int kStartPage = 5;

enum class Focus { CatalogueTree, OutlineTree, FilterBox, ZoomBox, PageArea, NextButton, Nothing };

struct FocusKeyCase {
  Focus focus;
  Qt::Key key;
  // Used only when the focus does not keep the keys; otherwise the case expects kStartPage
  // whatever this holds.
  int pageAfter;  // the page shown afterwards; kStartPage: not turned
};

// Gives the first half of each generated test name, so every value must stay a plain identifier.
const char* FocusName(Focus focus) {
  switch (focus) {
    case Focus::CatalogueTree: return "CatalogueTree";
    case Focus::OutlineTree: return "OutlineTree";
    case Focus::FilterBox: return "FilterBox";
    case Focus::ZoomBox: return "ZoomBox";
    case Focus::PageArea: return "PageArea";
    case Focus::NextButton: return "NextButton";
    case Focus::Nothing: return "Nothing";
  }
  return "";
}

// Foci where navigation keys act on the widget alone; PageArea, NextButton and Nothing leave the
// key to turn pages.
bool KeepsKeys(Focus focus) {
  return focus == Focus::CatalogueTree || focus == Focus::OutlineTree || focus == Focus::FilterBox ||
         focus == Focus::ZoomBox;
}

class FocusAndKeys : public testing::TestWithParam<FocusKeyCase> {
 protected:
  void SetUp() override {
    started_ = test::StartShownMainWindow();
    ASSERT_TRUE(started_.state) << started_.error.toStdString();
    window_ = started_.state->mainWindow.get();
  }
  QTreeView* tree(Focus focus) {
    return focus == Focus::CatalogueTree ? started_.state->catalogueTree : started_.state->outlineTree;
  }
  // A row in the middle of the tree, current, so that every key can move it.
  void selectMiddleRow(QTreeView* tree) {
    // Unfolding everything lets indexBelow walk every row; the walk goes at most six rows down and
    // stops early in a shorter tree.
    tree->expandAll();
    QModelIndex index = tree->model()->index(0, 0);
    for (int i = 0; i < 6 && tree->indexBelow(index).isValid(); ++i) index = tree->indexBelow(index);
    tree->setCurrentIndex(index);
  }
  QWidget* focusOn(Focus focus) {
    switch (focus) {
      case Focus::CatalogueTree: case Focus::OutlineTree: return tree(focus);
      case Focus::FilterBox: return FindElement(window_, element::kCatalogueFilterBox);
      case Focus::ZoomBox: return FindElement(window_, element::kZoomBox);
      case Focus::PageArea: return FindElement(window_, element::kPagePicture);
      case Focus::NextButton: return FindElement(window_, element::kNextPageButton);
      // Null tells the test to clear the focus and send the key to the window.
      case Focus::Nothing: return nullptr;
    }
    return nullptr;
  }

  StartupResult started_;
  QWidget* window_ = nullptr;
};

TEST_P(FocusAndKeys, TurnPagesOnlyOutsideTreesAndTextBoxes) {
  const FocusKeyCase& c = GetParam();
  DocumentSession& session = *started_.state->session;
  // Session, view and page box all start on the same page, so the page box check afterwards
  // compares against a known start.
  session.setCurrentPage(kStartPage);
  started_.state->pageView->showPage(kStartPage);
  PageView::writePageBox(started_.state->elements.pageBox, kStartPage);
  const bool isTree = c.focus == Focus::CatalogueTree || c.focus == Focus::OutlineTree;
  if (isTree) selectMiddleRow(tree(c.focus));
  const QModelIndex selectedBefore = isTree ? tree(c.focus)->currentIndex() : QModelIndex();
  QWidget* target = focusOn(c.focus);
  if (target) {
    target->setFocus();
    // Fails the case if the focus did not land, since the key would then go to some other widget.
    ASSERT_EQ(QApplication::focusWidget(), target);
  } else if (QApplication::focusWidget()) {
    QApplication::focusWidget()->clearFocus();
  }
  // With nothing focused the key goes to the main window itself.
  QTest::keyClick(target ? target : window_, c.key);
  // For example, End with the filter box focused expects page 5, while End with the page area
  // focused expects 24.
  const int expected = KeepsKeys(c.focus) ? kStartPage : c.pageAfter;
  EXPECT_EQ(session.currentPage(), expected);
  EXPECT_EQ(started_.state->elements.pageBox->text(), QString::number(expected));
  if (isTree) {
    // A moved current row shows the tree itself took the key.
    EXPECT_NE(tree(c.focus)->currentIndex(), selectedBefore) << "the key moved the selection";
  }
}

std::vector<FocusKeyCase> AllCases() {
  // Each key with the page it should reach from kStartPage when it turns pages.
  const std::pair<Qt::Key, int> keys[] = {{Qt::Key_Down, 6},     {Qt::Key_Up, 4},   {Qt::Key_PageDown, 6},
                                          {Qt::Key_PageUp, 4},   {Qt::Key_Home, 1}, {Qt::Key_End, 24},
                                          {Qt::Key_Right, 6},    {Qt::Key_Left, 4}};
  std::vector<FocusKeyCase> cases;
  for (Focus focus : {Focus::CatalogueTree, Focus::OutlineTree, Focus::FilterBox, Focus::ZoomBox, Focus::PageArea,
                      Focus::NextButton, Focus::Nothing})
    for (const auto& [key, page] : keys) {
      // Left and Right collapse and expand in a tree rather than move the row.
      const bool tree = focus == Focus::CatalogueTree || focus == Focus::OutlineTree;
      // Trees get six keys and the other five foci eight each, 52 cases in all.
      if (tree && (key == Qt::Key_Left || key == Qt::Key_Right)) continue;
      cases.push_back({focus, key, page});
    }
  return cases;
}

std::string CaseName(const testing::TestParamInfo<FocusKeyCase>& info) {
  // Spaces are removed from the key's text because gtest parameter names allow only letters,
  // digits and underscores.
  return std::string(FocusName(info.param.focus)) + "_" +
         QKeySequence(info.param.key).toString().replace(QLatin1Char(' '), QString()).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Table, FocusAndKeys, testing::ValuesIn(AllCases()), CaseName);

}  // namespace
}  // namespace quillmoor
