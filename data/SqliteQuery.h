#pragma once
// One prepared statement over a connection borrowed from a SqliteDatabase:
// values are bound to its `?` placeholders (never spliced into the SQL), it is
// stepped row by row and its columns are read with their types. Finalized
// when this object goes; it must not outlive the database's connection.

#include <cstdint>
#include <string>

namespace quillmoor {

class SqliteDatabase;
struct SqliteStatementHandle;

class SqliteQuery {
 public:
  // Prepares the first statement of `sql`; a statement that does not compile
  // (or no open connection) leaves the query invalid, and every step fails.
  SqliteQuery(const SqliteDatabase& database, const std::string& sql);
  ~SqliteQuery();
  SqliteQuery(const SqliteQuery&) = delete;
  SqliteQuery& operator=(const SqliteQuery&) = delete;

  bool IsValid() const { return statement_ != nullptr; }

  // Binds the placeholder at `index` (from 1). False when the index is out of
  // range or the query is invalid.
  bool Bind(int index, std::int64_t value);
  bool Bind(int index, int value) { return Bind(index, static_cast<std::int64_t>(value)); }
  bool Bind(int index, double value);
  bool Bind(int index, const std::string& value);
  bool BindNull(int index);

  // Steps once: true with a row to read; false at the end or on a failure
  // (Failed() tells which; the database's LastResult and ErrorText say why).
  bool Next();
  // Steps to the end: true when no step failed.
  bool Run();
  bool Failed() const { return failed_; }
  // Back to before the first row, keeping the bound values.
  void Reset();

  // The current row's column `column` (from 0); 0, 0.0 or "" for SQL NULL.
  std::int64_t Integer(int column) const;
  double Real(int column) const;
  std::string Text(int column) const;

 private:
  SqliteStatementHandle* statement_ = nullptr;
  bool failed_ = false;
};

}  // namespace quillmoor
