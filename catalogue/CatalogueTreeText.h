#pragma once
// The catalogue as the tree shows it, as text: one line per entry in tree
// order, indented by two spaces per level below the top:
//   C <tab> cate1 <tab> cateid                              for a category
//   A <tab> bookcode <tab> bookname <tab> bookfile <tab> bookid   for an atlas
// with bookcode marked as the tree marks it.

#include <string>

namespace quillmoor {

class Catalogue;

std::string CatalogueTreeText(const Catalogue& catalogue);

}  // namespace quillmoor
