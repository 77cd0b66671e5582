// The library index: built from the sample catalogue, kept up to date with
// changed, removed and added atlases, rebuilt when damaged, never written
// into the data directory.

#include <xapian.h>

#include "search/LibraryAtlases.h"
#include "search/LibraryIndexer.h"
#include "search/LibrarySearch.h"

#include "document/PdfPageText.h"
#include "tests/search/SearchTestFiles.h"
#include "tests/viewer/PdfTestFiles.h"
#include "text/PageTextNormaliser.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <sys/resource.h>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>

namespace quillmoor {
namespace {

namespace fs = std::filesystem;

// Hits become "code:page" strings in a set, so order and duplicates do not count; for example,
// atlas 22G101-2, page 5 gives "22G101-2:5". A failed search is recorded as a test failure and
// yields an empty set.
std::set<std::string> PagesFound(const std::string& indexDir, const std::string& query) {
  const SearchResult result = SearchLibrary(indexDir, query);
  EXPECT_TRUE(result.ok) << result.error;
  std::set<std::string> pages;
  for (const SearchHit& hit : result.hits) pages.insert(hit.atlasCode + ":" + std::to_string(hit.page));
  return pages;
}

// Creates the directory and any parents under the temporary directory, then returns its path.
std::string Scratch(const QTemporaryDir& dir, const char* name) {
  const std::string path = dir.filePath(QString::fromUtf8(name)).toStdString();
  fs::create_directories(path);
  return path;
}

// --- the sample catalogue ---------------------------------------------------

class SampleLibraryIndex : public ::testing::Test {
 protected:
  // Builds the index once for the whole suite. The data directory is snapshot before the update,
  // so WritesNothingIntoTheDataDirectory has a state to compare against.
  static void SetUpTestSuite() {
    // Allocated on the heap because it is a static member; deleting it in TearDownTestSuite
    // removes the directory and the index inside it.
    indexParent_ = new QTemporaryDir;
    std::string error;
    const auto atlases = ListLibraryAtlases(test::programDir().toStdString(), error);
    ASSERT_TRUE(atlases) << error;
    dataBefore_ = test::DirectorySnapshot(test::programDir().toStdString());
    report_ = LibraryIndexer(IndexDir()).update(*atlases);
  }
  static void TearDownTestSuite() { delete indexParent_; }
  // Nothing creates this directory here; the first update makes it.
  static std::string IndexDir() { return indexParent_->filePath(QStringLiteral("index")).toStdString(); }

