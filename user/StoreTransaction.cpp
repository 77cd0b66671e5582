/*
 * Begins the transaction when built and rolls it back when destroyed unless Commit succeeded; a
 * failed COMMIT leaves it open for that rollback.
 */
#include "user/StoreTransaction.h"

#include "data/SqliteDatabase.h"

namespace quillmoor {

StoreTransaction::StoreTransaction(SqliteDatabase& database) : database_(database) {
  began_ = database_.Exec("BEGIN IMMEDIATE");
  open_ = began_;
}

StoreTransaction::~StoreTransaction() {
  if (open_) database_.Exec("ROLLBACK");
}

bool StoreTransaction::Commit() {
  if (!open_ || !database_.Exec("COMMIT")) return false;
  open_ = false;
  return true;
}

}  // namespace quillmoor
