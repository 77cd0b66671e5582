#pragma once
// How the tree shows an atlas code: at category levels 3 and 4 a mark
// precedes it, saying whether a path is recorded or none is. Neither says
// whether the file exists. The mark is for the eye only; the catalogue keeps
// codes without it.

#include <string>

namespace quillmoor {

struct CatalogueAtlas;

inline constexpr char kPathRecordedMark[] = "[√]";
inline constexpr char kNoPathMark[] = "[×]";

// The code as the tree shows it, with its mark where its level has one.
std::string MarkedAtlasCode(const CatalogueAtlas& atlas);

}  // namespace quillmoor
