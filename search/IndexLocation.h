#pragma once
// Where the library index lives unless told otherwise.

#include <string>

namespace quillmoor {

// The index's place in the user's cache directory, the same whichever
// program asks (the viewer or the tool); never the data directory.
std::string DefaultIndexDirectory();

}  // namespace quillmoor
