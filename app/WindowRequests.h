#pragma once
// What the running window does for a request from its command line, from a
// later start or from a script: open an atlas by its code or any PDF at a
// page, or search the library. Each request raises the window; what could
// not be done is said in the status line and the window keeps what it shows.

#include "app/CommandLine.h"

#include <QString>

#include <functional>
#include <string>

namespace quillmoor {

struct AppState;

class WindowRequests {
 public:
  explicit WindowRequests(AppState& state) : state_(state) {}

  // False when the request could not be met (an unknown code, a file that
  // does not open); `why` then holds what the status line says.
  bool apply(const OpenRequest& request, QString* why = nullptr);

  bool openAtlas(const QString& code, int page, QString* why = nullptr);
  bool openFile(const QString& path, int page, QString* why = nullptr);
  void search(const QString& text);

  // Shows the window above the others, restored if it was minimised.
  void raiseWindow();

 private:
  bool openCatalogueAtlas(const std::string& atlasId, int page, QString* why);
  // Another atlas opened is a jump the reader can go back from.
  bool openAsJump(const std::function<bool()>& open);
  void sayPageMissing(int page);
  QString statusText() const;

  AppState& state_;
};

}  // namespace quillmoor
