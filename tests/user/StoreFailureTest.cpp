// A store that cannot be written, a full disk, a damaged file: the store
// keeps working with what it has, says why, and loses nothing it had.

#include "data/SqliteDatabase.h"
#include "data/SqliteQuery.h"
#include "tests/common/TestSupport.h"
#include "tests/user/UserFixtures.h"
#include "user/DamagedStore.h"
#include "user/UserStore.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <algorithm>
#include <ctime>

#include <filesystem>
#include <functional>
#include <vector>

namespace quillmoor {
namespace {

// SetUp writes one atlas file, and Atlas() builds the same catalogue atlas from it on every call.
class StoreFailureTest : public ::testing::Test {
 public:
  void SetUp() override {
    atlasFile_ = folder_.file("22G101-1.pdf");
    test::WriteAtlasFile(atlasFile_, "22G101-1");
  }
  ReadAtlas Atlas() const { return test::CatalogueAtlas("107", "22G101-1", atlasFile_); }

  // A store holding one recent atlas and `count` bookmarks.
  void FillStore(const std::string& path, int count) {
    // An ASSERT failing here returns only from FillStore, not from the test that called it.
    UserStore store(path);
    ASSERT_TRUE(store.recordReading(Atlas(), {5, PlaceZoom::FitWidth, 1.0, 0.0, 0.5}));
    for (int n = 0; n < count; ++n)
      ASSERT_TRUE(store.addBookmark(Atlas(), {n + 1, PlaceZoom::FitPage, 1.0, 0, 0}, "kept-" + std::to_string(n),
                                    "note " + std::to_string(n)));
  }

  // Only bookmarks named kept-* are counted, so bookmarks added later do not matter. It needs
  // exactly count of them with matching notes, in any order, and one recent atlas left at page 5.
  void ExpectTheFilledStore(const UserStore& store, int count) {
    const std::vector<Bookmark> bookmarks = store.bookmarks();
    std::vector<std::string> kept;
    for (const Bookmark& bookmark : bookmarks)
      if (bookmark.name.rfind("kept-", 0) == 0) kept.push_back(bookmark.name + "/" + bookmark.note);
    ASSERT_EQ(kept.size(), static_cast<std::size_t>(count));
    for (int n = 0; n < count; ++n)
      EXPECT_NE(std::find(kept.begin(), kept.end(), "kept-" + std::to_string(n) + "/note " + std::to_string(n)),
                kept.end());
    ASSERT_EQ(store.recentAtlases().size(), 1u);
    EXPECT_EQ(store.recentAtlases()[0].place.page, 5);
  }

