/*
 * Tests SqliteDatabase against a keyed SQLCipher file made for each test. Opening needs the right
 * key. Failed statements leave the library's message in ErrorText, and a later success clears it.
 * Values are bound as parameters. An object that was never opened refuses every call. Reads go
 * through a SqliteStatement bound to the database; its grid holds the column names in row 1, so
 * the data starts at row 2.
 */
#include "data/SqliteDatabase.h"

#include "data/SqliteStatement.h"
#include "tests/data/DataFixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <utility>
#include <vector>

namespace quillmoor {
namespace {

using test::FixturePath;

constexpr char kKey[] = "Qm#Atlas7-Gb2026";
// The library's own message for a file it cannot read, passed on unchanged.
constexpr char kWrongKeyMessage[] = "file is encrypted or is not a database";

// The first cell of the first data row, or "" when the query fails or has no row.
std::string FirstValue(const SqliteDatabase& database, const std::string& sql) {
  SqliteStatement statement;
  statement.BindDatabase(database);
  TextGrid grid;
  // Row 1 of the grid holds the column names, so row 2, column 1 is the first value.
  return statement.QueryToGrid(sql, grid) ? grid.Text(2, 1) : std::string();
}

class SqliteDatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = FixturePath(".db");
    // A keyed file with one category row and an empty Filepath table.
    test::MakeKeyedDatabase(path_, kKey,
                            "create table structure_cate(sublibid INTEGER, sublibname TEXT);"
                            "insert into structure_cate values (1, '混凝土结构');"
                            "create table Filepath(id INTEGER, path TEXT);");
  }
  std::string path_;
};

TEST_F(SqliteDatabaseTest, KeyedFileOpensOnlyWithItsKey) {
  // An encrypted file does not begin with the plain SQLite header.
  EXPECT_NE(test::ReadFile(path_).rfind("SQLite format 3", 0), 0u) << "file is not encrypted";

  SqliteDatabase right;
  ASSERT_TRUE(right.OpenWithKey(path_, kKey));
  EXPECT_EQ(right.ErrorText(), "");
  EXPECT_EQ(FirstValue(right, "select sublibname from structure_cate"), "混凝土结构");

  // SQLCipher accepts any key; the first read, the durability pragma, fails.
  SqliteDatabase wrong;
  EXPECT_FALSE(wrong.OpenWithKey(path_, "wrong key"));
  EXPECT_EQ(wrong.ErrorText(), kWrongKeyMessage);
  // After the failed open, queries return nothing and the message stays the same.
  EXPECT_EQ(FirstValue(wrong, "select sublibname from structure_cate"), "");
  EXPECT_EQ(wrong.ErrorText(), kWrongKeyMessage);
}

TEST_F(SqliteDatabaseTest, EmptyKeyLeavesTheConnectionOpenButFails) {
  SqliteDatabase database;
  EXPECT_FALSE(database.OpenWithKey(path_, ""));
  // The handle stays non-null although the open reports failure, so a handle alone does not show
  // that an open succeeded.
  EXPECT_NE(database.GetHandle(), nullptr);
}

// FULL is already this SQLCipher's compiled-in default, so reading the
// setting back cannot tell whether the program asked for it: that check
// would pass with the pragma removed and is not made. What can be checked is
// that the open returns the pragma's own result, which is also the
// connection's first read: a wrong key fails there and is reported.
TEST_F(SqliteDatabaseTest, OpenReturnsTheResultOfTheDurabilityPragma) {
  SqliteDatabase database;
  ASSERT_TRUE(database.OpenWithKey(path_, kKey));
  // synchronous reads back as 2, the value for FULL.
  EXPECT_EQ(FirstValue(database, "PRAGMA synchronous"), "2");  // FULL, whoever chose it
  // Opening the same object again with a wrong key fails with the same message.
  EXPECT_FALSE(database.OpenWithKey(path_, "0123456789abcdef"));
  EXPECT_EQ(database.ErrorText(), kWrongKeyMessage);
}

