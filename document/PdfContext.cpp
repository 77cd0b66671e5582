/*
 * Keeps one MuPDF context per process, built with mutex-backed locks, hands out clones of it to
 * threads, and sums the store's size from MuPDF's debug listing. Shared holds only a weak
 * reference, so the context lives as long as some holder does. cloneForThread and storeBytes both
 * use the base context under baseUse_, and Lock and Unlock map MuPDF's lock numbers onto mutexes_
 * through the user pointer.
 */
#include "document/PdfContext.h"

#include "document/MupdfCall.h"
#include "system/DiagnosticOutput.h"

#include <cstdlib>
#include <string_view>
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
  // MuPDF calls Lock and Unlock with `this` as user data, so they reach this object's mutexes_.
  const fz_locks_context locks{this, &PdfContext::Lock, &PdfContext::Unlock};
  ctx_ = fz_new_context(nullptr, &locks, FZ_STORE_DEFAULT);
  if (!ctx_) return;
  fz_set_warning_callback(ctx_, ReportToDiagnostics, nullptr);
  fz_set_error_callback(ctx_, ReportToDiagnostics, nullptr);
}

PdfContext::~PdfContext() { fz_drop_context(ctx_); }

std::shared_ptr<PdfContext> PdfContext::Shared() {
  static std::mutex mutex;
  // Once the last holder lets go, the next call builds a fresh context.
  static std::weak_ptr<PdfContext> alive;
  std::lock_guard lock(mutex);
  std::shared_ptr<PdfContext> context = alive.lock();
  if (!context) {
    context = std::make_shared<PdfContext>();
    alive = context;
  }
  return context;
}

fz_context* PdfContext::cloneForThread() const {
  std::lock_guard lock(baseUse_);
  return ctx_ ? fz_clone_context(ctx_) : nullptr;
}

// MuPDF keeps the store's total to itself; its listing gives each item's size.
std::size_t PdfContext::storeBytes() const {
  if (!ctx_) return 0;
  std::lock_guard lock(baseUse_);
  fz_buffer* listing = MupdfCall(ctx_, static_cast<fz_buffer*>(nullptr), [&] { return fz_new_buffer(ctx_, 4096); });
  if (!listing) return 0;
  const bool listed = MupdfCall(ctx_, false, [&] {
    fz_output* out = fz_new_output_with_buffer(ctx_, listing);
    fz_try(ctx_) {
      fz_debug_store(ctx_, out);
      fz_close_output(ctx_, out);
    }
    fz_always(ctx_) { fz_drop_output(ctx_, out); }
    // Rethrowing after the output is dropped makes the outer MupdfCall give false, so an
    // unfinished listing counts as 0 bytes.
    fz_catch(ctx_) { fz_rethrow(ctx_); }
    return true;
  });
  unsigned char* data = nullptr;
  const std::size_t length = listed ? fz_buffer_storage(ctx_, listing, &data) : 0;
  const std::string text(reinterpret_cast<const char*>(data), length);
  fz_drop_buffer(ctx_, listing);
  std::size_t bytes = 0;
  constexpr std::string_view kSize = "[size=";
  // Each item's size follows "[size=" in decimal: "[size=1200]" and "[size=300]" add up to 1500.
  for (std::size_t at = text.find(kSize); at != std::string::npos; at = text.find(kSize, at + 1))
    bytes += std::strtoull(text.c_str() + at + kSize.size(), nullptr, 10);
  return bytes;
}

void PdfContext::Lock(void* user, int lock) { static_cast<PdfContext*>(user)->mutexes_[static_cast<size_t>(lock)].lock(); }

void PdfContext::Unlock(void* user, int lock) {
  static_cast<PdfContext*>(user)->mutexes_[static_cast<size_t>(lock)].unlock();
}

}  // namespace quillmoor
