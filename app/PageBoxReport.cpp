/*
 * Connects diagnostic lines to the page boxes and the page view only when debug output is enabled
 * at the time of the call. Switching it on later connects nothing.
 */
#include "app/PageBoxReport.h"

#include "system/DiagnosticOutput.h"
#include "widgets/viewer/PageView.h"

#include <QLineEdit>

#include <string>

namespace quillmoor {
namespace {

void ReportBox(QLineEdit* box, const std::string& label) {
  if (!box) return;
  const auto report = [label](const QString& text) { DiagnosticOutput(label + ": " + text.toStdString()); };
  report(box->text());
  // The box is the context object, so reporting stops when the box is destroyed.
  QObject::connect(box, &QLineEdit::textChanged, box, report);
}

}  // namespace

void ReportPageBoxes(QLineEdit* pageBox, QLineEdit* pageCountBox) {
  if (!quillmoorDiagnostic().isDebugEnabled()) return;
  ReportBox(pageBox, "page box");
  ReportBox(pageCountBox, "page count");
}

void ReportSettledPages(PageView& view) {
  if (!quillmoorDiagnostic().isDebugEnabled()) return;
  QObject::connect(&view, &PageView::pageSettled, &view,
                   [](int page) { DiagnosticOutput("page settled: " + std::to_string(page)); });
}

}  // namespace quillmoor
