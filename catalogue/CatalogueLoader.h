#pragma once
// Reads the catalogue from its sources: the one place their queries run.

#include "catalogue/Catalogue.h"

namespace quillmoor {

class CatalogueSources;

// Opens the sources and reads every category and atlas in one pass, level by
// level, with the path of each atlas. An unreadable database gives an empty
// catalogue with its problem flagged; a path sheet that cannot be used is
// flagged with its reason, and its atlases have no sheet path.
Catalogue LoadCatalogue(CatalogueSources& sources);

}  // namespace quillmoor
