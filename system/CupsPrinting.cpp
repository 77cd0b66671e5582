#include "system/CupsPrinting.h"

#include "system/DiagnosticOutput.h"

#include <cups/cups.h>

#include <charconv>
#include <fstream>
#include <string_view>

namespace quillmoor {
namespace {

std::string Quoted(const char* name) { return std::string("\"") + name + "\""; }

// A page number of 1 to pageCount, all digits.
bool ReadPage(std::string_view text, int pageCount, int* page) {
  if (text.empty() || text.front() < '0' || text.front() > '9') return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), *page);
  return error == std::errc() && end == text.data() + text.size() && *page >= 1 && *page <= pageCount;
}

// A scheduler that takes the connection and then never answers (stopped half
// way, or a print server gone from the network) would hold the print button's
// handler for ever: the connection and every answer on it are waited for a
// bounded time, after which the exchange fails as with no scheduler at all.
constexpr int kConnectTimeoutMs = 5000;
constexpr double kAnswerTimeoutSeconds = 10.0;

struct SchedulerConnection {
  http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), /*blocking=*/1,
                              kConnectTimeoutMs, nullptr);
  SchedulerConnection() {
    if (http) httpSetTimeout(http, kAnswerTimeoutSeconds, nullptr, nullptr);
  }
  ~SchedulerConnection() { httpClose(http); }
  SchedulerConnection(const SchedulerConnection&) = delete;
  SchedulerConnection& operator=(const SchedulerConnection&) = delete;
};

bool IsSpanWithin(std::string_view span, int pageCount) {
  const std::size_t dash = span.find('-');
  int first = 0;
  int last = 0;
  if (dash == std::string_view::npos) return ReadPage(span, pageCount, &first);
  return ReadPage(span.substr(0, dash), pageCount, &first) && ReadPage(span.substr(dash + 1), pageCount, &last) &&
         first <= last;
}

}  // namespace

std::string CupsPrinterNames() {
  const SchedulerConnection scheduler;
  if (!scheduler.http) return {};
  cups_dest_t* dests = nullptr;
  const int count = cupsGetDests2(scheduler.http, &dests);
  std::string defaultName;
  std::string others;
  for (int i = 0; i < count; ++i) {
    // Instances are option sets of a queue, not queues of their own.
    if (dests[i].instance) continue;
    if (dests[i].is_default) defaultName = Quoted(dests[i].name);
    else others += Quoted(dests[i].name) + "\n";
  }
  cupsFreeDests(count, dests);
  return defaultName.empty() ? others : defaultName + "\n" + others;
}

bool IsPageRangeWithin(const std::string& pageRange, int pageCount) {
  if (pageRange.empty()) return false;
  std::string_view rest = pageRange;
  for (;;) {
    const std::size_t comma = rest.find(',');
    if (!IsSpanWithin(rest.substr(0, comma), pageCount)) return false;
    if (comma == std::string_view::npos) return true;
    rest.remove_prefix(comma + 1);
  }
}

int CupsPrintPdf(const std::string& printer, const std::string& pdfPath, const std::string& pageRange,
                 const std::string& title) {
  // CUPS would create the job before finding the file unreadable and leave
  // a cancelled job in the queue's history.
  if (!std::ifstream(pdfPath, std::ios::binary).is_open()) return 0;
  const SchedulerConnection scheduler;
  if (!scheduler.http) {
    DiagnosticOutput("Printing to " + printer + ": no scheduler answers at " + cupsServer());
    return 0;
  }
  cups_option_t* options = nullptr;
  const int optionCount = cupsAddOption("page-ranges", pageRange.c_str(), 0, &options);
  const int job = cupsPrintFile2(scheduler.http, printer.c_str(), pdfPath.c_str(), title.c_str(), optionCount,
                                 options);
  cupsFreeOptions(optionCount, options);
  if (job == 0) DiagnosticOutput("Printing to " + printer + ": " + cupsLastErrorString());
  return job;
}

}  // namespace quillmoor
