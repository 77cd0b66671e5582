#pragma once
// A print job sent on a thread of its own, so that a large atlas spooling to
// the scheduler, or a scheduler slow to answer, never holds the window.
// Each job has a fresh thread: libcups keeps its scheduler and last error
// per thread.

#include "system/CupsPrinting.h"

#include <functional>
#include <string>

class QObject;

namespace quillmoor {

struct PrintJobRequest {
  std::string printer;
  std::string pdfPath;
  CupsJobOptions options;
  std::string title;
};

// Sends `request` (see CupsPrintPdf) and then runs `done` on the thread of
// `context` with the reason the queue refused the job, or an empty text when
// it took it. Nothing runs once `context` is gone.
void SendPrintJobInBackground(QObject* context, PrintJobRequest request,
                              std::function<void(const std::string& why)> done);

}  // namespace quillmoor
