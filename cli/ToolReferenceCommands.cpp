// Reference commands: the atlas references an atlas's pages make to other
// atlases ("见16G101-1第25页"), as the viewer finds them in the page text.

#include "cli/ToolCommands.h"

#include "catalogue/AtlasEditions.h"
#include "catalogue/AtlasReferenceTargets.h"
#include "catalogue/AtlasReferences.h"
#include "cli/ToolCatalogue.h"
#include "document/PageTextBoxes.h"
#include "document/PdfPageText.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>
#include <string>

namespace quillmoor::tool {

namespace {

constexpr int kFailed = 1;
constexpr char kRefsUsage[] = "[--data-dir DIR] CODE";

int Fail(const std::string& reason) {
  std::fprintf(stderr, "quillmoor-tool refs: %s\n", reason.c_str());
  return kFailed;
}

// One line per reference: page, code, target page or "-", and "missing"
// when the catalogue lacks the code. A held code is printed as the
// catalogue spells it, which is what opens. The atlas's own code, which
// every title block prints, leads nowhere else and is left out.
void PrintPageReferences(int page, const std::vector<PdfPlacedChar>& placed, const Catalogue& catalogue,
                         const AtlasEditions& editions, const std::string& ownId) {
  for (const AtlasReference& reference : FindAtlasReferences(CharactersOf(placed))) {
    const AtlasReferenceTarget target = ResolveAtlasReference(catalogue, editions, reference.lookupCode);
    if (target.held() && catalogue.atlas(target.entry)->id == ownId) continue;
    const std::string& code = target.held() ? catalogue.atlas(target.entry)->code : reference.lookupCode;
    const std::string targetPage = reference.page ? std::to_string(*reference.page) : "-";
    std::printf("%d\t%s\t%s%s\n", page, code.c_str(), targetPage.c_str(), target.held() ? "" : "\tmissing");
  }
}

// The PDF of the atlas `code` opened into `reader`, its id in `id`; the
// reason when it is not.
std::string OpenAtlas(const Catalogue& catalogue, const QString& code, PdfPageText& reader, std::string* id) {
  const AtlasWithFile found = FindAtlasWithFile(catalogue, code);
  if (!found.atlas) return found.problem;
  const CatalogueAtlas& atlas = *found.atlas;
  *id = atlas.id;
  if (!reader.open(atlas.file)) return atlas.code + ": " + atlas.file + ": not a readable PDF document";
  return {};
}

bool IsCode(const QString& argument) {
  return !argument.trimmed().isEmpty() && !argument.startsWith(QLatin1String("--"));
}

int PrintReferences(const QStringList& args) {
  const bool withDir = args.size() == 3 && args[0] == QLatin1String("--data-dir");
  if ((args.size() != 1 && !withDir) || !IsCode(args.last())) {
    std::fprintf(stderr, "quillmoor-tool refs: expects one CODE, after --data-dir DIR when given\n");
    return kUsageError;
  }
  const QString dataDir = withDir ? QDir(args[1]).absolutePath() : QCoreApplication::applicationDirPath();
  const BuiltCatalogue built(dataDir);
  if (!built.printable()) return built.status();
  PdfPageText reader;
  std::string ownId;
  const std::string failure = OpenAtlas(built.catalogue, args.last(), reader, &ownId);
  if (!failure.empty()) return Fail(failure);
  const AtlasEditions editions(built.catalogue);
  int status = built.status();
  for (int page = 1; page <= reader.pageCount(); ++page) {
    const std::optional<std::vector<PdfPlacedChar>> placed = reader.pageCharacters(page);
    if (placed) {
      PrintPageReferences(page, *placed, built.catalogue, editions, ownId);
      continue;
    }
    std::fprintf(stderr, "quillmoor-tool refs: cannot read the text of page %d\n", page);
    status = kFailed;  // the other pages are still listed
  }
  return status;
}

}  // namespace

std::vector<ToolCommand> referenceCommands() {
  return {
      {"refs", kRefsUsage,
       "print the atlas references in the pages of the atlas CODE, one per line: page, code, target page or -, "
       "and \"missing\" when the catalogue lacks the code",
       PrintReferences},
  };
}

}  // namespace quillmoor::tool
