#pragma once
// One connection to a (keyed) SQLite database file: open with a key, run a
// statement, test for a row, read the library's error text. The connection is
// lent to SqliteStatement and SqliteQuery objects and closed when this object
// goes.

#include <cstdint>
#include <string>
#include <vector>

namespace quillmoor {

// The library's primary result codes a caller tells apart; the values are the
// library's own (SQLITE_FULL and so on), so any other code keeps its number.
enum class SqliteResult : int {
  Ok = 0,
  Error = 1,
  Busy = 5,
  ReadOnly = 8,
  IoError = 10,
  Corrupt = 11,
  Full = 13,
  CantOpen = 14,
  Constraint = 19,
  NotADatabase = 26,
};

// The library's connection as lent to statements; opaque outside the data layer.
class SqliteConnection;

class SqliteDatabase {
 public:
  SqliteDatabase() = default;
  ~SqliteDatabase();
  SqliteDatabase(const SqliteDatabase&) = delete;
  SqliteDatabase& operator=(const SqliteDatabase&) = delete;

  // Opens `path` read-write (":memory:" when empty) and applies `key`. With
  // `create`, a missing file is created and given the key. The result is that
  // of the durability pragma run last, which is also the connection's first
  // read, so a wrong key fails here. An empty key opens but returns false.
  // Opening again closes the previous connection (and ends its loans).
  bool OpenWithKey(const std::string& path, bool create, const std::string& key);
  bool OpenWithKey(const std::string& path, const std::string& key) {
    return OpenWithKey(path, false, key);
  }

  // Opens `path` read-write (":memory:" when empty) as a plain SQLite file,
  // without a key; with `create`, a missing file is created. Returns the
  // library's result: a file that is not a database is only noticed by the
  // first read. A file the process may not write is opened read-only by the
  // library (see IsReadOnly).
  bool OpenWithoutKey(const std::string& path, bool create);

  // True when the connection can only read its main database.
  bool IsReadOnly() const;

  // How long a statement waits for another connection's lock before it fails
  // with SqliteResult::Busy.
  bool SetBusyTimeout(int milliseconds);

  // Null while no open was attempted.
  SqliteConnection* GetHandle() const { return connection_; }

  // The library's message for the last failure; empty after a success.
  std::string ErrorText() const;

  // The library's primary result code of the last call on the connection:
  // read it right after the failure, as the next call replaces it.
  SqliteResult LastResult() const;
  // The system's errno behind the last failure of the library's file access;
  // 0 when there was none.
  int LastSystemError() const;

  // The rowid of the last row inserted on this connection; rows changed by
  // its last INSERT, UPDATE or DELETE.
  std::int64_t LastInsertRowId() const;
  int ChangedRows() const;

  // Runs SQL (one or more statements) without reading results.
  bool Exec(const std::string& sql);

  // Runs one statement with `?` placeholders once per row of values, each
  // value bound as a text: quotes in values stay as they are and nothing is
  // spliced into the SQL. Stops at the first failing row.
  bool ExecWithValues(const std::string& sql, const std::vector<std::vector<std::string>>& rows);

  // True when "Select * From <table> Where <condition>" yields a row; a failing
  // query (a missing table, say) counts as no row.
  bool RecordExists(const std::string& table, const std::string& condition);

 private:
  void Close();

  SqliteConnection* connection_ = nullptr;
};

}  // namespace quillmoor