  test::UserFolder folder_;
  std::string atlasFile_;
};

struct UnwritableCase {
  const char* name;
  // Prepares the folder and returns what is made unwritable.
  std::function<std::string(StoreFailureTest&, const std::string& store)> prepare;
  bool onDisk;  // the store opens from disk, read-only
};

TEST_F(StoreFailureTest, AnUnwritableStoreKeepsTheProgramWorking) {
  // The first case locks the folder above the store's folder, so the store's folder cannot be
  // created. The second locks the store's own folder, so the file cannot be created. The third
  // fills a store and then locks the file.
  const std::vector<UnwritableCase> cases = {
      {"the data directory cannot be made",
       [](StoreFailureTest&, const std::string& store) {
         const auto data = std::filesystem::path(store).parent_path().parent_path();
         std::filesystem::create_directories(data);
         return data.string();
       },
       false},
      {"the store's folder cannot be written",
       [](StoreFailureTest&, const std::string& store) {
         std::filesystem::create_directories(std::filesystem::path(store).parent_path());
         return std::filesystem::path(store).parent_path().string();
       },
       false},
      {"the store file cannot be written",
       [](StoreFailureTest& t, const std::string& store) {
         t.FillStore(store, 3);
         return store;
       },
       true},
  };
  for (const UnwritableCase& c : cases) {
    SCOPED_TRACE(c.name);
    test::UserFolder folder;
    const std::string path = folder.storePath();
    const std::string locked = c.prepare(*this, path);
    const std::string before = test::ReadWholeFile(path);
    test::UnwritablePath unwritable(QString::fromStdString(locked));
    // GTEST_SKIP returns from the whole test, so any cases after this one are skipped as well.
    if (!unwritable.Holds()) GTEST_SKIP() << "this file system does not make " << locked << " unwritable";

    UserStore store(path);
    EXPECT_EQ(store.isOnDisk(), c.onDisk);
    EXPECT_NE(store.lastFailure(), "") << "the user is not told";
    if (c.onDisk) {
      // A store opened read-only still reads everything, refuses every write with a reason, and
      // leaves the file's bytes as they were.
      ExpectTheFilledStore(store, 3);
      EXPECT_FALSE(store.addBookmark(Atlas(), {}, "new", ""));
      EXPECT_NE(store.lastFailure(), "");
      EXPECT_FALSE(store.recordReading(Atlas(), {}));
      EXPECT_FALSE(store.renameBookmark(store.bookmarks().at(0).id, "renamed"));
      ExpectTheFilledStore(store, 3);
      EXPECT_EQ(test::ReadWholeFile(path), before);
    } else {
      // The session keeps its reading memory in memory.
      EXPECT_TRUE(store.addBookmark(Atlas(), {}, "for this session", "")) << store.lastFailure();
      EXPECT_TRUE(store.recordReading(Atlas(), {}));
      EXPECT_EQ(store.bookmarks().size(), 1u);
      // The session's bookmark lives only in memory; no file appears at the store's path.
      EXPECT_FALSE(std::filesystem::exists(path));
    }
  }
}

// No file of the writing process may grow past a limit, as on a full disk.
TEST_F(StoreFailureTest, AFullDiskFailsTheWritesAndKeepsWhatWasStored) {
  const std::string path = folder_.storePath();
  FillStore(path, 10);
  // The writer may grow a file by only 98304 bytes (96 KiB) beyond the store's current size, so
  // some of its adds must fail.
  const auto limit = std::filesystem::file_size(path) + 96 * 1024;
  const test::ProcessResult writer = test::runProcess(
      QStringLiteral(QUILLMOOR_USER_STORE_WRITER),
      {"fill", QString::fromStdString(path), QString::fromStdString(atlasFile_), QString::number(limit)});
  ASSERT_TRUE(writer.finished);
  ASSERT_EQ(writer.exitCode, 0) << writer.err.toStdString() << writer.out.toStdString();
  const QString out = QString::fromUtf8(writer.out);
  // If the writer prints no count, the captured text is empty and toInt gives 0, so the check on
  // failed catches a missing line.
  const int added = QRegularExpression("added (\\d+)").match(out).captured(1).toInt();
  const int failed = QRegularExpression("failed (\\d+)").match(out).captured(1).toInt();
  EXPECT_GT(failed, 0) << out.toStdString();
  EXPECT_FALSE(QRegularExpression("reason (.+)").match(out).captured(1).trimmed().isEmpty())
      << "a failed write without a reason: " << out.toStdString();

  EXPECT_EQ(test::IntegrityOf(path), "ok");
  UserStore store(path);
  ExpectTheFilledStore(store, 10);
  // Every add the writer reported is kept, and the failed adds left no rows.
  EXPECT_EQ(store.bookmarks().size(), static_cast<std::size_t>(10 + added)) << out.toStdString();
  // The size limit applied only to the writer process, so this process can write again.
  EXPECT_TRUE(store.addBookmark(Atlas(), {}, "after", "")) << "room again, writes again";
}

struct DamageCase {
  const char* name;
  std::function<void(const std::string& store)> damage;
};

// Writes one bookmark to create the schema, then replaces the stored CREATE statement for bookmark
// with an incomplete one.
void CorruptTheSchema(const std::string& store) {
  { UserStore(store).addBookmark({}, {}, "x", ""); }
  SqliteDatabase raw;
  ASSERT_TRUE(raw.OpenWithoutKey(store, false));
  ASSERT_TRUE(raw.Exec("PRAGMA writable_schema = ON"));
  ASSERT_TRUE(raw.Exec("UPDATE sqlite_master SET sql = 'CREATE TABLE bookmark(' WHERE name = 'bookmark'"));
}

TEST_F(StoreFailureTest, ADamagedStoreIsMovedAsideAndANewOneStarted) {
  // 5000 copies of one byte stand where a database should be.
  const std::string garbage(5000, '\x5a');
  const std::vector<DamageCase> cases = {
      {"garbage bytes", [&](const std::string& s) { test::WriteWholeFile(s, garbage); }},
      {"garbage with log files",
       [&](const std::string& s) {
         test::WriteWholeFile(s, garbage);
         test::WriteWholeFile(s + "-wal", "not a log");
         // The -shm file is 32768 zero bytes next to the damaged database.
         test::WriteWholeFile(s + "-shm", std::string(32768, '\0'));
       }},
      {"a corrupt schema", CorruptTheSchema},
  };
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.name);
    test::UserFolder folder;
    const std::string path = folder.storePath();
    c.damage(path);
    const std::string damaged = test::ReadWholeFile(path);

