#pragma once
// One entry per fuzz target: each takes an input as bytes, feeds it to one
// layer the way a file from disk would reach it, and exercises what the
// program then does with the result. The *Input entries return 0 whatever the
// input, as libFuzzer wants; a fault shows as a crash or a sanitizer report.
// The *Outcome functions do the same work and say in one line what the layer
// made of the input, which the replay of kept inputs compares with the
// expectation kept beside each.

#include <cstddef>
#include <cstdint>
#include <string>

namespace quillmoor::fuzz {

// The bytes as a PDF file: load, page count, outline, page 1 at a low resolution.
std::string PdfEngineOutcome(const std::uint8_t* data, std::size_t size);
// The bytes as the .xls path sheet: open, "[Sheet1$]", searches and field reads.
std::string SheetOutcome(const std::uint8_t* data, std::size_t size);
// The bytes as the UI archive: open with the resource password, read every entry.
std::string UiArchiveOutcome(const std::uint8_t* data, std::size_t size);
// First byte: search options; the rest a subject for the program's printer
// pattern, or "pattern NUL subject" when the options ask for a fuzzed pattern.
std::string RegexOutcome(const std::uint8_t* data, std::size_t size);

inline int PdfEngineInput(const std::uint8_t* data, std::size_t size) { return (void)PdfEngineOutcome(data, size), 0; }
inline int SheetInput(const std::uint8_t* data, std::size_t size) { return (void)SheetOutcome(data, size), 0; }
inline int UiArchiveInput(const std::uint8_t* data, std::size_t size) { return (void)UiArchiveOutcome(data, size), 0; }
inline int RegexInput(const std::uint8_t* data, std::size_t size) { return (void)RegexOutcome(data, size), 0; }

}  // namespace quillmoor::fuzz
