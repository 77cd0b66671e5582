/*
 * Writes each text at debug level under a category that lets only warnings through by default.
 */
#include "system/DiagnosticOutput.h"

Q_LOGGING_CATEGORY(quillmoorDiagnostic, "quillmoor.diagnostic", QtWarningMsg)

namespace quillmoor {

void DiagnosticOutput(const std::string& text) {
  qCDebug(quillmoorDiagnostic).noquote() << QString::fromStdString(text);
}

}  // namespace quillmoor
