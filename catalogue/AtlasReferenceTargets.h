#pragma once
// Where an atlas reference leads in a catalogue: the atlas it names, the
// newest edition of its series when that is newer, or the message for a
// code the catalogue lacks.

#include <string>

namespace quillmoor {

class AtlasEditions;
class Catalogue;

struct AtlasReferenceTarget {
  int entry = -1;              // the atlas's first entry in tree order; -1 when the catalogue lacks it
  std::string newestEdition;   // code of a newer edition of its series; empty when none is newer
  std::string missingMessage;  // "图集目录中没有 <code>" when the catalogue lacks it, else empty

  bool held() const { return entry >= 0; }
};

// `code` as a reference names it (AtlasReference::lookupCode); `editions`
// read from `catalogue`. A reference to an edition the catalogue lacks still
// offers the newer one the catalogue holds.
AtlasReferenceTarget ResolveAtlasReference(const Catalogue& catalogue, const AtlasEditions& editions,
                                           const std::string& code);

}  // namespace quillmoor
