/*
 * Puts the recorded-path or no-path mark before the code of an atlas whose category level is three
 * or more; shallower atlases show the bare code.
 */
#include "catalogue/AtlasCodeMark.h"

#include "catalogue/Catalogue.h"

namespace quillmoor {
namespace {

constexpr int kFirstMarkedLevel = 3;

}  // namespace

std::string MarkedAtlasCode(const CatalogueAtlas& atlas) {
  if (atlas.level < kFirstMarkedLevel) return atlas.code;
  return (atlas.hasRecordedFile() ? kPathRecordedMark : kNoPathMark) + atlas.code;
}

}  // namespace quillmoor
