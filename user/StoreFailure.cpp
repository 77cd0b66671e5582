/*
 * Builds the reasons the user reads: the library's error text, or "unknown failure" when it has
 * none, followed by the errno's meaning in parentheses.
 */
#include "user/StoreFailure.h"

#include "data/SqliteDatabase.h"

#include <system_error>

namespace quillmoor {

std::string DescribeStoreFailure(const SqliteDatabase& database) {
  std::string reason = database.ErrorText();
  if (reason.empty()) reason = "unknown failure";
  const int error = database.LastSystemError();
  // Zero means no file access failed, so no parentheses are added.
  if (error != 0) reason += " (" + std::generic_category().message(error) + ")";
  return reason;
}

std::string DescribeSystemFailure(const std::string& what, int error) {
  return what + " (" + std::generic_category().message(error) + ")";
}

}  // namespace quillmoor
