#pragma once
// Print queues and print jobs through CUPS, for the PDF engine layer.
// The scheduler is the one libcups chooses: the CUPS_SERVER environment
// variable, then the user's client.conf, then the local scheduler.
// Failures are results; nothing here shows anything.

#include <string>
#include <vector>

namespace quillmoor {

// The queue names, the default queue first. Empty when there is no queue or
// no scheduler answers.
std::vector<std::string> CupsQueueNames();

// The queue names, each between double quotes, one a line, the default queue
// first. Empty when there is no queue or no scheduler answers.
std::string CupsPrinterNames();

// Whether `pageRange` names pages of a document of `pageCount` pages: page
// numbers and spans "a-b" (a <= b) separated by commas, all within 1 to
// `pageCount`, nothing else.
bool IsPageRangeWithin(const std::string& pageRange, int pageCount);

// A paper size a queue takes: its media name as sent with a job
// ("iso_a3_297x420mm") and the name shown to the user ("A3").
struct CupsPaper {
  std::string media;
  std::string label;
};

// The paper sizes of the queue `printer`, its default first. Empty when the
// queue names none or cannot be asked.
std::vector<CupsPaper> CupsPaperSizes(const std::string& printer);

// A queue and its paper sizes, as a print dialog offers them.
struct CupsQueue {
  std::string name;
  std::vector<CupsPaper> paperSizes;
};

// What a print job asks of the queue beside its pages. An empty media and
// one copy leave the queue's defaults.
struct CupsJobOptions {
  std::string pageRange;
  int copies = 1;
  std::string media;
  bool fitToPage = false;
};

// As CupsPrintPdf below, with the copies, paper and scaling of `options`.
// When the queue does not accept the job, `why` (if given) gets CUPS's reason.
int CupsPrintPdf(const std::string& printer, const std::string& pdfPath, const CupsJobOptions& options,
                 const std::string& title, std::string* why = nullptr);

// Sends the PDF file itself to the queue `printer`, asking for the pages of
// `pageRange` only, under the job title `title`: the printer's own drivers
// draw the pages, so drawings stay vector at the printer's resolution.
// The CUPS job id, or 0 when the queue did not accept the job.
int CupsPrintPdf(const std::string& printer, const std::string& pdfPath, const std::string& pageRange,
                 const std::string& title);

}  // namespace quillmoor
