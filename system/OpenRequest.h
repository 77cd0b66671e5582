#pragma once
// A request to the window: an atlas by its code or a PDF file, at a page, or
// a library search. Made from a command line and carried over the session
// bus to the window that is already running.

#include <QString>

namespace quillmoor {

// What a start or a script asks the window to show, beyond the default atlas.
struct OpenRequest {
  enum class Kind {
    None,    // the default atlas at page 1
    Atlas,   // `target` is a catalogue code
    File,    // `target` is an absolute path of a PDF
    Search,  // `target` is a query for the search panel
  };
  Kind kind = Kind::None;
  QString target;
  int page = 0;  // 0: none asked (page 1)
};

// A page number as typed: digits, 1 or more; 0 for anything else.
int ParsePageNumber(const QString& text);

// "CODE", "CODE:PAGE", "FILE.pdf", "FILE.pdf:PAGE" or a file:// address as
// an atlas or file request; kind None with `error` set when PAGE is not a
// page number.
struct ParsedTarget {
  OpenRequest request;
  QString error;
};
ParsedTarget ParseOpenTarget(const QString& argument);

}  // namespace quillmoor
