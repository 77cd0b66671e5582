// quillmoor-bench index: the library index over a shelf of sample atlas
// copies, against MuPDF's text extraction of the same pages alone.

#include "bench/BenchCommands.h"

#include "document/PdfPageText.h"
#include "search/LibraryIndexer.h"
#include "search/LibrarySearch.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace quillmoor::bench {
namespace {

namespace fs = std::filesystem;

// MakeShelf keeps copying while either minimum is unmet, so the shelf has at least 200 atlases and
// at least 5000 pages.
constexpr int kMinAtlases = 200;
constexpr int kMinPages = 5000;
// Each query is timed this many times, so QueryP95 pools 19 queries × 20 runs = 380 times.
constexpr int kQueryRuns = 20;

// Chinese words of 2 to 6 characters, codes, mixed, beginnings of a grade,
// a beam mark and a word ("lab" begins the sample's "0.4labE"), and no
// match.
const char* const kQueries[] = {"锚固", "箍筋", "加密区", "锚固长度", "楼梯抗震", "箍筋加密区", "钢筋锚固长度",
                                "抗震锚固长度修正", "16G101", "22G101-2", "HRB400", "16G101 混凝土",
                                "C30 锚固", "框架梁 箍筋", "HRB", "KL", "lab", "预应力管道", "xyzzy"};

// pages is the sum of the samples' page counts as read once in MakeShelf, not recounted from the
// copies.
struct Shelf {
  std::vector<IndexedAtlas> atlases;
  int pages = 0;
};

// The top-level 16G101-1.pdf beside the executable always comes first, followed by every PDF in
// the atlases subdirectory.
std::vector<std::string> SampleFiles() {
  const QDir dir(QCoreApplication::applicationDirPath());
  std::vector<std::string> files{dir.filePath(QStringLiteral("16G101-1.pdf")).toStdString()};
  for (const QString& name : QDir(dir.filePath(QStringLiteral("atlases"))).entryList({QStringLiteral("*.pdf")}))
    files.push_back(dir.filePath(QStringLiteral("atlases/") + name).toStdString());
  return files;
}

// Copies of the sample atlases in turn until there are enough atlases and pages.
Shelf MakeShelf(const std::string& dir) {
  Shelf shelf;
  const std::vector<std::string> samples = SampleFiles();
  PdfPageText reader;
  std::vector<int> pageCounts;
  // A sample that does not open counts 0 pages, so its copies add atlases but no pages.
  for (const std::string& sample : samples) pageCounts.push_back(reader.open(sample) ? reader.pageCount() : 0);
  for (int n = 0; n < kMinAtlases || shelf.pages < kMinPages; ++n) {
    // Samples are used round-robin; with two samples of 100 and 300 pages, 200 copies give 100 ×
    // 400 = 40000 pages, so the atlas minimum decides. A single 10-page sample needs 500 copies to
    // reach 5000 pages.
    const size_t which = static_cast<size_t>(n) % samples.size();
    // Ids start at 1 and give both the file name atlas-N.pdf and the code BENCH-N.
    const std::string id = std::to_string(n + 1);
    const std::string copy = dir + "/atlas-" + id + ".pdf";
    // Overwriting keeps a rerun into a directory that already holds copies from throwing.
    fs::copy_file(samples[which], copy, fs::copy_options::overwrite_existing);
    shelf.atlases.push_back({id, "BENCH-" + id, "copy of " + samples[which], copy});
    shelf.pages += pageCounts[which];
  }
  return shelf;
}

// Extraction alone, and the size of the text it gives after normalising.
double ExtractAll(const Shelf& shelf, double* textMiB) {
  size_t bytes = 0;
  const double ms = MillisecondsOf([&] {
    PdfPageText reader;
    for (const IndexedAtlas& atlas : shelf.atlases) {
      // Atlases that do not open are skipped, and pages without text add 0 bytes; opening each
      // file is inside the timed work.
      if (!reader.open(atlas.path)) continue;
      for (int page = 1; page <= reader.pageCount(); ++page) bytes += reader.pageText(page).value_or("").size();
    }
  });
  *textMiB = static_cast<double>(bytes) / (1024.0 * 1024.0);
  return ms;
}

// Used for the index's size on disk: the sum of every regular file beneath dir.
double DirectoryMiB(const std::string& dir) {
  std::uintmax_t bytes = 0;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir))
    if (entry.is_regular_file()) bytes += entry.file_size();
  return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