    UserStore store(path);
    // After the damaged file is moved aside, a new store opens on disk and reports no failure.
    EXPECT_TRUE(store.isOnDisk()) << store.lastFailure();
    EXPECT_EQ(store.lastFailure(), "");
    const std::string aside = store.movedAsidePath();
    // The aside name is the store path plus .damaged- and a date-time, for example
    // reading.sqlite.damaged-20260101-093000.
    EXPECT_TRUE(QRegularExpression("^" + QRegularExpression::escape(QString::fromStdString(path)) +
                                   "\\.damaged-20\\d{6}-\\d{6}$")
                    .match(QString::fromStdString(aside))
                    .hasMatch())
        << aside;
    EXPECT_EQ(test::ReadWholeFile(aside), damaged) << "the damaged store is not kept as it was";
    // SQLite itself drops a log it cannot use; one it keeps goes with the damaged file.
    EXPECT_NE(test::ReadWholeFile(path + "-wal"), "not a log");

    ASSERT_TRUE(store.addBookmark(Atlas(), {}, "fresh", "")) << store.lastFailure();
    // The new store holds only the fresh bookmark, and reopening it does not move it aside again.
    EXPECT_EQ(UserStore(path).bookmarks().size(), 1u);
    EXPECT_EQ(UserStore(path).movedAsidePath(), "") << "the new store is taken for damaged";
    EXPECT_EQ(test::IntegrityOf(path), "ok");
  }
}

TEST_F(StoreFailureTest, DamagedStoresMovedAsideInOneSecondKeepApart) {
  const std::string path = folder_.storePath();
  // All three moves share one second, so the aside names must differ by something other than the
  // time.
  const std::time_t now = 1767225600;  // the names follow local time; only their difference matters
  std::vector<std::string> aside;
  for (const std::string content : {"first", "second", "third"}) {
    test::WriteWholeFile(path, content);
    test::WriteWholeFile(path + "-wal", content + " log");
    test::WriteWholeFile(path + "-shm", content + " index");
    // Each move must take the -wal and -shm files along with the main file.
    const MovedAside moved = MoveDamagedStoreAside(path, now);
    ASSERT_NE(moved.path, "") << moved.failure;
    aside.push_back(moved.path);
    EXPECT_EQ(test::ReadWholeFile(moved.path), content);
    EXPECT_EQ(test::ReadWholeFile(moved.path + "-wal"), content + " log");
    EXPECT_EQ(test::ReadWholeFile(moved.path + "-shm"), content + " index");
  }
  EXPECT_NE(aside[0], aside[1]);
  EXPECT_NE(aside[1], aside[2]);
  EXPECT_NE(aside[0], aside[2]);
  // The empty suffix checks the store file itself; nothing may be left at the original path.
  for (const char* left : {"", "-wal", "-shm"}) EXPECT_FALSE(std::filesystem::exists(path + left)) << left;
}

// A store whose user_version is 99, higher than the 1 this store writes, is not opened from disk
// and not moved aside. The session works in memory, and the file keeps its version and both
// bookmarks.
TEST_F(StoreFailureTest, AStoreOfANewerVersionIsLeftAsItIs) {
  const std::string path = folder_.storePath();
  FillStore(path, 2);
  {
    SqliteDatabase raw;
    ASSERT_TRUE(raw.OpenWithoutKey(path, false));
    ASSERT_TRUE(raw.Exec("PRAGMA user_version = 99"));
  }
  UserStore store(path);
  EXPECT_FALSE(store.isOnDisk());
  EXPECT_NE(store.lastFailure(), "");
  EXPECT_EQ(store.movedAsidePath(), "");
  // This add succeeds in memory only; the raw count below stays at 2.
  EXPECT_TRUE(store.addBookmark(Atlas(), {}, "this session", ""));
  SqliteDatabase raw;
  ASSERT_TRUE(raw.OpenWithoutKey(path, false));
  SqliteQuery version(raw, "PRAGMA user_version");
  ASSERT_TRUE(version.Next());
  EXPECT_EQ(version.Integer(0), 99);
  SqliteQuery count(raw, "SELECT count(*) FROM bookmark");
  ASSERT_TRUE(count.Next());
  EXPECT_EQ(count.Integer(0), 2);
}

}  // namespace
}  // namespace quillmoor
