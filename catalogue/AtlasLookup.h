#pragma once
// Finding an atlas of the catalogue the way people name it: by its code as
// typed (any case, full-width letters and digits alike), or by the file a
// path names.

#include <QString>

namespace quillmoor {

class Catalogue;

// The first entry, in tree order, of the atlas whose code is `code` folded;
// Catalogue::kNoEntry when none is.
int FindAtlasByCode(const Catalogue& catalogue, const QString& code);

// The first entry of an atlas whose recorded file is the file `path` names
// (links and relative parts resolved); Catalogue::kNoEntry when none is.
int FindAtlasByFile(const Catalogue& catalogue, const QString& path);

}  // namespace quillmoor
