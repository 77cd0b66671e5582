#pragma once
// The status-line words for an atlas file that could not be opened.

#include "document/PdfOpenStatus.h"

#include <string>

namespace quillmoor {

// Why `path` did not open, in the program's words; empty when it opened or
// when there is no such file (the caller has its own hint for that).
std::string OpenFailureHint(PdfOpenStatus status, const std::string& path);

}  // namespace quillmoor
