#pragma once
// How an atlas the reader has read is named in the recent list and the
// 收藏 tab, and whether its file is still there.

#include "user/UserRecords.h"

#include <QString>

#include <functional>

namespace quillmoor {

// Added to the name of an atlas whose file has gone.
inline constexpr char kMissingFileMark[] = "（文件不存在）";

// "CODE 标题" for an atlas of the catalogue; the file's name for a PDF
// outside it.
QString ReadAtlasLabel(const ReadAtlas& atlas);

// Whether an atlas's file is gone; the caller may know better than its last
// path (the catalogue's path store, say) and give its own.
using AtlasFileMissing = std::function<bool(const ReadAtlas&)>;
// Whether nothing lies at the path the atlas was last opened from.
bool AtlasFileIsMissing(const ReadAtlas& atlas);

}  // namespace quillmoor
