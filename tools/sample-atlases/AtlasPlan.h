#pragma once
// What the sample atlases hold: codes and titles of real atlases, and for each
// a made-up table of contents (chapters, sections, sheets) that becomes its
// nested outline.

#include <string>
#include <vector>

namespace quillmoor::samples {

// Details from this number on are new in a later edition: they draw rules
// of their own, not those of the earlier edition's details.
inline constexpr int kFirstNewDetail = 1001;

struct SectionPlan {
  std::string name;
  int sheets = 0;
  // The detail its first sheet draws, the next sheets the details after it:
  // details are numbered by the pages of the edition that first drew them, so
  // a later edition draws an unchanged detail exactly as the earlier one did.
  // 0: the section's own page numbers.
  int firstDetail = 0;
  // The sheet (1-based) whose detail this edition revised; 0 for none.
  int revisedSheet = 0;
  // A last line for the notes of every sheet (an atlas reference, say); empty for the usual one.
  std::string note = {};
};

struct ChapterPlan {
  std::string name;
  std::vector<SectionPlan> sections;
};

struct AtlasPlan {
  std::string code;
  std::string title;
  std::string fileName;  // relative to the program's directory
  std::vector<ChapterPlan> chapters;
};

// The default atlas "16G101-1.pdf" first, then the others under "atlases/".
// 16G101-1 and 22G101-1 are two editions of one series: the newer inserts
// sections, drops one and revises one detail, so their pages are shifted.
const std::vector<AtlasPlan>& SampleAtlasPlans();

// Two editions of one made-up series with at least `minPages` pages each,
// shifted against each other as 16G101-1 and 22G101-1 are: the sample pair
// repeated in numbered volumes.
std::vector<AtlasPlan> LongEditionPlans(int minPages);

int PageCount(const AtlasPlan& plan);

// The detail each page draws, page n at n - 1 (see SectionPlan::firstDetail):
// two editions' pages with the same detail show the same thing.
std::vector<int> PageDetails(const AtlasPlan& plan);

// The title of a sheet: its section's name, a running number within the
// section when it has several sheets, and "第N页".
std::string SheetTitle(const SectionPlan& section, int sheetInSection, int pageNumber);

}  // namespace quillmoor::samples
