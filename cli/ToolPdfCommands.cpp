// PDF commands: what the engine layer reads from a file, as the viewer sees it.

#include "cli/ToolCommands.h"

#include "document/PdfDocument.h"
#include "document/PictureDpiLimit.h"
#include "system/CupsPrinting.h"
#include "widgets/viewer/DocumentSession.h"
#include "widgets/output/PageExport.h"

#include <cmath>
#include <memory>
#include <cstdio>
#include <string>

namespace quillmoor::tool {

namespace {

const char* LoadFailureText(PdfOpenStatus result) {
  switch (result) {
    case PdfOpenStatus::Opened: return "loaded";
    case PdfOpenStatus::Encrypted: return "the document needs a password";
    case PdfOpenStatus::NotFound:
    case PdfOpenStatus::Damaged:
    case PdfOpenStatus::NoPages: break;
  }
  return "not a readable PDF document";
}

// Says on stderr why FILE did not open.
void ReportLoadFailure(const char* command, const QString& file, PdfOpenStatus result) {
  std::fprintf(stderr, "quillmoor-tool %s: %s: %s\n", command, qPrintable(file), LoadFailureText(result));
}

// The document of the one FILE argument; otherwise null with `status` the
// exit status, the reason said.
std::unique_ptr<PdfDocument> OpenOneDocument(const char* command, const QStringList& args, int* status) {
  if (args.size() != 1 || args.front().startsWith(QLatin1String("--"))) {
    std::fprintf(stderr, "quillmoor-tool %s: expects one FILE\n", command);
    *status = kUsageError;
    return nullptr;
  }
  PdfDocumentOpening opening = PdfDocument::Open(args.front().toStdString());
  if (!opening.document) ReportLoadFailure(command, args.front(), opening.status);
  *status = opening.document ? 0 : 1;
  return std::move(opening.document);
}

int RunInfo(const QStringList& args) {
  int status = 0;
  const std::unique_ptr<PdfDocument> document = OpenOneDocument("info", args, &status);
  if (!document) return status;
  std::printf("pages: %d\noutline: %d\n", document->pageCount(), document->outlineCount());
  return 0;
}

// A title on one line: tabs and line breaks inside it become spaces.
std::string OneLine(std::string text) {
  for (char& c : text)
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  return text;
}

// One line per entry in the viewer's order: page, tab, title.
int RunOutline(const QStringList& args) {
  int status = 0;
  const std::unique_ptr<PdfDocument> document = OpenOneDocument("outline", args, &status);
  if (!document) return status;
  for (int entry = 1; entry <= document->outlineCount(); ++entry)
    std::printf("%d\t%s\n", document->outlinePage(entry), OneLine(document->outlineTitle(entry)).c_str());
  return 0;
}

struct ExportRequest {
  QString file;
  int page = 0;
  double dpi = kExportDpi;
  QString out;
};

bool ParseExportArgs(const QStringList& args, ExportRequest* request) {
  bool ok = true;
  for (qsizetype i = 0; ok && i < args.size(); ++i) {
    const QString& a = args[i];
    const bool hasValue = i + 1 < args.size();
    if (a == QLatin1String("--page") && hasValue) request->page = args[++i].toInt(&ok);
    else if (a == QLatin1String("--dpi") && hasValue) request->dpi = args[++i].toDouble(&ok);
    else if (a == QLatin1String("--out") && hasValue) request->out = args[++i];
    else if (!a.startsWith(QLatin1String("--")) && request->file.isEmpty()) request->file = a;
    else ok = false;
  }
  return ok && !request->file.isEmpty() && !request->out.isEmpty() && request->page != 0 &&
         std::isfinite(request->dpi) && request->dpi > 0;
}

// True when the page can be drawn at the asked dpi; otherwise says the
// range that can.
bool CheckDpiWithinRange(const PdfDocument& document, const ExportRequest& request) {
  const int largest = document.largestJpegDpi(request.page);
  if (request.dpi >= kMinPictureDpi && request.dpi <= largest) return true;
  if (largest < kMinPictureDpi)
    std::fprintf(stderr, "quillmoor-tool export-page: page %d is too large to be drawn as one picture\n", request.page);
  else
    std::fprintf(stderr,
                 "quillmoor-tool export-page: --dpi must be between %d and %d for page %d "
                 "(a picture holds at most %lld pixels, %d a side)\n",
                 kMinPictureDpi, largest, request.page, kMaxRenderPixels, kMaxJpegSide);
  return false;
}

// The page written the way the export button writes it.
int RunExportPage(const QStringList& args) {
  ExportRequest request;
  if (!ParseExportArgs(args, &request)) {
    std::fprintf(stderr, "quillmoor-tool export-page: expects FILE, a page number, a positive dpi and an output file\n");
    return kUsageError;
  }
  DocumentSession session{QString()};
  const PdfOpenStatus opened = session.openDocument(request.file.toStdString());
  if (opened != PdfOpenStatus::Opened) {
    ReportLoadFailure("export-page", request.file, opened);
    return 1;
  }
  const int pages = session.readPageCount();
  if (request.page < 1 || request.page > pages) {
    std::fprintf(stderr, "quillmoor-tool export-page: page %d is outside 1 to %d\n", request.page, pages);
    return 1;
  }
  if (!CheckDpiWithinRange(*session.document(), request)) return 1;
  const std::string out = request.out.toStdString();
  if (!writePagePicture(session, request.page, out, request.dpi)) {
    std::fprintf(stderr, "quillmoor-tool export-page: page %d at %g dpi could not be rendered or written to %s\n",
                 request.page, request.dpi, out.c_str());
    return 1;
  }
  return 0;
}

// The print queues as the print button sees them. None (or no scheduler to
// ask) is a failure: the print button could print nowhere.
int RunPrinters(const QStringList& args) {
  if (!args.isEmpty()) {
    std::fprintf(stderr, "quillmoor-tool printers: expects no arguments\n");
    return kUsageError;
  }
  const std::string names = CupsPrinterNames();
  if (names.empty()) {
    std::fprintf(stderr, "quillmoor-tool printers: no print queue\n");
    return 1;
  }
  std::fputs(names.c_str(), stdout);
  return 0;
}

}  // namespace

std::vector<ToolCommand> pdfCommands() {
  return {
      {"info", "FILE", "print the page count and the number of outline entries of a PDF file", RunInfo},
      {"outline", "FILE", "print a PDF file's outline as the viewer shows it: page, tab, title", RunOutline},
      {"export-page", "FILE --page N [--dpi D] --out OUT.jpg",
       "write one page of a PDF file as a JPEG picture, the way the export button does", RunExportPage},
      {"printers", "", "list the print queues the print button can use", RunPrinters},
  };
}

}  // namespace quillmoor::tool
