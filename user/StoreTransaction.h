#pragma once
// One short write to the user's store. It takes the write lock at once
// (waiting out another running copy within the busy timeout) so the write
// cannot fail half way for a lock; what is not committed is rolled back.

namespace quillmoor {

class SqliteDatabase;

class StoreTransaction {
 public:
  explicit StoreTransaction(SqliteDatabase& database);
  ~StoreTransaction();
  StoreTransaction(const StoreTransaction&) = delete;
  StoreTransaction& operator=(const StoreTransaction&) = delete;

  bool Began() const { return began_; }
  bool Commit();

 private:
  SqliteDatabase& database_;
  bool began_ = false;
  bool open_ = false;
};

}  // namespace quillmoor
