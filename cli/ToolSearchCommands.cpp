// Full-text commands: build or update the library index, and search it.

#include "cli/ToolCommands.h"

#include "search/AtlasesWithoutText.h"
#include "search/IndexLocation.h"
#include "search/LibraryAtlases.h"
#include "search/LibraryIndexer.h"
#include "search/LibrarySearch.h"

#include <QCoreApplication>

#include <cstdio>
#include <optional>
#include <set>
#include <string>

namespace quillmoor::tool {

namespace {

// Filled by ParseSearchOptions. An empty dataDir or indexDir means the default location, and limit
// stays 0 unless --limit is given.
struct SearchOptions {
  QString dataDir;
  QString indexDir;
  int limit = 0;
  QStringList words;
};

// "--data-dir", "--index" and "--limit" (when allowed) with their values,
// and plain words. Nothing for an unknown option, a missing value or a
// limit that is not a positive number.
std::optional<SearchOptions> ParseSearchOptions(const QStringList& args, bool forSearch) {
  SearchOptions options;
  for (qsizetype i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    // hasValue guards each option that consumes args[i + 1]. An option given last without a value
    // falls through to the final branch and fails.
    const bool hasValue = i + 1 < args.size();
    bool ok = true;
    // With forSearch, the arguments --limit 5 river -- --x give limit 5 and the words river and
    // --x. After "--" every remaining argument is a word and i jumps to the end. Without
    // forSearch, --limit and plain words reach the final branch and fail.
    if (a == QLatin1String("--index") && hasValue) options.indexDir = args[++i];
    else if (a == QLatin1String("--data-dir") && hasValue && !forSearch) options.dataDir = args[++i];
    else if (a == QLatin1String("--limit") && hasValue && forSearch) options.limit = args[++i].toInt(&ok);
    else if (a == QLatin1String("--") && forSearch) options.words += args.mid(i + 1), i = args.size();
    else if (!a.startsWith(QLatin1String("--")) && forSearch) options.words += a;
    else ok = false;
    // ok turns false either from the final branch or when toInt cannot read the --limit value. A
    // negative limit is refused as well, while 0 passes.
    if (!ok || (forSearch && options.limit < 0)) return std::nullopt;
  }
  return options;
}

std::string IndexDirectoryOf(const SearchOptions& options) {
  // An empty --index value counts the same as no --index at all.
  return options.indexDir.isEmpty() ? DefaultIndexDirectory() : options.indexDir.toStdString();
}

int RunIndex(const QStringList& args) {
  const std::optional<SearchOptions> options = ParseSearchOptions(args, false);
  if (!options) {
    std::fprintf(stderr, "quillmoor-tool index: unknown option or missing value\n");
    return kUsageError;
  }
  // Without --data-dir, the atlases are listed from the directory holding the running executable.
  const std::string dataDir =
      (options->dataDir.isEmpty() ? QCoreApplication::applicationDirPath() : options->dataDir).toStdString();
  std::string error;
  const std::optional<std::vector<IndexedAtlas>> atlases = ListLibraryAtlases(dataDir, error);
  if (!atlases) {
    std::fprintf(stderr, "quillmoor-tool index: %s\n", error.c_str());
    return 1;
  }
  const std::string indexDir = IndexDirectoryOf(*options);
  // A failed update ends the command with status 1 before anything is written to stdout.
  const IndexReport report = LibraryIndexer(indexDir).update(*atlases);
  if (!report.ok) {
    std::fprintf(stderr, "quillmoor-tool index: %s\n", report.error.c_str());
    return 1;
  }
  if (report.rebuilt) std::printf("rebuilt: the index in %s could not be trusted\n", indexDir.c_str());
  std::printf("read: %d (without text: %d)\nunchanged: %d\nfailed: %d\nwithout file: %d\nremoved: %d\npages: %d\n",
              report.read, report.noText, report.unchanged, report.failed, report.missing, report.removed,
              report.pages);
  return 0;
}

// Atlases without a text layer are never found; saying so once tells why.
void PrintAtlasesWithoutText(const std::string& indexDir) {
  const AtlasesWithoutText listed = ListAtlasesWithoutText(indexDir);
  // A listing failure is reported on stderr but does not change the exit status, and whatever
  // atlases were listed are still printed.
  if (!listed.ok) std::fprintf(stderr, "quillmoor-tool search: %s\n", listed.error.c_str());
  for (const IndexedAtlas& atlas : listed.atlases)
    std::printf("%s\t%s\t无文字层\n", atlas.code.c_str(), atlas.title.c_str());
}

void PrintCount(const std::vector<SearchHit>& hits) {
  std::set<std::string> atlases;
  // Atlases are counted by distinct atlasId, so hits on pages 3 and 7 of one atlas and page 1 of
  // another print "3 pages in 2 atlases".
  for (const SearchHit& hit : hits) atlases.insert(hit.atlasId);
  std::printf("%zu pages in %zu atlases\n", hits.size(), atlases.size());
}

int RunSearch(const QStringList& args) {
  const std::optional<SearchOptions> options = ParseSearchOptions(args, true);
  // An empty word list, from no plain words or nothing after "--", is a usage error just like a
  // parse failure.
  if (!options || options->words.isEmpty()) {
    std::fprintf(stderr, "quillmoor-tool search: no query, an unknown option, or a limit that is not a number\n");
    return kUsageError;
  }
  const std::string indexDir = IndexDirectoryOf(*options);
  // The words are joined with single spaces into one query. The limit is passed as parsed, which
  // is 0 when it is absent.
  const SearchResult result =
      SearchLibrary(indexDir, options->words.join(QLatin1Char(' ')).toStdString(), options->limit);
  if (!result.ok) {
    std::fprintf(stderr, "quillmoor-tool search: %s\n", result.error.c_str());
    return 1;
  }
  for (const SearchHit& hit : result.hits)
    std::printf("%s\t%d\t%s\n", hit.atlasCode.c_str(), hit.page, hit.snippet.c_str());
  // Printed after the hits and before the count, even when there are no hits.
  PrintAtlasesWithoutText(indexDir);
  PrintCount(result.hits);
  return 0;
}

}  // namespace

// Each entry pairs a command name, its usage text and a description with the function that runs
// it.
std::vector<ToolCommand> searchCommands() {
  return {
      {"index", "[--data-dir DIR] [--index DIR]",
       "builds or updates the full-text index of every atlas whose file is present", RunIndex},
      {"search", "[--index DIR] [--limit N] QUERY",
       "prints every page the full-text index finds for QUERY, exact matches first (atlas code, page, snippet), "
       "the atlases without a text layer, and the count",
       RunSearch},
  };
}

}  // namespace quillmoor::tool
