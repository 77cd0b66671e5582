/*
 * Wraps one SQLite connection behind an opaque pointer. Both open functions close any earlier
 * connection and keep even a failed one, so its error can still be read. The other methods act on
 * that connection, or give a neutral answer (false, 0, CantOpen) when none was opened. Statements
 * here are prepared per call and finalised by a unique_ptr on every path; ExecWithValues reuses
 * one statement for all rows and resets it between them. Errors are read from the connection's
 * last result, so LastResult, LastSystemError and ErrorText must be asked before the next call on
 * the connection.
 */
#include "data/SqliteDatabase.h"

#include "data/SqliteLibrary.h"

#include <filesystem>
#include <memory>

namespace quillmoor {

using sqlite_library::Connection;

// LastResult casts the library's code straight to the enum, so each named value must equal the
// library's constant; the build stops here otherwise.
static_assert(static_cast<int>(SqliteResult::Busy) == SQLITE_BUSY &&
              static_cast<int>(SqliteResult::ReadOnly) == SQLITE_READONLY &&
              static_cast<int>(SqliteResult::IoError) == SQLITE_IOERR &&
              static_cast<int>(SqliteResult::Corrupt) == SQLITE_CORRUPT &&
              static_cast<int>(SqliteResult::Full) == SQLITE_FULL &&
              static_cast<int>(SqliteResult::CantOpen) == SQLITE_CANTOPEN &&
              static_cast<int>(SqliteResult::Constraint) == SQLITE_CONSTRAINT &&
              static_cast<int>(SqliteResult::NotADatabase) == SQLITE_NOTADB,
              "SqliteResult keeps the library's numbers");

namespace {

// Returned by ErrorText when there is no connection or the library gives no message.
constexpr char kNoMessage[] = "获取信息失败！";
// The library's message for a success, which ErrorText turns into an empty string.
constexpr char kSuccessMessage[] = "not an error";

// Binds `values` to the placeholders of `statement`, runs it once and makes
// it ready for the next row.
bool RunWithValues(sqlite3_stmt* statement, const std::vector<std::string>& values) {
  // Placeholders are numbered from 1, so a row {"a", "b"} binds ?1 and ?2.
  int index = 1;
  for (const std::string& value : values) {
    // SQLITE_STATIC has the library read the caller's bytes without copying them, so `values` must
    // stay alive through the step below; the reset and clear that follow happen before this
    // returns.
    if (sqlite3_bind_text(statement, index++, value.data(), static_cast<int>(value.size()),
                          SQLITE_STATIC) != SQLITE_OK)
      return false;
  }
  // A row and done both count as success, so a statement that yields rows does not fail; only one
  // step is taken.
  const int stepped = sqlite3_step(statement);
  // The reset lets the statement run again for the next row. Clearing the bindings means a
  // placeholder the next row leaves unbound is NULL, not this row's value.
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return stepped == SQLITE_DONE || stepped == SQLITE_ROW;
}

// Deleter so a prepared statement is finalised on every return path; finalising null does nothing.
struct Finalize {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using PreparedStatement = std::unique_ptr<sqlite3_stmt, Finalize>;

// The first statement of `sql`; null when it does not compile or `sql` holds none.
PreparedStatement Prepare(SqliteConnection* connection, const std::string& sql) {
  sqlite3_stmt* statement = nullptr;
  // Without a connection, or on a compile error, the statement stays null. Only the first
  // statement of `sql` is prepared and the rest is ignored.
  if (connection) sqlite3_prepare_v2(Connection(connection), sql.c_str(), -1, &statement, nullptr);
  return PreparedStatement(statement);
}

}  // namespace

SqliteDatabase::~SqliteDatabase() { Close(); }

void SqliteDatabase::Close() {
  // sqlite3_close_v2 lets statements still open on the connection keep it alive until they are
  // finalised, instead of failing the close.
  if (connection_) sqlite3_close_v2(Connection(connection_));
  connection_ = nullptr;
}

bool SqliteDatabase::OpenWithKey(const std::string& path, bool create, const std::string& key) {
  Close();
  // An empty path opens a private in-memory database.
  const std::string file = path.empty() ? ":memory:" : path;
  std::error_code ignored;
  // An existing file is never created or rekeyed, whatever `create` says. The error code is
  // ignored, so a path that cannot be checked counts as missing.
  if (std::filesystem::exists(file, ignored)) create = false;
  const int flags = create ? (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) : SQLITE_OPEN_READWRITE;
  sqlite3* connection = nullptr;
  const int opened = sqlite3_open_v2(file.c_str(), &connection, flags, nullptr);
  // Even a failed open hands back a connection that carries the error text.
  connection_ = sqlite_library::Handle(connection);
  // A failed open or an empty key returns false but leaves the connection set, so ErrorText and
  // LastResult can still be read.
  if (opened != SQLITE_OK || key.empty()) return false;
  const int keyLength = static_cast<int>(key.size());
  // A new file first gets the key through rekey; every open then applies the key before any read.
  if (create) sqlite3_rekey(connection, key.data(), keyLength);
  sqlite3_key(connection, key.data(), keyLength);
  // Durable writes: a power cut during a save must not corrupt the catalogue.
  return Exec("PRAGMA synchronous = FULL");
}

bool SqliteDatabase::OpenWithoutKey(const std::string& path, bool create) {
  Close();
  const std::string file = path.empty() ? ":memory:" : path;
  // Unlike OpenWithKey, `create` is not cleared for an existing file; SQLITE_OPEN_CREATE does
  // nothing to a file that exists.
  const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
  sqlite3* connection = nullptr;
  const int opened = sqlite3_open_v2(file.c_str(), &connection, flags, nullptr);
  // The handle is kept even when the open fails, as in OpenWithKey.
  connection_ = sqlite_library::Handle(connection);
  return opened == SQLITE_OK;
}

bool SqliteDatabase::IsReadOnly() const {
  // sqlite3_db_readonly gives 1 for read-only, 0 for read-write and -1 when there is no database
  // named main; only 1 counts.
  return connection_ && sqlite3_db_readonly(Connection(connection_), "main") == 1;
}

bool SqliteDatabase::SetBusyTimeout(int milliseconds) {
  return connection_ && sqlite3_busy_timeout(Connection(connection_), milliseconds) == SQLITE_OK;
}

SqliteResult SqliteDatabase::LastResult() const {
  if (!connection_) return SqliteResult::CantOpen;
  // The mask drops the extended part of the code: SQLITE_IOERR_READ, 266, becomes 266 & 0xff = 10,
  // which is IoError. Without a connection the answer is CantOpen.
  return static_cast<SqliteResult>(sqlite3_errcode(Connection(connection_)) & 0xff);
}

int SqliteDatabase::LastSystemError() const {
  return connection_ ? sqlite3_system_errno(Connection(connection_)) : 0;
}

std::int64_t SqliteDatabase::LastInsertRowId() const {
  return connection_ ? sqlite3_last_insert_rowid(Connection(connection_)) : 0;
}

int SqliteDatabase::ChangedRows() const {
  return connection_ ? sqlite3_changes(Connection(connection_)) : 0;
}

std::string SqliteDatabase::ErrorText() const {
  const char* message = connection_ ? sqlite3_errmsg(Connection(connection_)) : nullptr;
  // With no connection the fixed kNoMessage text is returned, never an empty string.
  if (!message) return kNoMessage;
  const std::string text = message;
  return text == kSuccessMessage ? std::string() : text;
}

bool SqliteDatabase::Exec(const std::string& sql) {
  if (!connection_) return false;
  return sqlite3_exec(Connection(connection_), sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool SqliteDatabase::ExecWithValues(const std::string& sql,
                                    const std::vector<std::vector<std::string>>& rows) {
  // One statement serves all rows. A null statement fails the call before any row is run; an empty
  // `rows` with a compiled statement returns true.
  const PreparedStatement statement = Prepare(connection_, sql);
  bool ok = statement != nullptr;
  // Rows that already succeeded are not undone here when a later row fails.
  for (auto row = rows.begin(); ok && row != rows.end(); ++row)
    ok = RunWithValues(statement.get(), *row);
  return ok;
}

bool SqliteDatabase::RecordExists(const std::string& table, const std::string& condition) {
  const PreparedStatement statement =
      Prepare(connection_, "Select * From " + table + " Where " + condition);
  return statement && sqlite3_step(statement.get()) == SQLITE_ROW;
}

}  // namespace quillmoor
