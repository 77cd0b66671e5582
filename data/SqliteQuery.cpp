/*
 * Keeps one prepared statement behind an opaque handle type, which is the library's statement
 * pointer reinterpreted. A null statement makes every method report failure or return a zero
 * value. failed_ records whether the last step failed, so Run and Failed can report it after the
 * loop.
 */
#include "data/SqliteQuery.h"

#include "data/SqliteLibrary.h"

namespace quillmoor {

namespace {

// The handle type is never defined; its pointer is the library's statement pointer under another
// type.
sqlite3_stmt* Statement(SqliteStatementHandle* handle) { return reinterpret_cast<sqlite3_stmt*>(handle); }

}  // namespace

SqliteQuery::SqliteQuery(const SqliteDatabase& database, const std::string& sql) {
  sqlite3_stmt* statement = nullptr;
  if (SqliteConnection* connection = database.GetHandle())
    sqlite3_prepare_v2(sqlite_library::Connection(connection), sql.c_str(), -1, &statement, nullptr);
  statement_ = reinterpret_cast<SqliteStatementHandle*>(statement);
  // An invalid query counts as failed from the start, so Run on it returns false.
  failed_ = statement_ == nullptr;
}

SqliteQuery::~SqliteQuery() { sqlite3_finalize(Statement(statement_)); }

bool SqliteQuery::Bind(int index, std::int64_t value) {
  return statement_ && sqlite3_bind_int64(Statement(statement_), index, value) == SQLITE_OK;
}

bool SqliteQuery::Bind(int index, double value) {
  return statement_ && sqlite3_bind_double(Statement(statement_), index, value) == SQLITE_OK;
}

bool SqliteQuery::Bind(int index, const std::string& value) {
  // SQLITE_TRANSIENT has the library copy the bytes, so `value` may go before the step.
  return statement_ && sqlite3_bind_text(Statement(statement_), index, value.data(),
                                         static_cast<int>(value.size()), SQLITE_TRANSIENT) == SQLITE_OK;
}

bool SqliteQuery::BindNull(int index) {
  return statement_ && sqlite3_bind_null(Statement(statement_), index) == SQLITE_OK;
}

bool SqliteQuery::Next() {
  if (!statement_) return false;
  const int stepped = sqlite3_step(Statement(statement_));
  // Done is not a failure: failed_ is true only for a step that gave neither a row nor done, and
  // each step replaces it.
  failed_ = stepped != SQLITE_ROW && stepped != SQLITE_DONE;
  return stepped == SQLITE_ROW;
}

bool SqliteQuery::Run() {
  // Each row is stepped over and discarded; the loop ends at done or at the first failure.
  while (Next()) {
  }
  return !failed_;
}

void SqliteQuery::Reset() {
  // The reset keeps the bound values. failed_ is cleared so a previous failure does not carry into
  // the next run, unless the query is invalid.
  if (statement_) sqlite3_reset(Statement(statement_));
  failed_ = statement_ == nullptr;
}

std::int64_t SqliteQuery::Integer(int column) const {
  return statement_ ? sqlite3_column_int64(Statement(statement_), column) : 0;
}

double SqliteQuery::Real(int column) const {
  return statement_ ? sqlite3_column_double(Statement(statement_), column) : 0.0;
}

std::string SqliteQuery::Text(int column) const {
  if (!statement_) return {};
  // Text is fetched before the byte count so the count is of that UTF-8 text. Using the length
  // keeps embedded NUL bytes, and a NULL column gives a null pointer and so an empty string.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(Statement(statement_), column));
  return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(Statement(statement_), column)))
              : std::string();
}

}  // namespace quillmoor
