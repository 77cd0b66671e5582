#pragma once
// The export button: the page shown, saved as a JPEG picture at 300 dpi where
// the user chooses.

#include <functional>
#include <string>

namespace quillmoor {

class DocumentSession;

inline constexpr double kExportDpi = 300.0;

// Writes page `page` of the open document as a JPEG file at `dpi`, the
// resolution recorded in its header. False when nothing was written: no such
// page, a picture too large to make, or a file that cannot be written (which
// then leaves no partial file behind).
// `why`, when given, gets the reason of a failure.
bool writePagePicture(const DocumentSession& session, int page, const std::string& path,
                      double dpi = kExportDpi, std::string* why = nullptr);

// The export button's handler: asks for the file, then writes the current
// page there. A cancelled dialog writes nothing. A failure shows a message
// box with its reason; a success is told through `status`.
void exportPage(const DocumentSession& session, const std::function<void(const std::string&)>& status);

}  // namespace quillmoor
