// The program's background indexing: on its own thread, its progress in the
// status line without overwriting a hint, stopped cleanly at exit.

#include "app/search/BackgroundIndexing.h"
#include "app/search/SearchPanel.h"
#include "search/LibraryIndexer.h"
#include "search/LibrarySearch.h"

#include "app/StatusLine.h"
#include "tests/search/SearchTestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QWidget>

namespace quillmoor {
namespace {

// Each test gets a fresh temporary directory holding a library of five sample atlases and an index
// path that does not exist yet, so the first run builds the index from nothing. The label tagged
// with kStatusLineId serves as window_'s status line, which StatusText and SetStatusText read and
// write.
class BackgroundIndexingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* status = new QLabel(&window_);
    // Without this tag the indexing would find no status line to write its progress to, and the
    // status checks would have nothing to read.
    status->setProperty("elementId", kStatusLineId);
    const std::string library = dir_.filePath(QStringLiteral("library")).toStdString();
    std::filesystem::create_directories(library);
    // The five codes set the totals the progress test expects (5), and 16G101-3 comes last so a
    // test can leave it out by taking the first four.
    atlases_ = test::CopySampleAtlases(library, {"16G101-1", "22G101-2", "12G614-1", "16G362", "16G101-3"});
    indexDir_ = dir_.filePath(QStringLiteral("index")).toStdString();
  }

  // dir_ is declared before window_, so it is destroyed after it. The temporary directory, with
  // the library and index in it, outlives everything built on it.
  QTemporaryDir dir_;
  QWidget window_;
  std::vector<IndexedAtlas> atlases_;
  std::string indexDir_;
};

TEST_F(BackgroundIndexingTest, IndexesOnItsThreadAndClearsItsProgressWhenDone) {
  BackgroundIndexing indexing(&window_, indexDir_);
  QSignalSpy finished(&indexing, &BackgroundIndexing::finished);
  indexing.start(atlases_);
  // finished.wait(120000) waits up to 120 s for the first emission. The status and search checks
  // only mean something once the run has ended.
  ASSERT_TRUE(finished.wait(120000));
  EXPECT_FALSE(indexing.isRunning());
  // An empty status line means the progress text was taken away when the run ended, not left
  // standing.
  EXPECT_EQ(StatusText(&window_), "");
  const SearchResult result = SearchLibrary(indexDir_, "楼梯抗震构造");
  ASSERT_TRUE(result.ok) << result.error;
  // Two hits means both pages holding those words in 22G101-2 were indexed.
  EXPECT_EQ(result.hits.size(), 2u);
}

// The panel hears where the index stands: 0 of all at the start, all at the end.
TEST_F(BackgroundIndexingTest, ReportsProgressFromNoneToAll) {
  BackgroundIndexing indexing(&window_, indexDir_);
  QSignalSpy progressed(&indexing, &BackgroundIndexing::progressed);
  QSignalSpy finished(&indexing, &BackgroundIndexing::finished);
  indexing.start(atlases_);
  ASSERT_TRUE(finished.wait(120000));
  ASSERT_GE(progressed.size(), 2);
  // Each progressed emission carries (done, total). With five atlases the first is (0, 5), before
  // any atlas is read, and the last is (5, 5).
  EXPECT_EQ(progressed.first(), (QList<QVariant>{0, 5}));
  EXPECT_EQ(progressed.last(), (QList<QVariant>{5, 5}));
}

// A newer list that comes while an update runs is taken up right after it:
// one finish, with the added atlas in the index.
TEST_F(BackgroundIndexingTest, ANewerListWhileRunningIsIndexedNext) {
  // first is the first four atlases, which leaves out 16G101-3, the atlas the query further down
  // needs.
  const std::vector<IndexedAtlas> first(atlases_.begin(), atlases_.begin() + 4);
  BackgroundIndexing indexing(&window_, indexDir_);
  QSignalSpy finished(&indexing, &BackgroundIndexing::finished);
  indexing.start(first);
  // start returns at once with the work on another thread. This is what lets update below arrive
  // mid-run.
  ASSERT_TRUE(indexing.isRunning());
  indexing.update(atlases_);
  ASSERT_TRUE(finished.wait(120000));
  EXPECT_FALSE(indexing.isRunning());
  // A single finish shows the newer list was taken up within the same run rather than as a second
  // run with its own finish.
  EXPECT_EQ(finished.size(), 1);
  EXPECT_FALSE(SearchLibrary(indexDir_, "筏形基础").hits.empty());
  // And once it is idle, at once.
  indexing.update(first);
  ASSERT_TRUE(finished.wait(120000));
  EXPECT_TRUE(SearchLibrary(indexDir_, "筏形基础").hits.empty());
}

