#pragma once
// A PDF whose pages refer to other atlases at known places, for the tests
// that find atlas references in page text.

#include <string>

namespace quillmoor::samples {

// A run of text drawn with one call at (x, baseline), in points from the
// page's top left, 18 points high.
struct PlacedRun {
  int page;
  double x, baseline;
  const char* text;
};

inline constexpr double kReferencePageWidth = 595.28, kReferencePageHeight = 841.89;

// references.pdf, 3 A4 pages: the runs below, nothing else. Every run that
// begins with a code starts a reference there; each line ends where the next
// run on its baseline starts. Page 3 holds no reference.
inline constexpr PlacedRun kReferenceRuns[] = {
    {1, 50, 150, "见"},   {1, 80, 150, "16G101-1第25页"},      {1, 260, 150, "的规定"},
    {1, 50, 220, "详见"}, {1, 100, 220, "22G101-1"},           {1, 220, 220, "，参见"},
    {1, 290, 220, "18G901-1第3~12页"},
    {1, 50, 290, "按"},   {1, 80, 290, "12G614-1"},           {1, 200, 290, "施工，2022年 HRB400"},
    {1, 50, 360, "见"},   {1, 80, 360, "１６Ｇ１０１－１第２５页"},
    {1, 50, 430, "按图集"}, {1, 110, 430, "22G101-1"},        // its page on the next line
    {1, 50, 460, "第62页"},
    {2, 50, 150, "详见"}, {2, 100, 150, "11G101-1第5页"},
    {2, 50, 220, "钢筋 HRB400，第25页，S0-2020"},
    {3, 50, 150, "混凝土强度等级 C30，2022年版"},
    {3, 50, 220, "22G101-2"},  // the atlas's own code, as its title block prints it
};

// Writes references.pdf into `dir` (which must exist).
bool WriteReferenceFixtures(const std::string& dir);

}  // namespace quillmoor::samples
