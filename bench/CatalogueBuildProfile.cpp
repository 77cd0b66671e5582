/*
 * Times the catalogue build piece by piece. The pieces are opening the database and the path
 * sheet, walking every category's sub-category and atlas queries, looking up each atlas's path,
 * and the whole build twice, with and without a tree view on the adapter. The open step comes
 * first, the walk reuses the opened sources, and the path lookups use the atlas ids the walk
 * collected.
 */
#include "bench/CatalogueBuildProfile.h"

#include "BuildConfig.h"
#include "bench/BenchCommands.h"
#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueLoader.h"
#include "catalogue/CatalogueSources.h"
#include "widgets/catalogue/CatalogueTree.h"
#include "catalogue/Edition.h"
#include "widgets/ui/UiItemDelegate.h"
#include "widgets/ui/UiTreeAdapter.h"

#include <QTreeView>

#include <string>
#include <vector>

namespace quillmoor::bench {
namespace {

CatalogueSources NewSources(const QString& dataDir) {
  return CatalogueSources(BuildEditionLabel(), dataDir.toStdString(), build::kResourcePassword);
}

// The build's queries in the build's order, without items: the ids of the
// atlases met, and the number of categories and queries.
struct QueryWalk {
  explicit QueryWalk(CatalogueSources& walked) : sources(walked) {}

  // Held by reference; the walk refills the sources' grids as it goes.
  CatalogueSources& sources;
  std::vector<std::string> atlasIds;
  int categories = 0;
  int queries = 0;

  // Recurses depth-first from `level`: each category costs one atlas query, plus one sub-category
  // query when it lies above the last level; both loops start at row 2.
  void walk(int level) {
    const TextGrid grid = sources.CategoryGrid(level);  // a copy: the walk below refills it
    for (int row = 2; row <= grid.RowCount(); ++row) {
      ++categories;
      ++queries;
      const int atlases = sources.LoadAtlases(grid[row][1]);
      // Ids are read right after LoadAtlases, before the sub-category load and the recursion use
      // the sources again.
      for (int a = 2; a <= atlases; ++a) atlasIds.push_back(sources.AtlasGrid()[a][1]);
      if (level == CatalogueSources::kLevels) continue;
      ++queries;
      sources.LoadSubCategories(level + 1, grid[row][1]);
      walk(level + 1);
    }
  }
};

// Fresh sources each time; only loading and filling the adapter are timed, and the catalogue and
// tree are destroyed inside the lambda, so their teardown counts too. With inView the adapter is
// set on a tree view that is never shown.
double TimeBuild(const QString& dataDir, bool inView) {
  CatalogueSources sources = NewSources(dataDir);
  UiTreeAdapter adapter;
  AddCatalogueColumns(adapter);
  QTreeView tree;
  if (inView) {
    tree.setModel(&adapter);
    UiItemDelegate::of(&tree);
  }
  return MillisecondsOf([&] {
    Catalogue catalogue = LoadCatalogue(sources);
    const CatalogueTree shown(catalogue, adapter);
  });
}

}  // namespace

CatalogueBuildProfile ProfileCatalogueBuild(const QString& dataDir) {
  CatalogueBuildProfile profile;
  CatalogueSources sources = NewSources(dataDir);
  profile.openMs = MillisecondsOf([&] {
    sources.OpenCatalogueDatabase();
    sources.LoadTopCategories();
    sources.OpenPathSheet();
  });
  QueryWalk queries(sources);
  profile.queriesMs = MillisecondsOf([&] { queries.walk(1); });
  profile.pathsMs = MillisecondsOf([&] {
    for (const std::string& id : queries.atlasIds) sources.AtlasPath(id);
  });
  // Each build opens sources of its own, not the ones already opened above.
  profile.buildMs = TimeBuild(dataDir, false);
  profile.buildInViewMs = TimeBuild(dataDir, true);
  profile.atlases = static_cast<int>(queries.atlasIds.size());
  profile.categories = queries.categories;
  profile.queries = queries.queries;
  return profile;
}

}  // namespace quillmoor::bench
