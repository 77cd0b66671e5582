#pragma once
// Atlas references in page text. Atlas pages send the reader to other
// atlases by code, often with a page: "见16G101-1第25页", "详见 22G101-1",
// "参见18G901-1第3~12页", "按12G614-1", or a bare code in running text. A
// code counts when it names an edition series (two year digits, then the
// series, see AtlasSeries.h), so "2022年" or "HRB400" are no reference.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillmoor {

struct AtlasReference {
  std::string code;        // UTF-8, as the page writes it ("１６Ｇ１０１－１")
  std::string lookupCode;  // folded: ASCII, capitals, no spaces ("16G101-1")
  std::optional<int> page;  // the page named, the first of a range
  // Characters [begin, end) of the text searched: the code, and the page
  // words after it when given ("16G101-1第25页").
  int begin = 0;
  int end = 0;
};

// Every reference in `characters` (a page's characters in reading order,
// lines separated by '\n'), in reading order.
std::vector<AtlasReference> FindAtlasReferences(std::u32string_view characters);

}  // namespace quillmoor
