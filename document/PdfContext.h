#pragma once
// Internal to the PDF engine layer: the process's MuPDF context, made with
// real locks so that clones of it may run on other threads at the same time.
// Nobody draws with the base context: every open document and every render
// thread works in a clone of its own, sharing the store (fonts, images) and
// the locks, and drops it when done. Clones are taken one at a time.

extern "C" {
#include <mupdf/fitz.h>
}

#include <array>
#include <cstddef>
#include <memory>
#include <mutex>

namespace quillmoor {

class PdfContext {
 public:
  // The context every document and render thread of the process shares,
  // made when none is alive and gone with the last of its holders.
  static std::shared_ptr<PdfContext> Shared();

  PdfContext();
  ~PdfContext();
  PdfContext(const PdfContext&) = delete;
  PdfContext& operator=(const PdfContext&) = delete;

  // Null when MuPDF could not start (no memory).
  fz_context* base() const { return ctx_; }
  // A context for one user (a document, a thread), sharing the store and the
  // locks; null when there is no base context or no memory. Any thread may
  // ask. Drop it with fz_drop_context.
  fz_context* cloneForThread() const;
  // The bytes MuPDF's store holds now (its items' own count of their size),
  // shared by every clone; for the soak benchmark. 0 without a context.
  std::size_t storeBytes() const;

 private:
  static void Lock(void* user, int lock);
  static void Unlock(void* user, int lock);

  std::array<std::mutex, FZ_LOCK_MAX> mutexes_;
  mutable std::mutex baseUse_;  // the base context, read by every clone made
  fz_context* ctx_ = nullptr;
};

}  // namespace quillmoor
