#include "document/PdfContext.h"

#include "system/DiagnosticOutput.h"

#include <string>

namespace quillmoor {
namespace {

// MuPDF's warnings and errors go where the program's other unseen failures go.
void ReportToDiagnostics(void* /*user*/, const char* message) {
  try {
    DiagnosticOutput(std::string("PDF engine: ") + message);
  } catch (...) {
    // A callback must not throw into MuPDF; losing one diagnostic line is fine.
  }
}

}  // namespace

PdfContext::PdfContext() {
  const fz_locks_context locks{this, &PdfContext::Lock, &PdfContext::Unlock};
  ctx_ = fz_new_context(nullptr, &locks, FZ_STORE_DEFAULT);
  if (!ctx_) return;
  fz_set_warning_callback(ctx_, ReportToDiagnostics, nullptr);
  fz_set_error_callback(ctx_, ReportToDiagnostics, nullptr);
}

PdfContext::~PdfContext() { fz_drop_context(ctx_); }

fz_context* PdfContext::cloneForThread() const { return ctx_ ? fz_clone_context(ctx_) : nullptr; }

void PdfContext::Lock(void* user, int lock) { static_cast<PdfContext*>(user)->mutexes_[static_cast<size_t>(lock)].lock(); }

void PdfContext::Unlock(void* user, int lock) {
  static_cast<PdfContext*>(user)->mutexes_[static_cast<size_t>(lock)].unlock();
}

}  // namespace quillmoor
