// The catalogue tree built from a real keyed catalogue and path sheet.

#include "BuildConfig.h"
#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueLoader.h"
#include "catalogue/CatalogueSources.h"
#include "widgets/catalogue/CatalogueTree.h"
#include "catalogue/Edition.h"
#include "widgets/ui/UiTreeAdapter.h"
#include "tests/catalogue/CatalogueFixtures.h"

#include <memory>

#include <gtest/gtest.h>

namespace quillmoor {
namespace {

// The edge-case catalogue is loaded fresh for each test and shown through a new tree. Tests that
// record paths therefore do not affect one another.
class CatalogueTreeTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { dir_ = test::MakeCatalogueDir("tree-edge-cases", test::kEdgeCaseTables); }

  void SetUp() override {
    // Columns are added before the tree is built over the adapter. tree_ is declared last, so it
    // is destroyed before the catalogue and adapter it was built on.
    AddCatalogueColumns(adapter_);
    CatalogueSources sources(kStructureEditionLabel, dir_.toStdString(), build::kResourcePassword);
    catalogue_ = LoadCatalogue(sources);
    tree_ = std::make_unique<CatalogueTree>(catalogue_, adapter_);
  }

  // The adapter's items as lines in the form of CatalogueTreeText, read from
  // their columns: what the screen shows.
  std::string ShownText() const {
    std::string lines;
    // Top items have level 1 and no indentation. Each deeper level adds two spaces, as in
    // CatalogueTreeText.
    ForEachItem(adapter_, [&](int item, int level) {
      const auto text = [&](const QString& column) { return adapter_.itemText(item, column).toStdString(); };
      // An empty category also counts as an atlas item. Because the category test comes first, it
      // still prints as a C line.
      const std::string line =
          IsCategoryItem(adapter_, item)
              ? "C\t" + text(column::kCategoryName) + "\t" + text(column::kCategoryId)
              : "A\t" + text(column::kAtlasCode) + "\t" + text(column::kAtlasTitle) + "\t" +
                    text(column::kAtlasFile) + "\t" + text(column::kAtlasId);
      lines += std::string(static_cast<std::size_t>(2 * (level - 1)), ' ') + line + "\n";
    });
    return lines;
  }

  // The item of a top category's child by row, -1 when there is none.
  int ChildAt(int parent, int row) const {
    // Passing kRoot as the parent gives the top categories.
    return adapter_.itemAt(adapter_.index(row, 0, adapter_.indexOf(parent)));
  }

  static QString dir_;
  Catalogue catalogue_;
  UiTreeAdapter adapter_;
  std::unique_ptr<CatalogueTree> tree_;
};

QString CatalogueTreeTest::dir_;

TEST_F(CatalogueTreeTest, HasTheShapeOfTheCatalogue) {
  EXPECT_EQ(ShownText(), test::ExpectedEdgeCaseTree(dir_));
}

TEST_F(CatalogueTreeTest, EveryItemShowsItsEntry) {
  // Each entry in tree order must map to an item and back, at the same depth as in the catalogue.
  // The root item maps to no entry.
  for (int entry : catalogue_.treeOrder()) {
    const int item = tree_->itemOfEntry(entry);
    ASSERT_NE(item, UiTreeAdapter::kNoItem) << entry;
    EXPECT_EQ(tree_->entryOfItem(item), entry);
    EXPECT_EQ(adapter_.level(item), catalogue_.depthOf(entry));
  }
  EXPECT_EQ(tree_->entryOfItem(UiTreeAdapter::kRoot), Catalogue::kNoEntry);
}

TEST_F(CatalogueTreeTest, ARecordedPathShowsOnTheAtlasItemWithItsMark) {
  const int entry = catalogue_.entriesOfAtlas("104").front();
  // The new path shows on the item and also reaches catalogue_ itself, as the last check shows.
  tree_->showRecordedPath("104", "/p/c1.pdf");
  const int item = tree_->itemOfEntry(entry);
  // The code column gains the mark in front of the code. The catalogue's atlas code stays
  // unmarked.
  EXPECT_EQ(adapter_.itemText(item, column::kAtlasCode), QString::fromUtf8("[√]C-1"));
  EXPECT_EQ(adapter_.itemText(item, column::kAtlasFile), QStringLiteral("/p/c1.pdf"));
  EXPECT_EQ(catalogue_.atlas(entry)->file, "/p/c1.pdf");
}

TEST_F(CatalogueTreeTest, ATopCategoryHasItsAtlasesThenItsSubCategory) {
  // The first top category, 甲, holds atlases 102 and 101 and then its level-2 category 二级, which
  // comes after them.
  const int top = ChildAt(UiTreeAdapter::kRoot, 0);
  ASSERT_EQ(adapter_.childCount(top), 3);
  EXPECT_EQ(adapter_.itemText(ChildAt(top, 0), column::kAtlasCode), QStringLiteral("A-1"));
  EXPECT_EQ(adapter_.itemText(ChildAt(top, 1), column::kAtlasCode), QStringLiteral("A-2"));
  EXPECT_EQ(adapter_.itemText(ChildAt(top, 2), column::kCategoryName), QStringLiteral("二级"));
}

TEST_F(CatalogueTreeTest, AtlasItemsHaveNoTextAndAllTheirColumns) {
  // Row 1 of the first top category is atlas 101. Its display text is empty: everything it shows
  // sits in named columns, and the category columns stay empty.
  const int atlas = ChildAt(ChildAt(UiTreeAdapter::kRoot, 0), 1);
  EXPECT_EQ(adapter_.data(adapter_.indexOf(atlas)).toString(), QString());
  EXPECT_EQ(adapter_.itemText(atlas, column::kAtlasId), QStringLiteral("101"));
  EXPECT_EQ(adapter_.itemText(atlas, column::kAtlasTitle), QStringLiteral("第二"));
  EXPECT_EQ(adapter_.itemText(atlas, column::kAtlasFile), QStringLiteral("/p/a2.pdf"));
  EXPECT_EQ(adapter_.itemText(atlas, column::kCategoryId), QString());
  EXPECT_EQ(adapter_.itemText(atlas, column::kAtlasTotal), QString());
  EXPECT_TRUE(IsAtlasItem(adapter_, atlas));
  EXPECT_FALSE(IsCategoryItem(adapter_, atlas));
}

TEST_F(CatalogueTreeTest, AnEmptyCategoryIsALeafTakenForAnAtlas) {
  // Row 3 under 二级 is the empty category C-空分类. Having no children, it counts as both an atlas
  // item and a category item, with empty atlas columns.
  const int level2 = ChildAt(ChildAt(UiTreeAdapter::kRoot, 0), 2);
  const int empty = ChildAt(level2, 3);
  ASSERT_EQ(adapter_.itemText(empty, column::kCategoryName), QStringLiteral("C-空分类"));
  EXPECT_TRUE(IsAtlasItem(adapter_, empty));
  EXPECT_TRUE(IsCategoryItem(adapter_, empty));
  EXPECT_EQ(adapter_.itemText(empty, column::kAtlasFile), QString());
  EXPECT_EQ(adapter_.itemText(empty, column::kAtlasId), QString());
}

}  // namespace
}  // namespace quillmoor
