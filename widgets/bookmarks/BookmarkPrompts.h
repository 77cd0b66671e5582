#pragma once
// The small questions the 收藏 tab asks about a bookmark: a new name, a new
// note. Each starts with what the bookmark has; nothing when cancelled.

#include "user/UserRecords.h"

#include <optional>
#include <string>

class QWidget;

namespace quillmoor {

std::optional<std::string> AskBookmarkName(QWidget* parent, const Bookmark& bookmark);
std::optional<std::string> AskBookmarkNote(QWidget* parent, const Bookmark& bookmark);

}  // namespace quillmoor