TEST_F(BackgroundIndexingTest, LeavesAHintTheUserWasShown) {
  // The hint is set before indexing starts and must still read the same after finished, so
  // progress never replaced it.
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
  // A fresh, synchronous indexer works over whatever the cancelled run left. read + unchanged == 5
  // means every atlas was either read now or already stored, so the interrupted index was still
  // usable.
  const IndexReport report = LibraryIndexer(indexDir_).update(atlases_);
  ASSERT_TRUE(report.ok) << report.error;
  EXPECT_EQ(report.read + report.unchanged, 5);
  EXPECT_EQ(SearchLibrary(indexDir_, "楼梯抗震构造").hits.size(), 2u);
}

namespace fs = std::filesystem;

// The index lost while the program runs, after it was built.
void IndexDeleted(const std::string& directory) { fs::remove_all(directory); }
// Fills every file in the index directory with 4096 bytes of one filler byte. The files still
// exist, but their contents are no longer an index.
void IndexOverwrittenWithJunk(const std::string& directory) {
  for (const fs::directory_entry& entry : fs::directory_iterator(directory)) {
    QFile file(QString::fromStdString(entry.path().string()));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, '\x5a'));
  }
}

// name becomes the suffix of each instantiated test's name. fault damages the index directory
// after it was built.
struct LostIndexCase {
  const char* name;
  void (*fault)(const std::string& directory);
};

// Adds the search box and result tree a SearchPanel needs. They are declared after the base
// members, so they are destroyed before window_ and dir_.
class LostIndex : public BackgroundIndexingTest, public ::testing::WithParamInterface<LostIndexCase> {
 protected:
  // Searches the panel for `query` and returns the first line it shows.
  std::string searchFor(SearchPanel& panel, const QString& query) {
    // The spy is made before search is called, so a result shown quickly is not missed.
    QSignalSpy shown(&panel, &SearchPanel::resultsShown);
    panel.search(query);
    EXPECT_TRUE(shown.wait(60000));
    // Returns an empty string when the panel showed no lines at all.
    return results_.topLevelItemCount() ? results_.topLevelItem(0)->text(0).toStdString() : std::string();
  }

  // Each top-level item is an atlas and its children are its pages, so the sum of child counts is
  // the number of pages found.
  int pagesShown() const {
    int pages = 0;
    for (int i = 0; i < results_.topLevelItemCount(); ++i) pages += results_.topLevelItem(i)->childCount();
    return pages;
  }

  QLineEdit box_;
  QTreeWidget results_;
};

TEST_P(LostIndex, ASearchRebuildsItAndFindsThePagesAgain) {
  BackgroundIndexing indexing(&window_, indexDir_);
  // The last argument lets the panel ask indexing to rebuild. Its return value is passed back to
  // the panel.
  SearchPanel panel(&box_, &results_, indexDir_, {}, [&indexing] { return indexing.rebuild(); });
  QSignalSpy finished(&indexing, &BackgroundIndexing::finished);
  indexing.start(atlases_);
  ASSERT_TRUE(finished.wait(120000));
  searchFor(panel, QStringLiteral("楼梯抗震构造"));
  ASSERT_EQ(pagesShown(), 2);

  GetParam().fault(indexDir_);
  // With the index gone or damaged, the search answers with the rebuilding message in place of
  // results.
  EXPECT_EQ(searchFor(panel, QStringLiteral("楼梯抗震构造")), "正在重建全文索引，请稍候再试");
  EXPECT_TRUE(indexing.isRebuilding());
  // The spy from before start now waits for a second emission, the end of the rebuild.
  ASSERT_TRUE(finished.wait(120000));

  EXPECT_FALSE(indexing.isRunning());
  searchFor(panel, QStringLiteral("楼梯抗震构造"));
  EXPECT_EQ(pagesShown(), 2);
}

// The lambda names the instances LostIndex/Deleted and LostIndex/OverwrittenWithJunk.
INSTANTIATE_TEST_SUITE_P(Table, LostIndex,
                         ::testing::Values(LostIndexCase{"Deleted", IndexDeleted},
                                           LostIndexCase{"OverwrittenWithJunk", IndexOverwrittenWithJunk}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quillmoor
