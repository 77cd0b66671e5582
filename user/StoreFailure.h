#pragma once
// The short reason the user reads when the store cannot keep something:
// "无法保存阅读记录：<reason>".

#include <string>

namespace quillmoor {

class SqliteDatabase;

// The library's message for the database's last failure, with the system's
// reason when a file access failed: "unable to open database file
// (Permission denied)".
std::string DescribeStoreFailure(const SqliteDatabase& database);

// `what` with the system's reason for `error` (an errno value).
std::string DescribeSystemFailure(const std::string& what, int error);

}  // namespace quillmoor
