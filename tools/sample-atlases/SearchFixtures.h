#pragma once
// PDF files for the library search's tests: Latin words and codes the sample
// atlases do not hold, and an atlas that is only pictures.

#include <string>

namespace quillmoor::samples {

// Writes into `dir` (which must exist):
//   search-words.pdf  5 A4 pages, one line of text each:
//                     1 "histograms" three times (a word that "histo" begins)
//                     2 "histo" once in a longer sentence
//                     3 "锚固长度 ≥0.35lab，见注 2hb"
//                     4 "KL1(2) 300×600 Φ10@100/200 复合箍"
//                     5 "Bezier curves, C30 concrete in 3 layers"
//   scanned.pdf       2 A4 pages, each one picture of text, no text layer
bool WriteSearchFixtures(const std::string& dir);

}  // namespace quillmoor::samples