TEST_F(SqliteDatabaseTest, RecordExistsOnlyForAMatchingRow) {
  SqliteDatabase database;
  ASSERT_TRUE(database.OpenWithKey(path_, kKey));
  // id is given as the text '7', yet id=7 matches it, because the INTEGER column stores it as a
  // number.
  ASSERT_TRUE(database.Exec("INSERT INTO Filepath(id,path) VALUES ('7', '/data/7.pdf')"));
  EXPECT_TRUE(database.RecordExists("Filepath", "id=7"));
  EXPECT_FALSE(database.RecordExists("Filepath", "id=8"));
  // A missing table gives false, the same answer as no matching row.
  EXPECT_FALSE(database.RecordExists("NoSuchTable", "id=7"));
}

TEST_F(SqliteDatabaseTest, ValuesAreBoundNotSpliced) {
  SqliteDatabase database;
  ASSERT_TRUE(database.OpenWithKey(path_, kKey));
  const std::string path = "/图集/it's \"quoted\"'); drop table Filepath; --.pdf";
  // Each inner list is one row, bound to the ? placeholders in order; both rows are inserted.
  ASSERT_TRUE(database.ExecWithValues("INSERT INTO Filepath(id,path) VALUES (?, ?)",
                                      {{"3", path}, {"4", "/b.pdf"}}))
      << database.ErrorText();
  // The path, with its quotes and semicolon, reads back exactly and Filepath still answers, so no
  // part of it ran as SQL.
  EXPECT_EQ(FirstValue(database, "select path from Filepath where id=3"), path);
  EXPECT_TRUE(database.RecordExists("Filepath", "id=4"));
}

TEST_F(SqliteDatabaseTest, FailuresLeaveTheLibraryMessageAndSuccessClearsIt) {
  SqliteDatabase database;
  ASSERT_TRUE(database.OpenWithKey(path_, kKey));
  ASSERT_TRUE(database.Exec("create table Unique_(x UNIQUE)"));
  const std::vector<std::pair<const char*, std::function<bool()>>> failures = {
      {"syntax error", [&] { return database.Exec("selec 1"); }},
      {"missing table", [&] { return database.Exec("insert into NoSuchTable values (1)"); }},
      {"too many values",
       [&] {
         // Two values for one placeholder fail; the extra value is not silently dropped.
         return database.ExecWithValues("INSERT INTO Filepath(id) VALUES (?)", {{"1", "2"}});
       }},
      {"second row breaks a constraint",
       [&] {
         // The first row goes in and the second breaks UNIQUE, so the whole call reports failure.
         return database.ExecWithValues("INSERT INTO Unique_(x) VALUES (?)", {{"1"}, {"1"}});
       }},
  };
  for (const auto& [what, run] : failures) {
    EXPECT_FALSE(run()) << what;
    EXPECT_NE(database.ErrorText(), "") << what;
    // A good statement after each failure makes every case start with no message.
    EXPECT_TRUE(database.Exec("select 1"));
    EXPECT_EQ(database.ErrorText(), "") << "\"not an error\" is not passed on";
  }
}

TEST(SqliteDatabaseOpen, MissingFileWithoutCreateFails) {
  const std::string path = FixturePath(".db");
  SqliteDatabase database;
  // Opening a missing path without a create flag fails and creates no file.
  EXPECT_FALSE(database.OpenWithKey(path, kKey));
  EXPECT_EQ(database.ErrorText(), "unable to open database file");
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(SqliteDatabaseOpen, EmptyPathOpensAMemoryDatabase) {
  SqliteDatabase database;
  ASSERT_TRUE(database.OpenWithKey("", kKey));
  EXPECT_TRUE(database.Exec("create table t(x); insert into t values ('内存')"));
  EXPECT_EQ(FirstValue(database, "select x from t"), "内存");
  // Makes sure no file literally named :memory: was created in the working directory.
  EXPECT_FALSE(std::filesystem::exists(":memory:"));
}

TEST(SqliteDatabaseOpen, NothingOpenedYet) {
  SqliteDatabase database;
  EXPECT_EQ(database.GetHandle(), nullptr);
  // Before any open, ErrorText gives the program's own fixed message instead of an empty string.
  EXPECT_EQ(database.ErrorText(), "获取信息失败！");
  // With no handle, every call fails.
  EXPECT_FALSE(database.Exec("select 1"));
  EXPECT_FALSE(database.ExecWithValues("select ?", {{"1"}}));
  EXPECT_FALSE(database.RecordExists("t", "1=1"));
}

}  // namespace
}  // namespace quillmoor
