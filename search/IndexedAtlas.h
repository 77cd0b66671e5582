#pragma once
// An atlas of the catalogue as the full-text index sees it.

#include <string>

namespace quillmoor {

struct IndexedAtlas {
  std::string id;     // the catalogue's atlas id; one atlas, one set of pages
  std::string code;   // e.g. "16G101-1"
  std::string title;
  std::string path;   // its PDF; may be missing
};

}  // namespace quillmoor
