// Edition commands: which page of one atlas holds the detail of each page of
// another (an older and a newer edition), as the split view follows them.

#include "cli/ToolCommands.h"

#include "cli/ToolCatalogue.h"
#include "search/EditionPageMatcher.h"
#include "search/IndexLocation.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>
#include <optional>
#include <string>

namespace quillmoor::tool {

namespace {

constexpr int kFailed = 1;
constexpr char kPagesUsage[] = "[--data-dir DIR] [--index DIR] FROM TO";

struct PagesOptions {
  QString dataDir;
  QString indexDir;
  QStringList codes;
};

std::optional<PagesOptions> ParsePagesOptions(const QStringList& args) {
  PagesOptions options;
  for (qsizetype i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    const bool hasValue = i + 1 < args.size();
    if (a == QLatin1String("--data-dir") && hasValue) options.dataDir = args[++i];
    else if (a == QLatin1String("--index") && hasValue) options.indexDir = args[++i];
    else if (!a.startsWith(QLatin1String("--")) && !a.trimmed().isEmpty()) options.codes += a;
    else return std::nullopt;
  }
  if (options.codes.size() != 2) return std::nullopt;
  return options;
}

// The pages of the atlas `code` as matching reads them; the reason in
// `failure` when they cannot be read.
EditionPages ReadAtlasPages(const Catalogue& catalogue, const QString& code, const std::string& indexDir,
                            std::string& failure) {
  const AtlasWithFile found = FindAtlasWithFile(catalogue, code);
  if (!found.atlas) {
    failure = found.problem;
    return {};
  }
  const CatalogueAtlas& atlas = *found.atlas;
  EditionPages pages = ReadEditionPages(atlas.file, indexDir, atlas.id, failure);
  if (!failure.empty()) failure = atlas.code + ": " + failure;
  return pages;
}

// One line per page of FROM: the page, the page of TO or "-", how sure
// (two decimals), and "outline" or "text" for what decided.
int PrintPageMatches(const QStringList& args) {
  const std::optional<PagesOptions> options = ParsePagesOptions(args);
  if (!options) {
    std::fprintf(stderr, "quillmoor-tool pages: expects two atlas codes, after the options\n");
    return kUsageError;
  }
  const QString dataDir =
      options->dataDir.isEmpty() ? QCoreApplication::applicationDirPath() : QDir(options->dataDir).absolutePath();
  const std::string indexDir =
      options->indexDir.isEmpty() ? DefaultIndexDirectory() : options->indexDir.toStdString();
  const BuiltCatalogue built(dataDir);
  if (!built.printable()) return built.status();
  std::string failure;
  const EditionPages from = ReadAtlasPages(built.catalogue, options->codes[0], indexDir, failure);
  const EditionPages to = failure.empty() ? ReadAtlasPages(built.catalogue, options->codes[1], indexDir, failure)
                                          : EditionPages{};
  if (!failure.empty()) {
    std::fprintf(stderr, "quillmoor-tool pages: %s\n", failure.c_str());
    return kFailed;
  }
  const EditionPageMatcher matcher(from, to);
  for (int page = 1; page <= matcher.pageCount(EditionSide::First); ++page) {
    const PageMatch match = matcher.match(EditionSide::First, page);
    const std::string other = match.page > 0 ? std::to_string(match.page) : "-";
    std::printf("%d\t%s\t%.2f\t%s\n", page, other.c_str(), match.certainty, match.byOutline ? "outline" : "text");
  }
  return built.status();
}

}  // namespace

std::vector<ToolCommand> editionCommands() {
  return {
      {"pages", kPagesUsage,
       "print for every page of the atlas FROM the page of the atlas TO that holds the same detail, one per line: "
       "page, page or - for none, certainty, and whether the outline or the page texts decided",
       PrintPageMatches},
  };
}

}  // namespace quillmoor::tool
