#pragma once
// The session-bus name under which the one running Quillmoor window takes
// requests from later starts and from scripts, and the caller's side of it.
// Without a session bus every start is a window of its own.

#include "system/OpenRequest.h"

#include <QString>
#include <QVariantList>

namespace quillmoor {

namespace window_bus {
inline constexpr char kService[] = "org.quillmoor.Quillmoor";
inline constexpr char kObjectPath[] = "/org/quillmoor/Quillmoor";
inline constexpr char kInterface[] = "org.quillmoor.Quillmoor";
// OpenAtlas(code, page) -> bool: false when the catalogue has no such code.
inline constexpr char kOpenAtlas[] = "OpenAtlas";
// OpenFile(path, page) -> bool: false when the file does not open.
inline constexpr char kOpenFile[] = "OpenFile";
// Search(text): the search panel shows what the library holds of `text`.
inline constexpr char kSearch[] = "Search";
// Raise(): the window is shown above the others.
inline constexpr char kRaise[] = "Raise";
}  // namespace window_bus

struct WindowCallResult {
  enum class Outcome {
    NoWindow,  // no session bus, or no window has the name
    Taken,     // the window answered; `accepted` says what it made of it
    Failed,    // the window has the name but did not answer (error in `error`)
  };
  Outcome outcome = Outcome::NoWindow;
  bool accepted = false;
  QString error;
};

// Asks the running window to do `method` with `arguments`, waiting at most
// `timeoutMs` for its answer. Needs a QCoreApplication.
WindowCallResult CallRunningWindow(const char* method, const QVariantList& arguments, int timeoutMs = 10000);

// `request` as the call of the method that meets it (Raise for none).
WindowCallResult SendToRunningWindow(const OpenRequest& request);

}  // namespace quillmoor
