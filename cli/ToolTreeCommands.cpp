// Catalogue tree commands: print the tree the program builds from a data
// directory, list the atlases whose file is missing or not recorded, find
// atlases as the filter box does, and list the editions of every series.

#include "cli/ToolCommands.h"

#include "catalogue/AtlasEditions.h"
#include "catalogue/CatalogueFilterIndex.h"
#include "catalogue/CatalogueTreeText.h"
#include "cli/ToolCatalogue.h"
#include "text/FilterQuery.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>
#include <optional>
#include <string>

namespace quillmoor::tool {

namespace {

// Shared by every command here for argument errors: a message on stderr, then kUsageError as the
// exit status.
int Usage(const char* command) {
  std::fprintf(stderr, "quillmoor-tool %s: unknown option, missing value or missing query\n", command);
  return kUsageError;
}

int PrintTree(const QStringList& args) {
  // DataDirOf gives nothing for arguments it cannot accept, which becomes the usage error.
  const std::optional<QString> dataDir = DataDirOf(args);
  if (!dataDir) return Usage("tree");
  const BuiltCatalogue catalogue(*dataDir);
  // When the catalogue cannot be printed, nothing goes to stdout and its own status becomes the
  // exit status. After printing its status is returned too, so the exit status comes from the
  // built catalogue either way.
  if (!catalogue.printable()) return catalogue.status();
  std::fputs(CatalogueTreeText(catalogue.catalogue).c_str(), stdout);
  return catalogue.status();
}

int CheckFiles(const QStringList& args) {
  const std::optional<QString> dataDir = DataDirOf(args);
  if (!dataDir) return Usage("check");
  const BuiltCatalogue catalogue(*dataDir);
  if (!catalogue.printable()) return catalogue.status();
  int atlases = 0, missing = 0, withoutPath = 0;
  // Entries come in tree order. Entries for which atlas() gives null are skipped and not counted.
  for (int entry : catalogue.catalogue.treeOrder()) {
    const CatalogueAtlas* atlas = catalogue.catalogue.atlas(entry);
    if (!atlas) continue;
    ++atlases;
    // The recorded-file check comes first, so an atlas without a path is never also counted as
    // missing. Each atlas lands in at most one of the two counts.
    if (!atlas->hasRecordedFile()) {
      ++withoutPath;
      std::printf("no path\t%s\t%s\n", atlas->id.c_str(), atlas->code.c_str());
    } else if (!atlas->isFilePresent()) {
      ++missing;
      std::printf("missing\t%s\t%s\t%s\n", atlas->id.c_str(), atlas->code.c_str(), atlas->file.c_str());
    }
  }
  // Atlases with their file are derived from the other counts. With 10 atlases, 2 missing and 1
  // without a path, the line reports 7 with their file.
  std::printf("%d atlases: %d with their file, %d whose file is missing, %d without a path\n", atlases,
              atlases - missing - withoutPath, missing, withoutPath);
  return catalogue.status();
}

constexpr char kFindUsage[] = "[--data-dir DIR] QUERY";

int FindAtlases(const QStringList& args) {
  // Accepts either exactly one argument or exactly three starting with --data-dir, and the query
  // is always the last argument. "--data-dir DIR" alone has two arguments and is refused.
  const bool withDir = args.size() == 3 && args[0] == QLatin1String("--data-dir");
  if (args.size() != 1 && !withDir) return Usage("find");
  const FilterQuery query(args.last());
  // A query the filter treats as empty is refused before any catalogue is built.
  if (query.isEmpty()) return Usage("find");
  // A given directory is made absolute; without one, the executable's directory is used.
  const QString dataDir = withDir ? QDir(args[1]).absolutePath() : QCoreApplication::applicationDirPath();
  const BuiltCatalogue catalogue(dataDir);
  if (!catalogue.printable()) return catalogue.status();
  const CatalogueFilterResult found = CatalogueFilterIndex(catalogue.catalogue).apply(query);
  // Matches print in the order the filter result lists them, one tab-separated line each, followed
  // by their count.
  for (int entry : found.matchingAtlases) {
    const CatalogueAtlas& atlas = *catalogue.catalogue.atlas(entry);
    std::printf("%s\t%s\t%s\n", atlas.code.c_str(), atlas.title.c_str(), atlas.file.c_str());
  }
  std::printf("%zu atlases found\n", found.matchingAtlases.size());
  return catalogue.status();
}

// One line per series: the series, then the codes of its editions, newest first.
int ListEditions(const QStringList& args) {
  const std::optional<QString> dataDir = DataDirOf(args);
  if (!dataDir) return Usage("editions");
  const BuiltCatalogue catalogue(*dataDir);
  if (!catalogue.printable()) return catalogue.status();
  const AtlasEditions editions(catalogue.catalogue);
  for (const AtlasSeriesEditions& series : editions.series()) {
    std::string line = series.series;
    // Each edition code is appended after a tab, so a series with editions A and B prints as
    // series, tab, A, tab, B.
    for (const AtlasEdition& edition : series.editions) line += "\t" + edition.code;
    std::printf("%s\n", line.c_str());
  }
  return catalogue.status();
}

}  // namespace

std::vector<ToolCommand> treeCommands() {
  return {
      {"tree", kDataDirUsage, "print the catalogue tree the program builds from a data directory", PrintTree},
      {"check", kDataDirUsage, "list the atlases whose PDF file is missing or not recorded", CheckFiles},
      {"find", kFindUsage, "print the atlases the catalogue filter finds for QUERY by code, title or pinyin", FindAtlases},
      {"editions", kDataDirUsage, "list every atlas series of the catalogue with its editions, newest first",
       ListEditions},
  };
}

}  // namespace quillmoor::tool