// Each query's times over the runs, as the search panel asks (50 hits).
std::vector<std::vector<double>> TimeQueries(const std::string& indexDir) {
  // Indexed [query][run]; runs are the outer loop, so every query is timed once before any is
  // timed again.
  std::vector<std::vector<double>> times(std::size(kQueries));
  for (int run = 0; run < kQueryRuns; ++run) {
    for (size_t q = 0; q < std::size(kQueries); ++q)
      times[q].push_back(MillisecondsOf([&] { SearchLibrary(indexDir, kQueries[q], 50); }));
  }
  return times;
}

double QueryP95(const std::vector<std::vector<double>>& times) {
  std::vector<double> all;
  for (const auto& perQuery : times) all.insert(all.end(), perQuery.begin(), perQuery.end());
  return Percentile(all, 0.95);
}

// Each query is run once more, untimed and without the 50-hit argument, only to report its hit
// count beside the median of its timed runs.
void PrintQueries(const std::string& indexDir, const std::vector<std::vector<double>>& times) {
  for (size_t q = 0; q < std::size(kQueries); ++q)
    std::printf("query %-24s %zu pages, median %.1f ms\n", kQueries[q], SearchLibrary(indexDir, kQueries[q]).hits.size(),
                Percentile(times[q], 0.5));
}

}  // namespace

int RunIndexBench(const QStringList& args) {
  if (!args.isEmpty()) {
    std::fprintf(stderr, "usage: quillmoor-bench index\n");
    return 2;
  }
  // The directory and everything written under it are removed when work goes out of scope.
  QTemporaryDir work;
  const std::string library = work.filePath(QStringLiteral("library")).toStdString();
  const std::string indexDir = work.filePath(QStringLiteral("index")).toStdString();
  fs::create_directories(library);
  const Shelf shelf = MakeShelf(library);
  std::printf("library: %zu atlases, %d pages\n", shelf.atlases.size(), shelf.pages);

  double textMiB = 0;
  const double extractMs = ExtractAll(shelf, &textMiB);
  IndexReport report;
  const double indexMs = MillisecondsOf([&] { report = LibraryIndexer(indexDir).update(shelf.atlases); });
  if (!report.ok) {
    std::fprintf(stderr, "quillmoor-bench index: %s\n", report.error.c_str());
    return 1;
  }
  IndexReport again;
  // A second update over the unchanged shelf times how long the indexer takes to find that nothing
  // needs reading.
  const double reindexMs = MillisecondsOf([&] { again = LibraryIndexer(indexDir).update(shelf.atlases); });
  std::printf("indexed: %d read, %d pages in %.0f ms; extraction alone %.0f ms\n", report.read, report.pages, indexMs,
              extractMs);
  std::printf("unchanged re-index: %d unchanged, %d read in %.1f ms\n", again.unchanged, again.read, reindexMs);
  const std::vector<std::vector<double>> queryTimes = TimeQueries(indexDir);
  PrintQueries(indexDir, queryTimes);

  // Pages per second; for example, 5000 pages in 2500 ms give 2000 pages/s.
  const double indexRate = shelf.pages / (indexMs / 1000.0);
  const double extractRate = shelf.pages / (extractMs / 1000.0);
  // The ratio equals extractMs / indexMs, so a value below 1 means indexing took longer than
  // extraction alone.
  std::printf("index: %d pages at %.0f pages/s (extraction alone %.0f pages/s, ratio %.2f), unchanged re-index %.0f ms, "
              "query p95 %.1f ms, index %.1f MiB for text of %.1f MiB\n",
              shelf.pages, indexRate, extractRate, indexRate / extractRate, reindexMs, QueryP95(queryTimes),
              DirectoryMiB(indexDir), textMiB);
  return 0;
}

}  // namespace quillmoor::bench
