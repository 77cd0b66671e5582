// The search panel while the index is still being built: it says how far
// the index has come, shows what is indexed so far, searches again as more
// comes in, and says "没有找到" only of a complete index.

#include "app/search/SearchPanel.h"
#include "search/LibraryIndexer.h"
#include "user/BookmarkMentions.h"
#include "tests/search/SearchTestFiles.h"
#include "tests/viewer/PdfTestFiles.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QWidget>

#include <filesystem>

namespace quillmoor {
namespace {

constexpr int kWaitMs = 120'000;

class SearchPanelWhileIndexing : public testing::Test {
 protected:
  void SetUp() override {
    const std::string library = dir_.filePath(QStringLiteral("library")).toStdString();
    std::filesystem::create_directories(library);
    stairs_ = test::CopySampleAtlases(library, {"22G101-2"}).front();
    // The same book under a second id: the words it holds are found twice.
    stairsCopy_ = IndexedAtlas{"9001", "22G101-2A", "copy", stairs_.path};
    panel_.setStatusWidgets(progressLine_, progressBar_, summary_);
    window_.show();
  }

  void index(const std::vector<IndexedAtlas>& atlases) {
    ASSERT_TRUE(LibraryIndexer(indexDir_).update(atlases).ok);
  }
  // The results of the next search the panel makes, by itself or asked.
  bool resultsShown() {
    QSignalSpy shown(&panel_, &SearchPanel::resultsShown);
    return shown.wait(kWaitMs);
  }

  QTemporaryDir dir_;
  IndexedAtlas stairs_;
  IndexedAtlas stairsCopy_;
  std::string indexDir_ = dir_.filePath(QStringLiteral("index")).toStdString();
  QWidget window_;
  QLineEdit* box_ = new QLineEdit(&window_);
  QTreeWidget* results_ = new QTreeWidget(&window_);
  QLabel* progressLine_ = new QLabel(&window_);
  QProgressBar* progressBar_ = new QProgressBar(&window_);
  QLabel* summary_ = new QLabel(&window_);
  SearchPanel panel_{box_, results_, indexDir_, {}};
};

TEST_F(SearchPanelWhileIndexing, ShowsWhatIsIndexedThenRefreshesToTheWhole) {
  index({stairs_});
  panel_.indexProgressed(1, 2);
  EXPECT_TRUE(progressLine_->isVisible());
  EXPECT_EQ(progressLine_->text(), QStringLiteral("正在建立全文索引（已完成 1 / 2 本图集）"));
  EXPECT_EQ(progressBar_->value(), 1);
  EXPECT_EQ(progressBar_->maximum(), 2);

  panel_.search(QStringLiteral("楼梯抗震构造"));
  ASSERT_TRUE(resultsShown());
  EXPECT_EQ(results_->topLevelItemCount(), 1);
  EXPECT_EQ(summary_->text(), QStringLiteral("找到 2 页，在 1 本图集中（索引尚未完成）"));

  // The second atlas comes in: the same query is searched again by itself.
  index({stairs_, stairsCopy_});
  panel_.indexProgressed(2, 2);
  ASSERT_TRUE(resultsShown());
  EXPECT_EQ(results_->topLevelItemCount(), 2);

  panel_.indexFinished();
  ASSERT_TRUE(resultsShown());
  EXPECT_FALSE(progressLine_->isVisible());
  EXPECT_FALSE(progressBar_->isVisible());
  EXPECT_EQ(summary_->text(), QStringLiteral("找到 4 页，在 2 本图集中"));
}

TEST_F(SearchPanelWhileIndexing, NothingFoundIsSaidOnlyOfACompleteIndex) {
  index({stairs_});
  panel_.indexProgressed(1, 2);
  panel_.search(QStringLiteral("筏形基础"));
  ASSERT_TRUE(resultsShown());
  EXPECT_EQ(results_->topLevelItemCount(), 0);
  EXPECT_EQ(summary_->text(), QStringLiteral("已建立索引的图集中暂未找到"));
  panel_.indexFinished();
  ASSERT_TRUE(resultsShown());
  EXPECT_EQ(summary_->text(), QStringLiteral("没有找到"));
}

// A scanned atlas never matches; the panel lists it once, so the user knows why.
TEST_F(SearchPanelWhileIndexing, ListsAScannedAtlasOnceAsWithoutText) {
  const IndexedAtlas scan{"9002", "99G000-9", "扫描图集", test::PdfFixture("scanned.pdf")};
  index({stairs_, scan});
  panel_.search(QStringLiteral("楼梯抗震构造"));
  ASSERT_TRUE(resultsShown());
  ASSERT_EQ(results_->topLevelItemCount(), 2);
  EXPECT_EQ(results_->topLevelItem(1)->text(0), QStringLiteral("99G000-9 扫描图集（无文字层）"));
  EXPECT_EQ(results_->topLevelItem(1)->childCount(), 0);
}

// The user's bookmarks whose name or note holds the words come above the
// pages, and open as bookmarks.
TEST_F(SearchPanelWhileIndexing, ListsBookmarksMentioningTheWordsAboveThePages) {
  Bookmark stairNote;
  stairNote.id = 7;
  stairNote.atlas.code = "22G101-2";
  stairNote.place.page = 5;
  stairNote.name = "梯板配筋";
  stairNote.note = "楼梯抗震构造见第5页，复核ＴＯＤＯ";
  Bookmark other = stairNote;
  other.id = 8;
  other.name = "基础";
  other.note = "筏形基础";
  const std::vector<Bookmark> bookmarks{stairNote, other};
  std::vector<std::int64_t> opened;
  panel_.setBookmarkSource([&](const QString& query) { return BookmarksMentioning(bookmarks, query); },
                           [&](const Bookmark& bookmark) { opened.push_back(bookmark.id); });
  index({stairs_});
  panel_.search(QStringLiteral("楼梯抗震构造"));
  ASSERT_TRUE(resultsShown());
  ASSERT_EQ(results_->topLevelItemCount(), 2);
  QTreeWidgetItem* group = results_->topLevelItem(0);
  EXPECT_EQ(group->text(0), QStringLiteral("收藏（1 个）"));
  ASSERT_EQ(group->childCount(), 1);
  EXPECT_TRUE(group->child(0)->text(0).startsWith(QStringLiteral("梯板配筋　22G101-2 第 5 页")));
  emit results_->itemActivated(group->child(0), 0);
  EXPECT_EQ(opened, std::vector<std::int64_t>{7});

  // Words only a note holds, folded: found without a page of the index.
  panel_.search(QStringLiteral("todo 复核"));
  ASSERT_TRUE(resultsShown());
  ASSERT_EQ(results_->topLevelItemCount(), 1);
  EXPECT_EQ(summary_->text(), QStringLiteral("找到 1 个收藏"));
}

}  // namespace
}  // namespace quillmoor
