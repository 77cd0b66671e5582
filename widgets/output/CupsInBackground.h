#pragma once
// What the print dialog asks of CUPS, done on a thread of its own so that a
// large atlas spooling to the scheduler, or a scheduler slow to answer (a
// print server gone from the network), never holds the window. Each request
// has a fresh thread: libcups keeps its scheduler and last error per thread.
// The answer runs on the thread of `context`, and not at all once `context`
// is gone.

#include "system/CupsPrinting.h"

#include <functional>
#include <string>
#include <vector>

class QObject;

namespace quillmoor {

struct PrintJobRequest {
  std::string printer;
  std::string pdfPath;
  CupsJobOptions options;
  std::string title;
};

// Sends `request` (see CupsPrintPdf); `done` gets the reason the queue
// refused the job, or an empty text when it took it.
void SendPrintJobInBackground(QObject* context, PrintJobRequest request,
                              std::function<void(const std::string& why)> done);

// Lists the queues, the default first, each with its paper sizes (see
// CupsQueueNames and CupsPaperSizes).
void ListQueuesInBackground(QObject* context, std::function<void(std::vector<CupsQueue> queues)> done);

}  // namespace quillmoor