  static QTemporaryDir* indexParent_;
  static IndexReport report_;
  static std::map<std::string, std::string> dataBefore_;
};
QTemporaryDir* SampleLibraryIndex::indexParent_ = nullptr;
IndexReport SampleLibraryIndex::report_;
std::map<std::string, std::string> SampleLibraryIndex::dataBefore_;

TEST_F(SampleLibraryIndex, ReadsEveryAtlasWhoseFileIsPresent) {
  ASSERT_TRUE(report_.ok) << report_.error;
  // 10 atlases read plus 6 without a file account for the catalogue; the 120 pages are those of
  // the 10 that were read.
  EXPECT_EQ(report_.read, 10);
  EXPECT_EQ(report_.failed, 0);
  EXPECT_EQ(report_.noText, 0);
  EXPECT_EQ(report_.missing, 6);  // catalogue atlases the path sheet gives no file for
  EXPECT_EQ(report_.pages, 120);
}

struct LibraryQueryCase {
  const char* query;
  std::set<std::string> pages;
};

TEST_F(SampleLibraryIndex, FindsTheExpectedAtlasesAndPages) {
  // A query of several words finds only pages that hold every word; for example, "钢筋锚固长度乘以 楼梯抗震构造"
  // keeps page 6 alone, the one page shared by both words' pages.
  const LibraryQueryCase cases[] = {
      {"楼梯抗震构造", {"22G101-2:5", "22G101-2:6"}},
      {"填充墙拉结筋构造", {"12G614-1:3", "12G614-1:4"}},
      {"吊环 ＨＲＢ４００", {"16G362:6", "16G362:7"}},
      {"16G362 锚板", {"16G362:3", "16G362:4", "16G362:5"}},
      {"钢筋锚固长度乘以 楼梯抗震构造", {"22G101-2:6"}},
      {"箍筋加密区 框架梁钢筋构造", {"16G101-1:20", "22G101-1:21"}},  // one detail, two editions
      {"箍筋 加密区 16G101-2", {"16G101-2:5"}},
      {"预应力", {}},
      // Letters split from the digits beside them, and words' beginnings.
      {"吊环 hr", {"16G362:6", "16G362:7"}},
      {"锚板 KL", {"16G362:3", "16G362:4", "16G362:5", "22G101-1:17"}},
      {"KL1", {"16G101-1:9", "16G101-1:18", "16G101-3:9", "18G901-1:9", "22G101-1:9", "22G101-1:19", "22G101-3:9"}},
  };
  for (const LibraryQueryCase& c : cases) {
    SCOPED_TRACE(c.query);
    EXPECT_EQ(PagesFound(IndexDir(), c.query), c.pages);
  }
}

// "la" stands alone on page 6 ("长度la按"), and only begins "0.4labE" on page 7.
TEST_F(SampleLibraryIndex, ListsExactMatchesBeforeBeginnings) {
  // Both pages hold "吊环"; page 6 holds "la" as a word of its own, and page 7 holds it only as the
  // start of a longer word, so page 6 has to come first.
  const SearchResult result = SearchLibrary(IndexDir(), "吊环 la");
  ASSERT_TRUE(result.ok) << result.error;
  ASSERT_EQ(result.hits.size(), 2u);
  EXPECT_EQ(result.hits[0].page, 6);
  EXPECT_EQ(result.hits[1].page, 7);
}

TEST_F(SampleLibraryIndex, ACancelledSearchStopsWithNothingFound) {
  // The flag is already set when the search starts, so the search reports cancelled, not ok, with
  // no hits.
  const std::atomic<bool> cancelled{true};
  const SearchResult result = SearchLibrary(IndexDir(), "楼梯", 0, {}, &cancelled);
  EXPECT_TRUE(result.cancelled);
  EXPECT_FALSE(result.ok);
  EXPECT_TRUE(result.hits.empty());
}

TEST_F(SampleLibraryIndex, FindsPagesByOutlineTitlesNotOnThePage) {
  PdfPageText reader;
  ASSERT_TRUE(reader.open(test::SampleAtlas("atlases/22G101-2.pdf")));
  // The title is shown to be absent from page 3's normalised text, so a hit on page 3 can only
  // come from the outline.
  ASSERT_EQ(NormalisePageText(reader.pageText(3).value_or("")).find("第二部分"), std::string::npos);
  EXPECT_TRUE(PagesFound(IndexDir(), "第二部分").count("22G101-2:3"));
}

TEST_F(SampleLibraryIndex, FindsWordsALineBreakSplits) {
  PdfPageText reader;
  ASSERT_TRUE(reader.open(test::SampleAtlas("atlases/22G101-2.pdf")));
  const std::string raw = reader.pageText(6).value_or("");
  // The raw text lacks the whole phrase but holds its first part, which shows a line break splits
  // it on that page.
  ASSERT_EQ(raw.find("钢筋锚固长度乘以"), std::string::npos) << raw;
  ASSERT_NE(raw.find("钢筋锚"), std::string::npos) << raw;
  EXPECT_TRUE(PagesFound(IndexDir(), "钢筋锚固长度乘以").count("22G101-2:6"));
}

TEST_F(SampleLibraryIndex, LimitKeepsTheBestHitsAndSnippetsShowTheMatch) {
  const SearchResult all = SearchLibrary(IndexDir(), "锚固");
  // With a limit of 3, the hits must be the same as the first three of the unlimited search, so
  // the limit keeps the best-ranked pages. The markers "[" and "]" let the check find the matched
  // word in each one-line snippet.
  const SearchResult three = SearchLibrary(IndexDir(), "锚固", 3, {"[", "]"});
  ASSERT_TRUE(all.ok && three.ok);
  ASSERT_GT(all.hits.size(), 3u);
  ASSERT_EQ(three.hits.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(three.hits[i].atlasCode, all.hits[i].atlasCode);
    EXPECT_EQ(three.hits[i].page, all.hits[i].page);
    EXPECT_NE(three.hits[i].snippet.find("[锚固]"), std::string::npos) << three.hits[i].snippet;
    EXPECT_EQ(three.hits[i].snippet.find('\n'), std::string::npos);
  }
}

TEST_F(SampleLibraryIndex, WritesNothingIntoTheDataDirectory) {
  EXPECT_EQ(test::DirectorySnapshot(test::programDir().toStdString()), dataBefore_);
}

// --- a scratch library that changes ----------------------------------------

class ChangingLibrary : public ::testing::Test {
 protected:
  // Each test gets a fresh directory holding three copied atlases, already indexed once; first_
  // keeps that first report.
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    library_ = Scratch(dir_, "library");
    indexDir_ = dir_.filePath(QStringLiteral("index")).toStdString();
    atlases_ = test::CopySampleAtlases(library_, {"22G101-2", "12G614-1", "16G362"});
    first_ = LibraryIndexer(indexDir_).update(atlases_);
    ASSERT_TRUE(first_.ok) << first_.error;
    ASSERT_EQ(first_.read, 3);
  }

