/*
 * Defines the sample atlases and the per-page data derived from a plan. Atlas assembles a plan and
 * its file path, and SampleAtlasPlans builds the fixed list once in a function-local static.
 * 16G101-1 numbers its details by its own pages. 22G101-1 points its kept sections at those pages
 * through firstDetail, so PageDetails gives matching pages the same detail. LongEditionPlans
 * repeats both chapter lists volume by volume through Volume, shifting detail numbers by volume.
 */
#include "tools/sample-atlases/AtlasPlan.h"

namespace quillmoor::samples {
namespace {

const char kRules[] = "第一部分 制图规则";
const char kDetails[] = "第二部分 标准构造详图";

// The default atlas sits beside the program, so 16G101-1 maps to 16G101-1.pdf while other codes
// get atlases/CODE.pdf.
AtlasPlan Atlas(const char* code, const char* title, std::vector<ChapterPlan> chapters, bool isDefault = false) {
  const std::string file = std::string(isDefault ? "" : "atlases/") + code + ".pdf";
  return {code, title, file, std::move(chapters)};
}

const char k16G101Title[] =
    "混凝土结构施工图平面整体表示方法制图规则和构造详图（现浇混凝土框架、剪力墙、梁、板）";

std::vector<ChapterPlan> Chapters16G101_1() {
  return {{kRules, {{"总则", 2}, {"柱平法施工图制图规则", 3}, {"剪力墙平法施工图制图规则", 2}, {"梁平法施工图制图规则", 3}}},
          {kDetails, {{"框架柱钢筋构造", 4}, {"剪力墙钢筋构造", 3}, {"框架梁钢筋构造", 4}, {"楼板钢筋构造", 3}}}};
}

// The newer edition of 16G101-1: its rules and details under the same
// titles, slab rules and general requirements inserted, the shear wall
// details dropped, the third column detail revised. The inserted pages refer
// to other atlases, with a page and without.
std::vector<ChapterPlan> Chapters22G101_1() {
  // The kept sections' firstDetail values are the pages where 16G101-1 starts them. Its rules run
  // 2, 3, 2 and 3 sheets, so columns start on 3, walls on 6 and beams on 8. In its details chapter
  // columns start on 11, beams on 18 and slabs on 22, with walls on 15 to 17 skipped. Revised
  // sheet 3 of columns is detail 13.
  return {{kRules,
           {{"总则", 2, 1},
            {"柱平法施工图制图规则", 3, 3},
            {"剪力墙平法施工图制图规则", 2, 6},
            {"梁平法施工图制图规则", 3, 8},
            {"板平法施工图制图规则", 2, kFirstNewDetail, 0,
             "3. 板钢筋排布见18G901-1第12页，板施工图示例详见 15G107-1。"}}},
          {kDetails,
           {{"一般构造要求", 2, kFirstNewDetail + 2, 0,
             "3. 原见16G101-1第19页的锚固长度规定已修订，基础部分详见 22G101-3。"},
            {"框架柱钢筋构造", 4, 11, 3},
            {"框架梁钢筋构造", 4, 18},
            {"楼板钢筋构造", 3, 22}}}};
}

AtlasPlan Edition22G101_1() { return Atlas("22G101-1", k16G101Title, Chapters22G101_1()); }

// `chapters` again for volume `volume` (0 for the first): chapter names
// numbered by volume, details of the earlier edition moved on by
// `detailsPerVolume`, new details by ten per volume.
std::vector<ChapterPlan> Volume(std::vector<ChapterPlan> chapters, int volume, int detailsPerVolume) {
  for (ChapterPlan& chapter : chapters) {
    chapter.name = "第" + std::to_string(volume + 1) + "册 " + chapter.name;
    for (SectionPlan& section : chapter.sections) {
      // For volume 2 with 24 details per volume, new detail 1001 becomes 1021 and old detail 3
      // becomes 51. A value of 0 stays 0, since page numbers already grow from volume to volume.
      if (section.firstDetail >= kFirstNewDetail) section.firstDetail += 10 * volume;
      else if (section.firstDetail > 0) section.firstDetail += detailsPerVolume * volume;
    }
  }
  return chapters;
}

std::vector<AtlasPlan> MakePlans() {
  return {
      Atlas("16G101-1", k16G101Title, Chapters16G101_1(), true),
      Atlas("16G101-2", "混凝土结构施工图平面整体表示方法制图规则和构造详图（现浇混凝土板式楼梯）",
            {{kRules, {{"板式楼梯制图规则", 3}}}, {kDetails, {{"AT型楼梯板配筋构造", 3}, {"楼梯平台板构造", 2}}}}),
      Atlas("16G101-3", "混凝土结构施工图平面整体表示方法制图规则和构造详图（独立基础、条形基础、筏形基础及桩基础）",
            {{kRules, {{"独立基础制图规则", 2}, {"条形基础制图规则", 2}, {"筏形基础制图规则", 2}}},
             {kDetails, {{"独立基础钢筋构造", 2}, {"条形基础钢筋构造", 2}, {"桩基承台构造", 2}}}}),
      Edition22G101_1(),
      Atlas("22G101-2", "混凝土结构施工图平面整体表示方法制图规则和构造详图（现浇混凝土板式楼梯）",
            {{kRules, {{"板式楼梯制图规则", 2}}}, {kDetails, {{"梯板配筋构造", 2}, {"楼梯抗震构造", 2}}}}),
      Atlas("22G101-3", "混凝土结构施工图平面整体表示方法制图规则和构造详图（独立基础、条形基础、筏形基础、桩基础）",
            {{kRules, {{"独立基础制图规则", 2}, {"筏形基础制图规则", 2}}},
             {kDetails, {{"独立基础钢筋构造", 2}, {"筏形基础钢筋构造", 2}, {"桩基础钢筋构造", 2}}}}),
      Atlas("18G901-1", "混凝土结构施工钢筋排布规则与构造详图（现浇混凝土框架、剪力墙、梁、板）",
            {{"第一部分 一般构造要求", {{"钢筋排布一般规定", 2}, {"钢筋连接与锚固", 2}}},
             {"第二部分 钢筋排布规则与构造详图",
              {{"框架柱钢筋排布", 3}, {"剪力墙钢筋排布", 2}, {"框架梁钢筋排布", 3}, {"楼板钢筋排布", 2}}}}),
      Atlas("12G614-1", "砌体填充墙结构构造",
            {{"第一部分 一般要求", {{"填充墙材料与构造要求", 2}}},
             {"第二部分 构造详图", {{"填充墙拉结筋构造", 2}, {"构造柱与水平系梁", 2}}}}),
      Atlas("15G107-1", "装配式混凝土结构表示方法及示例（剪力墙结构）",
            {{"第一部分 表示方法", {{"预制墙板表示方法", 2}, {"连接节点表示方法", 2}}},
             {"第二部分 示例", {{"剪力墙结构平面示例", 2}, {"预制构件详图示例", 2}}}}),
      Atlas("16G362", "钢筋混凝土结构预埋件",
            {{"第一部分 一般规定", {{"预埋件设计要求", 2}}},
             {"第二部分 构造详图", {{"锚板与锚筋构造", 3}, {"吊环构造", 2}}}}),
  };
}

}  // namespace

const std::vector<AtlasPlan>& SampleAtlasPlans() {
  static const std::vector<AtlasPlan> plans = MakePlans();
  return plans;
}

std::vector<AtlasPlan> LongEditionPlans(int minPages) {
  AtlasPlan older = Atlas("16G101-1", k16G101Title, {}), newer = Atlas("22G101-1", k16G101Title, {});
  // One volume of the older edition is 2+3+2+3+4+3+4+3 = 24 pages, so volume v of the newer
  // edition points at the older edition's pages of volume v.
  const int detailsPerVolume = PageCount(Atlas("", "", Chapters16G101_1()));
  // Each pass appends one volume to both plans until both reach minPages. The newer edition has 25
  // pages per volume, so minPages 50 takes three volumes (72 and 75 pages). Zero or less gives two
  // empty plans.
  for (int volume = 0; PageCount(older) < minPages || PageCount(newer) < minPages; ++volume) {
    for (ChapterPlan& chapter : Volume(Chapters16G101_1(), volume, detailsPerVolume)) older.chapters.push_back(chapter);
    for (ChapterPlan& chapter : Volume(Chapters22G101_1(), volume, detailsPerVolume)) newer.chapters.push_back(chapter);
  }
  return {older, newer};
}

int PageCount(const AtlasPlan& plan) {
  int count = 0;
  for (const ChapterPlan& chapter : plan.chapters)
    for (const SectionPlan& section : chapter.sections) count += section.sheets;
  return count;
}

std::vector<int> PageDetails(const AtlasPlan& plan) {
  std::vector<int> details;
  for (const ChapterPlan& chapter : plan.chapters)
    for (const SectionPlan& section : chapter.sections)
      for (int sheet = 0; sheet < section.sheets; ++sheet) {
        const int page = static_cast<int>(details.size()) + 1;
        // With firstDetail 0 a page draws the detail of its own page number. Otherwise the sheets
        // count on from firstDetail, so the third sheet of a section starting at 11 draws 13.
        details.push_back(section.firstDetail > 0 ? section.firstDetail + sheet : page);
      }
  return details;
}

std::string SheetTitle(const SectionPlan& section, int sheetInSection, int pageNumber) {
  static const char* const kNumerals[] = {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};
  std::string title = section.name;
  // The parenthesised numeral is added only for sections of more than one sheet and for sheets 1
  // to 10; an 11th sheet gets only the page.
  if (section.sheets > 1 && sheetInSection >= 1 && sheetInSection <= 10)
    title += std::string("（") + kNumerals[sheetInSection - 1] + "）";
  return title + " 第" + std::to_string(pageNumber) + "页";
}

}  // namespace quillmoor::samples
