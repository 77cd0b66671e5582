// Bringing an atlas forward in a real tree view over the catalogue tree: an
// atlas that stands under two categories, with rows hidden as the filter
// hides them.

#include "BuildConfig.h"
#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueLoader.h"
#include "catalogue/CatalogueSources.h"
#include "catalogue/Edition.h"
#include "tests/catalogue/CatalogueFixtures.h"
#include "widgets/catalogue/AtlasInTree.h"
#include "widgets/catalogue/CatalogueTree.h"
#include "widgets/ui/UiTreeAdapter.h"

#include <gtest/gtest.h>

#include <QItemSelectionModel>
#include <QTreeView>

#include <memory>
#include <vector>

namespace quillmoor {
namespace {

// The id that SetUpTestSuite adds twice.
constexpr char kSharedAtlas[] = "108";

struct HiddenCase {
  const char* name;
  std::vector<int> hiddenEntries;  // which of the atlas's entries (0, 1) the filter hides
  int chosenEntry;                 // which one is chosen
};

void PrintTo(const HiddenCase& c, std::ostream* out) { *out << c.name; }

class AtlasInTree : public testing::TestWithParam<HiddenCase> {
 protected:
  static void SetUpTestSuite() {
    test::CatalogueTables tables = test::kEdgeCaseTables;
    // Two rows with the same atlas id give it two entries in the tree, which the test asserts
    // before it hides anything.
    tables.atlases += "108\t第八\tG-1\t2\t1\n"
                      "108\t第八\tG-1\t1\t11\n";
    // The directory is made once for the whole suite and shared through the static dir_.
    dir_ = test::MakeCatalogueDir("tree-shared-atlas", tables);
  }

  void SetUp() override {
    // The columns go onto the adapter before CatalogueTree fills it.
    AddCatalogueColumns(adapter_);
    CatalogueSources sources(kStructureEditionLabel, dir_.toStdString(), build::kResourcePassword);
    catalogue_ = LoadCatalogue(sources);
    tree_ = std::make_unique<CatalogueTree>(catalogue_, adapter_);
    view_.setModel(&adapter_);
    view_.resize(300, 120);  // shorter than the tree: the item must be scrolled to
    // Everything starts folded, so ShowAtlasInTree must expand each parent of the chosen item
    // itself.
    view_.collapseAll();
  }

  // Maps a catalogue entry to its tree item and then to that item's index in the model.
  QModelIndex indexOfEntry(int entry) const { return adapter_.indexOf(tree_->itemOfEntry(entry)); }

  static QString dir_;
  Catalogue catalogue_;
  UiTreeAdapter adapter_;
  std::unique_ptr<CatalogueTree> tree_;
  QTreeView view_;
};

QString AtlasInTree::dir_;

TEST_P(AtlasInTree, ChoosesTheItemTheTreeShowsUnfoldedAndInSight) {
  const std::vector<int> entries = catalogue_.entriesOfAtlas(kSharedAtlas);
  ASSERT_EQ(entries.size(), 2u);
  for (int hidden : GetParam().hiddenEntries) {
    const QModelIndex index = indexOfEntry(entries[static_cast<size_t>(hidden)]);
    // Hides the row in the view, as the filter would.
    view_.setRowHidden(index.row(), index.parent(), true);
  }
  // Shown so that the viewport and the visual rectangles have real geometry.
  view_.show();

  ASSERT_TRUE(ShowAtlasInTree(&view_, *tree_, kSharedAtlas));
  const QModelIndex chosen = view_.currentIndex();
  EXPECT_EQ(chosen, indexOfEntry(entries[static_cast<size_t>(GetParam().chosenEntry)]));
  EXPECT_TRUE(view_.selectionModel()->isSelected(chosen));
  // Every ancestor of the chosen item must be expanded, up to the root.
  for (QModelIndex parent = chosen.parent(); parent.isValid(); parent = parent.parent())
    EXPECT_TRUE(view_.isExpanded(parent));
  // With both entries hidden the chosen row has no place on screen, so the scroll check is
  // skipped.
  if (GetParam().hiddenEntries.size() < entries.size())
    EXPECT_TRUE(view_.viewport()->rect().contains(view_.visualRect(chosen)));
}

INSTANTIATE_TEST_SUITE_P(Table, AtlasInTree,
                         testing::Values(HiddenCase{"NoneHidden", {}, 0}, HiddenCase{"FirstHidden", {0}, 1},
                                         HiddenCase{"SecondHidden", {1}, 0}, HiddenCase{"BothHidden", {0, 1}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AtlasInTree, AnAtlasTheTreeDoesNotHaveChangesNothing) {
  const QModelIndex before = view_.currentIndex();
  // An unknown atlas gives false and leaves the current index as it was.
  EXPECT_FALSE(ShowAtlasInTree(&view_, *tree_, "no-such-atlas"));
  EXPECT_EQ(view_.currentIndex(), before);
}

}  // namespace
}  // namespace quillmoor
