#pragma once
// Where the user's store lives unless told otherwise.

#include <string>

namespace quillmoor {

// $XDG_DATA_HOME/quillmoor/reading.sqlite, else
// ~/.local/share/quillmoor/reading.sqlite: the user's own, the same whichever
// program asks; never the program's data directory.
std::string DefaultUserStorePath();

}  // namespace quillmoor
