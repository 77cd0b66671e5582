#pragma once
// Telling one atlas file from another without reading all of it.

#include "user/UserRecords.h"

#include <string>

namespace quillmoor {

// The identity of the file at `path` (see FileIdentity): its size and the
// SHA-256 of its first and last 64 KiB; unknown when it cannot be read.
FileIdentity IdentifyFile(const std::string& path);

}  // namespace quillmoor
