#pragma once
// Internal to the PDF engine layer: the process's MuPDF context, made with
// real locks so that clones of it may run on other threads at the same time.
// Each thread uses only its own context: the owner's thread the base one,
// every other thread a clone that the owner's thread takes with
// cloneForThread() and hands over, and that the other thread drops.

extern "C" {
#include <mupdf/fitz.h>
}

#include <array>
#include <cstddef>
#include <mutex>

namespace quillmoor {

class PdfContext {
 public:
  PdfContext();
  ~PdfContext();
  PdfContext(const PdfContext&) = delete;
  PdfContext& operator=(const PdfContext&) = delete;

  // Null when MuPDF could not start (no memory).
  fz_context* base() const { return ctx_; }
  // A context for one other thread, sharing the store and the locks; null
  // when there is no base context or no memory. Drop it with fz_drop_context.
  fz_context* cloneForThread() const;
  // The bytes MuPDF's store holds now (its items' own count of their size),
  // shared by every clone; for the soak benchmark. 0 without a context.
  std::size_t storeBytes() const;

 private:
  static void Lock(void* user, int lock);
  static void Unlock(void* user, int lock);

  std::array<std::mutex, FZ_LOCK_MAX> mutexes_;
  fz_context* ctx_ = nullptr;
};

}  // namespace quillmoor
