#include "system/CupsPrinting.h"

#include "system/DiagnosticOutput.h"

#include <cups/cups.h>

#include <charconv>
#include <cstdio>
#include <fstream>
#include <string_view>
#include <vector>

namespace quillmoor {
namespace {

std::string Quoted(const std::string& name) { return "\"" + name + "\""; }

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

// The size's common name and measures, "A4 (210 x 297 mm)". CUPS's own
// localised names of a PPD queue's sizes drop the common name and call
// every size borderless.
std::string PaperLabel(const char* media) {
  const pwg_media_t* size = pwgMediaForPWG(media);
  if (!size) return media;
  char measures[64];
  std::snprintf(measures, sizeof measures, "%g x %g mm", size->width / 100.0, size->length / 100.0);
  return size->ppd ? std::string(size->ppd) + " (" + measures + ")" : std::string(measures);
}

// The queue's "media-supported" keywords, its "media-default" first.
std::vector<CupsPaper> ListPaperSizes(http_t* http, cups_dest_t* dest, cups_dinfo_t* info) {
  std::vector<CupsPaper> sizes;
  const auto add = [&](const char* media) {
    if (!media || !*media) return;
    for (const CupsPaper& known : sizes)
      if (known.media == media) return;
    sizes.push_back({media, PaperLabel(media)});
  };
  if (ipp_attribute_t* fallback = cupsFindDestDefault(http, dest, info, CUPS_MEDIA))
    add(ippGetString(fallback, 0, nullptr));
  if (ipp_attribute_t* supported = cupsFindDestSupported(http, dest, info, CUPS_MEDIA))
    for (int i = 0; i < ippGetCount(supported); ++i) add(ippGetString(supported, i, nullptr));
  return sizes;
}

// The options CUPS reads from a job: the pages always, the rest only where
// they differ from the queue's defaults.
int AddJobOptions(const CupsJobOptions& options, cups_option_t** list) {
  int count = cupsAddOption("page-ranges", options.pageRange.c_str(), 0, list);
  if (options.copies > 1) count = cupsAddIntegerOption("copies", options.copies, count, list);
  if (!options.media.empty()) count = cupsAddOption("media", options.media.c_str(), count, list);
  if (options.fitToPage) count = cupsAddOption("fit-to-page", "true", count, list);
  return count;
}

}  // namespace

std::vector<std::string> CupsQueueNames() {
  const SchedulerConnection scheduler;
  if (!scheduler.http) return {};
  cups_dest_t* dests = nullptr;
  const int count = cupsGetDests2(scheduler.http, &dests);
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) {
    // Instances are option sets of a queue, not queues of their own.
    if (dests[i].instance) continue;
    if (dests[i].is_default) names.insert(names.begin(), dests[i].name);
    else names.emplace_back(dests[i].name);
  }
  cupsFreeDests(count, dests);
  return names;
}

std::string CupsPrinterNames() {
  std::string list;
  for (const std::string& name : CupsQueueNames()) list += Quoted(name) + "\n";
  return list;
}

std::vector<CupsPaper> CupsPaperSizes(const std::string& printer) {
  const SchedulerConnection scheduler;
  if (!scheduler.http) return {};
  cups_dest_t* dest = cupsGetNamedDest(scheduler.http, printer.c_str(), nullptr);
  if (!dest) return {};
  std::vector<CupsPaper> sizes;
  if (cups_dinfo_t* info = cupsCopyDestInfo(scheduler.http, dest)) {
    sizes = ListPaperSizes(scheduler.http, dest, info);
    cupsFreeDestInfo(info);
  }
  cupsFreeDests(1, dest);
  return sizes;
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
  CupsJobOptions options;
  options.pageRange = pageRange;
  return CupsPrintPdf(printer, pdfPath, options, title);
}

int CupsPrintPdf(const std::string& printer, const std::string& pdfPath, const CupsJobOptions& options,
                 const std::string& title, std::string* why) {
  // The diagnostics speak to the developer; `why` is shown to the user.
  const auto refuse = [&](const std::string& reason, const std::string& shown) {
    DiagnosticOutput("Printing to " + printer + ": " + reason);
    if (why) *why = shown;
    return 0;
  };
  if (options.copies < 1) return refuse("no copies asked for", "份数至少为 1");
  // CUPS would create the job before finding the file unreadable and leave
  // a cancelled job in the queue's history.
  if (!std::ifstream(pdfPath, std::ios::binary).is_open())
    return refuse("cannot read " + pdfPath, "无法读取 " + pdfPath);
  const SchedulerConnection scheduler;
  if (!scheduler.http)
    return refuse(std::string("no scheduler answers at ") + cupsServer(), "打印服务（CUPS）没有响应");
  cups_option_t* list = nullptr;
  const int count = AddJobOptions(options, &list);
  const int job = cupsPrintFile2(scheduler.http, printer.c_str(), pdfPath.c_str(), title.c_str(), count, list);
  cupsFreeOptions(count, list);
  return job != 0 ? job : refuse(cupsLastErrorString(), cupsLastErrorString());
}

}  // namespace quillmoor