  // A new LibraryIndexer for each update, so only what is on disk carries from one update to the
  // next.
  IndexReport Update() { return LibraryIndexer(indexDir_).update(atlases_); }
  std::set<std::string> Found(const char* query) { return PagesFound(indexDir_, query); }

  QTemporaryDir dir_;
  std::string library_;
  std::string indexDir_;
  std::vector<IndexedAtlas> atlases_;
  IndexReport first_;
};

TEST_F(ChangingLibrary, UnchangedFilesAreNotReadAgain) {
  // Garbage of the same size and time: reading it would lose its pages.
  const std::string& path = atlases_[0].path;
  const auto size = fs::file_size(path);
  const auto time = fs::last_write_time(path);
  // Same size, and the old time is put back next, so only the contents differ; an update that
  // judges by size and time reads 0 files and keeps the old pages.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << std::string(size, 'x');
  fs::last_write_time(path, time);

  const IndexReport report = Update();
  ASSERT_TRUE(report.ok) << report.error;
  EXPECT_EQ(report.read, 0);
  EXPECT_EQ(report.unchanged, 3);
  EXPECT_EQ(report.pages, 0);
  EXPECT_EQ(Found("楼梯抗震构造"), (std::set<std::string>{"22G101-2:5", "22G101-2:6"}));
}

TEST_F(ChangingLibrary, AChangedFileIsReadAgainAndItsOldPagesGo) {
  // Another atlas is written under 22G101-2's path, so its pages are reported under the catalogue
  // code 22G101-2, as in "22G101-2:11".
  fs::copy_file(test::SampleAtlas("atlases/16G101-3.pdf"), atlases_[0].path, fs::copy_options::overwrite_existing);
  const IndexReport report = Update();
  ASSERT_TRUE(report.ok) << report.error;
  EXPECT_EQ(report.read, 1);
  EXPECT_EQ(report.unchanged, 2);
  EXPECT_TRUE(Found("楼梯抗震构造").empty());
  EXPECT_EQ(Found("桩基承台构造"), (std::set<std::string>{"22G101-2:11", "22G101-2:12"}));
}

TEST_F(ChangingLibrary, RemovedAtlasesAndMissingFilesLeaveTheIndex) {
  fs::remove(atlases_[0].path);  // file gone, atlas still in the catalogue
  atlases_.erase(atlases_.begin() + 1);  // atlas gone from the catalogue
  // Both the atlas whose file is gone and the one dropped from the catalogue leave the index:
  // missing 1 and removed 2, with 16G362 the one unchanged.
  const IndexReport report = Update();
  ASSERT_TRUE(report.ok) << report.error;
  EXPECT_EQ(report.missing, 1);
  EXPECT_EQ(report.removed, 2);
  EXPECT_EQ(report.unchanged, 1);
  EXPECT_TRUE(Found("楼梯抗震构造").empty());
  EXPECT_TRUE(Found("填充墙拉结筋构造").empty());
  EXPECT_FALSE(Found("锚板").empty());
}

TEST_F(ChangingLibrary, AnAddedAtlasIsRead) {
  const std::vector<IndexedAtlas> added = test::CopySampleAtlases(library_, {"16G101-2"});
  atlases_.push_back(added.front());
  const IndexReport report = Update();
  ASSERT_TRUE(report.ok) << report.error;
  EXPECT_EQ(report.read, 1);
  EXPECT_EQ(report.unchanged, 3);
  EXPECT_EQ(Found("楼梯平台板构造"), (std::set<std::string>{"16G101-2:7", "16G101-2:8"}));
}

TEST_F(ChangingLibrary, AnUnreadableFileIsRecordedAndNotTriedUntilItChanges) {
  const std::string broken = library_ + "/broken.pdf";
  std::ofstream(broken) << "%PDF-1.7 this is not a PDF";
  atlases_.push_back({"99", "BROKEN", "broken", broken});
  atlases_.push_back({"98", "LOCKED", "locked", test::PdfFixture("encrypted.pdf")});
  // Neither file opens, so both count as failed; the second update treats the recorded failures as
  // unchanged, giving 3 atlases plus 2 failures = 5.
  IndexReport report = Update();
  ASSERT_TRUE(report.ok) << report.error;
  EXPECT_EQ(report.failed, 2);
  report = Update();
  EXPECT_EQ(report.failed, 0);
  EXPECT_EQ(report.unchanged, 5);
}

TEST_F(ChangingLibrary, CancellingLeavesAnIndexThatFinishesNextTime) {
  // The list now holds five atlases. The progress callback raises the cancel flag once 4 are done,
  // so the update stops after the fourth; those four stay, and the next update reads only the
  // fifth.
  atlases_ = test::CopySampleAtlases(library_, {"22G101-2", "12G614-1", "16G362", "16G101-2", "16G101-3"});
  std::atomic<bool> cancel{false};
  const IndexReport stopped = LibraryIndexer(indexDir_).update(
      atlases_, [&](int done, int) { cancel = done == 4; }, &cancel);
  ASSERT_TRUE(stopped.ok) << stopped.error;
  EXPECT_TRUE(stopped.cancelled);
  EXPECT_EQ(stopped.read, 4);
  const IndexReport finished = Update();
  EXPECT_EQ(finished.read, 1);
  EXPECT_EQ(finished.unchanged, 4);
  EXPECT_EQ(Found("楼梯平台板构造").size(), 2u);
}

// A full disk, as the file size limit makes one: the update fails, says so,
// and the index keeps what it held; the next update, with room, goes on.
TEST_F(ChangingLibrary, AFailedWriteKeepsTheIndex) {
  const std::vector<IndexedAtlas> added = test::CopySampleAtlases(library_, {"16G101-2", "16G101-3"});
  atlases_.insert(atlases_.end(), added.begin(), added.end());
  rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  rlimit full = before;
  // A file size limit of 4096 bytes makes the index's writes fail, as a full disk would.
  full.rlim_cur = 4096;
  const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails rather than kills
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
  const IndexReport failed = Update();
  // The limit and the signal handler are put back straight after the update, before any assertion,
  // so later writes and searches run without the limit.
  setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, oldSignal);

