#include "search/AtlasesWithoutText.h"

#include "search/IndexReading.h"

#include <xapian.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace quillmoor {
namespace {

// One metadata entry per atlas without text, keyed by its id; the value is
// its code, as "LENGTH:CODE", then its title, so that either may hold any
// character.
constexpr char kKeyPrefix[] = "no-text:";

std::string Record(const IndexedAtlas& atlas) {
  return std::to_string(atlas.code.size()) + ":" + atlas.code + atlas.title;
}

// Nothing when the record is not one of ours.
std::optional<IndexedAtlas> Read(const std::string& atlasId, const std::string& record) {
  const size_t colon = record.find(':');
  if (colon == std::string::npos) return std::nullopt;
  const size_t codeLength = std::strtoul(record.c_str(), nullptr, 10);
  if (codeLength > record.size() - colon - 1) return std::nullopt;
  return IndexedAtlas{atlasId, record.substr(colon + 1, codeLength), record.substr(colon + 1 + codeLength), {}};
}

}  // namespace

void RecordAtlasWithoutText(Xapian::WritableDatabase& index, const IndexedAtlas& atlas) {
  index.set_metadata(kKeyPrefix + atlas.id, Record(atlas));
}

void ForgetAtlasWithoutText(Xapian::WritableDatabase& index, const std::string& atlasId) {
  index.set_metadata(kKeyPrefix + atlasId, std::string());  // an empty value removes the entry
}

AtlasesWithoutText ListAtlasesWithoutText(const std::string& indexDirectory) {
  AtlasesWithoutText listed;
  listed.error = ReadIndex(indexDirectory, [&](const Xapian::Database& index) {
    listed.atlases.clear();
    const std::string prefix = kKeyPrefix;
    for (auto key = index.metadata_keys_begin(prefix); key != index.metadata_keys_end(prefix); ++key) {
      const std::string id = (*key).substr(prefix.size());
      if (std::optional<IndexedAtlas> atlas = Read(id, index.get_metadata(*key))) listed.atlases.push_back(*atlas);
    }
  });
  listed.ok = listed.error.empty();
  if (!listed.ok) listed.atlases.clear();
  std::sort(listed.atlases.begin(), listed.atlases.end(),
            [](const IndexedAtlas& a, const IndexedAtlas& b) { return a.code < b.code; });
  return listed;
}

}  // namespace quillmoor
