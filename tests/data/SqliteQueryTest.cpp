// The unkeyed store connection: a plain SQLite file through the SQLCipher
// library, the library's result codes told apart, queries with bound values.

#include "data/SqliteDatabase.h"
#include "data/SqliteQuery.h"
#include "tests/data/DataFixtures.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <tuple>
#include <vector>

namespace quillmoor {
namespace {

using test::FixturePath;

TEST(SqliteUnkeyedOpen, CreatesAPlainSqliteFile) {
  const std::string path = FixturePath(".sqlite");
  {
    // The inner scope destroys the connection before the file's bytes are read, so what was
    // written is on disk by then.
    SqliteDatabase database;
    ASSERT_TRUE(database.OpenWithoutKey(path, true)) << database.ErrorText();
    EXPECT_FALSE(database.IsReadOnly());
    ASSERT_TRUE(database.Exec("create table t(x); insert into t values ('明文')"));
  }
  // Every plain SQLite file begins with these 16 bytes, the trailing zero included; the explicit
  // length keeps that zero, where the C-string constructor would stop and give 15 bytes.
  EXPECT_EQ(test::ReadFile(path).substr(0, 16), std::string("SQLite format 3\0", 16));
  SqliteDatabase again;
  // Reopened without create, so the open succeeds only because the file made above exists, and the
  // text must read back as it was stored.
  ASSERT_TRUE(again.OpenWithoutKey(path, false));
  SqliteQuery query(again, "select x from t");
  ASSERT_TRUE(query.Next());
  EXPECT_EQ(query.Text(0), "明文");
}

TEST(SqliteUnkeyedOpen, TheLibrarysResultCodeOfTheFailure) {
  // 4096 bytes of one letter, with no valid header; the open below still succeeds, and only the
  // first query reports it.
  const std::string garbage(4096, 'g');
  const QTemporaryDir temporary;
  const std::string folder = temporary.path().toStdString();
  // A missing file without create; a file under a missing folder; a file that
  // is no database (noticed by the first read).
  {
    SqliteDatabase database;
    EXPECT_FALSE(database.OpenWithoutKey(folder + "/missing.sqlite", false));
    EXPECT_EQ(database.LastResult(), SqliteResult::CantOpen);
    EXPECT_FALSE(std::filesystem::exists(folder + "/missing.sqlite"));
  }
  {
    SqliteDatabase database;
    EXPECT_FALSE(database.OpenWithoutKey(folder + "/no/such/folder.sqlite", true));
    EXPECT_EQ(database.LastResult(), SqliteResult::CantOpen);
    EXPECT_NE(database.LastSystemError(), 0) << "the system's reason is lost";
  }
  {
    test::WriteFile(folder + "/garbage.sqlite", garbage);
    SqliteDatabase database;
    ASSERT_TRUE(database.OpenWithoutKey(folder + "/garbage.sqlite", false));
    SqliteQuery query(database, "select count(*) from sqlite_master");
    EXPECT_FALSE(query.Next());
    EXPECT_TRUE(query.Failed());
    EXPECT_EQ(database.LastResult(), SqliteResult::NotADatabase);
  }
  {
    SqliteDatabase database;
    ASSERT_TRUE(database.OpenWithoutKey("", true));
    ASSERT_TRUE(database.Exec("create table u(x unique); insert into u values (1)"));
    // A second 1 breaks the unique column, so this statement fails with Constraint.
    EXPECT_FALSE(database.Exec("insert into u values (1)"));
    EXPECT_EQ(database.LastResult(), SqliteResult::Constraint);
    // LastResult follows the latest call: a success after the failure sets it back to Ok.
    EXPECT_TRUE(database.Exec("select 1"));
    EXPECT_EQ(database.LastResult(), SqliteResult::Ok);
  }
}

TEST(SqliteQueryTest, BoundValuesComeBackExactly) {
  SqliteDatabase database;
  ASSERT_TRUE(database.OpenWithoutKey("", true));
  ASSERT_TRUE(database.Exec("create table v(i INTEGER, r REAL, t TEXT)"));
  // Values that lose something when passed through SQL text: the int64 extremes, doubles with no
  // exact decimal form compared with ==, text full of quotes and statement syntax, a 10-byte
  // string with a nul at byte 3 that a C string would cut short, and multi-byte UTF-8.
  const std::vector<std::tuple<std::int64_t, double, std::string>> rows = {
      {std::numeric_limits<std::int64_t>::max(), 1.0 / 3.0, "it's \"quoted\"'); drop table v; --"},
      {std::numeric_limits<std::int64_t>::min(), 1e-300, std::string("nul\0inside", 10)},
      {0, -0.1, "图集 16G101-1"},
  };
  for (const auto& [i, r, t] : rows) {
    SqliteQuery insert(database, "insert into v values (?1, ?2, ?3)");
    ASSERT_TRUE(insert.Bind(1, i) && insert.Bind(2, r) && insert.Bind(3, t));
    ASSERT_TRUE(insert.Run()) << database.ErrorText();
    EXPECT_EQ(database.ChangedRows(), 1);
    EXPECT_GT(database.LastInsertRowId(), 0);
  }
  // Matches row 0 by its integer and row 1 by its nul-containing text, but not row 2; ordering by
  // rowid gives insertion order.
  SqliteQuery read(database, "select i, r, t from v where i = ?1 or t = ?2 order by rowid");
  read.Bind(1, std::get<0>(rows[0]));
  read.Bind(2, std::get<2>(rows[1]));
  ASSERT_TRUE(read.Next());
  EXPECT_EQ(read.Integer(0), std::get<0>(rows[0]));
  EXPECT_EQ(read.Real(1), std::get<1>(rows[0]));
  EXPECT_EQ(read.Text(2), std::get<2>(rows[0]));
  ASSERT_TRUE(read.Next());
  EXPECT_EQ(read.Text(2), std::get<2>(rows[1]));
  // After the last row Next is false while Failed stays false, which is how an end is told from an
  // error.
  EXPECT_FALSE(read.Next());
  EXPECT_FALSE(read.Failed());

  read.Reset();  // the same bound values, read again
  EXPECT_TRUE(read.Next());
}

TEST(SqliteQueryTest, AnInvalidQueryFailsEveryStep) {
  SqliteDatabase database;
  ASSERT_TRUE(database.OpenWithoutKey("", true));
  SqliteQuery broken(database, "selec nothing");
  EXPECT_FALSE(broken.IsValid());
  // Once preparation has failed, binding, stepping and running all fail, and reading a column
  // gives an empty string.
  EXPECT_FALSE(broken.Bind(1, 1));
  EXPECT_FALSE(broken.Next());
  EXPECT_TRUE(broken.Failed());
  EXPECT_FALSE(broken.Run());
  EXPECT_EQ(broken.Text(0), "");

  SqliteDatabase notOpened;
  SqliteQuery none(notOpened, "select 1");
  EXPECT_FALSE(none.IsValid());
  EXPECT_FALSE(none.Run());

  SqliteQuery query(database, "select ?1");
  // The statement has one placeholder, so index 2 is out of range.
  EXPECT_FALSE(query.Bind(2, 1)) << "a placeholder that is not there";
}

}  // namespace
}  // namespace quillmoor