  EXPECT_FALSE(failed.ok);
  EXPECT_FALSE(failed.rebuilt);
  EXPECT_NE(failed.error.find("keeps what it held"), std::string::npos) << failed.error;
  // The failed update leaves the three original atlases still searchable.
  EXPECT_EQ(Found("楼梯抗震构造"), (std::set<std::string>{"22G101-2:5", "22G101-2:6"}));
  const IndexReport next = Update();
  ASSERT_TRUE(next.ok) << next.error;
  EXPECT_FALSE(next.rebuilt);
  EXPECT_EQ(next.unchanged, 3);
  EXPECT_EQ(Found("楼梯平台板构造"), (std::set<std::string>{"16G101-2:7", "16G101-2:8"}));
}

// --- damaged and foreign index directories ---------------------------------

struct DamageCase {
  const char* what;
  void (*damage)(const std::string& indexDir);
};

// The file is truncated first, so it holds only the given bytes.
void Overwrite(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The cases run one after another on the same index directory, so each damages the index that the
// previous case rebuilt.
TEST_F(ChangingLibrary, ADamagedOrForeignIndexIsRebuilt) {
  const DamageCase cases[] = {
      {"garbage version file", [](const std::string& d) { Overwrite(d + "/iamglass", "not a database"); }},
      {"truncated tables",
       [](const std::string& d) {
         // Only tables that exist are cut to 100 bytes.
         for (const char* table : {"/postlist.glass", "/termlist.glass", "/docdata.glass"})
           if (fs::exists(d + table)) fs::resize_file(d + table, 100);
       }},
      {"a database of someone else's",
       [](const std::string& d) {
         fs::remove_all(d);
         // A valid Xapian database that holds someone else's term; the indexer still has to
         // rebuild it and read all three atlases.
         Xapian::WritableDatabase foreign(d, Xapian::DB_CREATE);
         Xapian::Document document;
         document.add_term("foreign");
         foreign.add_document(document);
         foreign.commit();
       }},
  };
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.what);
    c.damage(indexDir_);
    const IndexReport report = Update();
    ASSERT_TRUE(report.ok) << report.error;
    EXPECT_TRUE(report.rebuilt);
    EXPECT_EQ(report.read, 3);
    EXPECT_EQ(Found("楼梯抗震构造"), (std::set<std::string>{"22G101-2:5", "22G101-2:6"}));
  }
}

