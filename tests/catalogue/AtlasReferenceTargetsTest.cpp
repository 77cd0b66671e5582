// Where a reference leads in a small catalogue made in memory: an atlas it
// holds, the newest edition of a superseded one, and a code it lacks.

#include "catalogue/AtlasEditions.h"
#include "catalogue/AtlasReferenceTargets.h"
#include "catalogue/Catalogue.h"

#include <gtest/gtest.h>

#include <string>

namespace quillmoor {
namespace {

struct TargetCase {
  const char* code;
  const char* heldAs;  // the code of the atlas it leads to; empty: the catalogue lacks it
  const char* newest;
  const char* message;
};

TEST(AtlasReferenceTargets, LeadToTheAtlasItsNewestEditionOrAMessage) {
  Catalogue catalogue;
  const int concrete = catalogue.addCategory(Catalogue::kNoEntry, "1", "混凝土结构");
  for (const char* code : {"16G101-1", "22G101-1", "12G614-1", "S0-2020"}) {
    CatalogueAtlas atlas;
    atlas.id = code;
    atlas.code = code;
    catalogue.addAtlas(concrete, atlas);
  }
  const AtlasEditions editions(catalogue);
  const TargetCase cases[] = {
      {"22G101-1", "22G101-1", "", ""},
      {"16G101-1", "16G101-1", "22G101-1", ""},
      {"12G614-1", "12G614-1", "", ""},
      {"11G101-1", "", "22G101-1", "图集目录中没有 11G101-1"},  // an edition it lacks, of a series it holds
      {"99Z999-9", "", "", "图集目录中没有 99Z999-9"},
      {"16g101-1", "16G101-1", "22G101-1", ""},
  };
  for (const TargetCase& c : cases) {
    SCOPED_TRACE(c.code);
    const AtlasReferenceTarget target = ResolveAtlasReference(catalogue, editions, c.code);
    EXPECT_EQ(target.held(), *c.heldAs != '\0');
    if (target.held()) {
      EXPECT_EQ(catalogue.atlas(target.entry)->code, c.heldAs);
    }
    EXPECT_EQ(target.newestEdition, c.newest);
    EXPECT_EQ(target.missingMessage, c.message);
  }
}

}  // namespace
}  // namespace quillmoor
