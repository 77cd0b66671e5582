#include "app/StatusLine.h"

#include "system/DiagnosticOutput.h"
#include "widgets/ui/UiElements.h"

#include <QLabel>

namespace quillmoor {

void SetStatusText(QWidget* mainWindow, const std::string& text) {
  if (auto* line = FindElementAs<QLabel>(mainWindow, kStatusLineId)) {
    line->setText(QString::fromStdString(text));
    line->update();
  }
  // Tests that drive the program from outside read the line here.
  if (quillmoorDiagnostic().isDebugEnabled()) DiagnosticOutput("status line: " + text);
}

std::string StatusText(QWidget* mainWindow) {
  const auto* line = FindElementAs<QLabel>(mainWindow, kStatusLineId);
  return line ? line->text().toStdString() : std::string();
}

}  // namespace quillmoor