// What an older version of the program wrote: its pages split otherwise.
TEST_F(ChangingLibrary, AnIndexOfAnOlderFormatIsRebuiltOnce) {
  {
    // DB_OPEN opens the existing index and marks it with format "3"; searching then fails until an
    // update rebuilds it, and a second update must not rebuild it again.
    Xapian::WritableDatabase older(indexDir_, Xapian::DB_OPEN);
    older.set_metadata("quillmoor.index-format", "3");
    older.commit();
  }
  EXPECT_FALSE(SearchLibrary(indexDir_, "楼梯抗震构造").ok);
  const IndexReport rebuilt = Update();
  ASSERT_TRUE(rebuilt.ok) << rebuilt.error;
  EXPECT_TRUE(rebuilt.rebuilt);
  EXPECT_EQ(rebuilt.read, 3);
  EXPECT_EQ(Found("楼梯抗震构造"), (std::set<std::string>{"22G101-2:5", "22G101-2:6"}));
  const IndexReport again = Update();
  ASSERT_TRUE(again.ok) << again.error;
  EXPECT_FALSE(again.rebuilt);
  EXPECT_EQ(again.unchanged, 3);
}

TEST_F(ChangingLibrary, AFolderOfOtherFilesIsNeverUsedOrEmptied) {
  const std::string folder = Scratch(dir_, "documents");
  // A file named like Xapian's version file sits beside someone's document: the indexer refuses
  // the folder, names the other file in its error, and leaves both files in place.
  Overwrite(folder + "/iamglass", "not a database");
  Overwrite(folder + "/thesis.doc", "years of work");
  const IndexReport report = LibraryIndexer(folder).update(atlases_);
  EXPECT_FALSE(report.ok);
  EXPECT_NE(report.error.find("thesis.doc"), std::string::npos) << report.error;
  EXPECT_TRUE(fs::exists(folder + "/thesis.doc"));
  EXPECT_EQ(test::DirectorySnapshot(folder).size(), 2u);
}

// --- compaction after a large update ------------------------------------------

struct CompactionCase {
  const char* what;
  const char* indexName;      // as the caller spells the index directory
  const char* leftBeside;     // a file already in "index.compacting", or empty
  bool besideStays;           // whether that folder is still there afterwards
};

TEST(IndexCompaction, ALargeUpdateLeavesOneWholeIndexInPlace) {
  const CompactionCase cases[] = {
      {"nothing beside", "index", "", false},
      {"directory named with a slash", "index/", "", false},
      {"an earlier rewrite cut short", "index", "postlist.glass", false},
      {"somebody's own folder of that name", "index", "notes.txt", true},
  };
  for (const CompactionCase& c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir dir;
    const std::string library = Scratch(dir, "library");
    const std::vector<IndexedAtlas> atlases = test::CopySampleAtlases(library, {"22G101-2", "16G362"});
    // beside is always the sibling "index.compacting", so the "index/" case checks that a trailing
    // slash leads the indexer to the same sibling.
    const std::string index = dir.filePath(QString::fromUtf8(c.indexName)).toStdString();
    const fs::path beside = dir.filePath(QStringLiteral("index.compacting")).toStdString();
    // An empty leftBeside means no folder is made beside the index.
    if (*c.leftBeside) {
      fs::create_directories(beside);
      std::ofstream(beside / c.leftBeside) << "left over";
    }

    const IndexReport written = LibraryIndexer(index).update(atlases);
    ASSERT_TRUE(written.ok) << written.error;
    // An interrupted rewrite is cleared away, while a folder holding a file of someone else's
    // (notes.txt) is left alone.
    EXPECT_EQ(fs::exists(beside), c.besideStays);
    if (c.besideStays) {
      EXPECT_TRUE(fs::exists(beside / c.leftBeside));
    }
    EXPECT_EQ(PagesFound(index, "楼梯抗震构造"), (std::set<std::string>{"22G101-2:5", "22G101-2:6"}));
    // What the index records of each file came across: nothing is read again.
    const IndexReport again = LibraryIndexer(index).update(atlases);
    ASSERT_TRUE(again.ok) << again.error;
    // Both atlases count as unchanged, so the compacted index still records each file's details.
    EXPECT_EQ(again.unchanged, 2);
  }
}

TEST(LibrarySearch, NoIndexYetIsAnErrorNotAnEmptyResult) {
  QTemporaryDir dir;
  // "none" is never created, so there is no index to open; the search must report an error instead
  // of finding nothing.
  const SearchResult result = SearchLibrary(dir.filePath(QStringLiteral("none")).toStdString(), "楼梯");
  EXPECT_FALSE(result.ok);
  EXPECT_FALSE(result.error.empty());
}

}  // namespace
}  // namespace quillmoor
