// The program's background indexing: on its own thread, its progress in the
// status line without overwriting a hint, stopped cleanly at exit.

#include "app/BackgroundIndexing.h"
#include "search/LibraryIndexer.h"
#include "search/LibrarySearch.h"

#include "app/StatusLine.h"
#include "tests/search/SearchTestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWidget>

namespace quillmoor {
namespace {

class BackgroundIndexingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* status = new QLabel(&window_);
    status->setProperty("elementId", kStatusLineId);
    const std::string library = dir_.filePath(QStringLiteral("library")).toStdString();
    std::filesystem::create_directories(library);
    atlases_ = test::CopySampleAtlases(library, {"16G101-1", "22G101-2", "12G614-1", "16G362", "16G101-3"});
    indexDir_ = dir_.filePath(QStringLiteral("index")).toStdString();
  }

  QTemporaryDir dir_;
  QWidget window_;
  std::vector<IndexedAtlas> atlases_;
  std::string indexDir_;
};

TEST_F(BackgroundIndexingTest, IndexesOnItsThreadAndClearsItsProgressWhenDone) {
  BackgroundIndexing indexing(&window_, indexDir_);
  QSignalSpy finished(&indexing, &BackgroundIndexing::finished);
  indexing.start(atlases_);
  ASSERT_TRUE(finished.wait(120000));
  EXPECT_FALSE(indexing.isRunning());
  EXPECT_EQ(StatusText(&window_), "");
  const SearchResult result = SearchLibrary(indexDir_, "楼梯抗震构造");
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(result.hits.size(), 2u);
}

TEST_F(BackgroundIndexingTest, LeavesAHintTheUserWasShown) {
  SetStatusText(&window_, "图集文件：/srv/atlases/16G101-1.pdf");
  BackgroundIndexing indexing(&window_, indexDir_);
  QSignalSpy finished(&indexing, &BackgroundIndexing::finished);
  indexing.start(atlases_);
  ASSERT_TRUE(finished.wait(120000));
  EXPECT_EQ(StatusText(&window_), "图集文件：/srv/atlases/16G101-1.pdf");
}

TEST_F(BackgroundIndexingTest, StopsAtExitAndTheNextRunFinishesTheWork) {
  {
    BackgroundIndexing indexing(&window_, indexDir_);
    indexing.start(atlases_);
  }  // destroyed at once, as at exit: cancels and joins
  const IndexReport report = LibraryIndexer(indexDir_).update(atlases_);
  ASSERT_TRUE(report.ok) << report.error;
  EXPECT_EQ(report.read + report.unchanged, 5);
  EXPECT_EQ(SearchLibrary(indexDir_, "楼梯抗震构造").hits.size(), 2u);
}

}  // namespace
}  // namespace quillmoor
