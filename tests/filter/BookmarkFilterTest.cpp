// The bookmark filter over a few bookmarks of different atlases: which of
// them each query finds, by name, note, atlas code and title, folded and by
// pinyin as the catalogue filter finds atlases.

#include "user/BookmarkFilter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QString>

#include <string>
#include <vector>

namespace quillmoor {
namespace {

using ::testing::ElementsAreArray;

Bookmark Make(std::int64_t id, const char* code, const char* title, const char* name, const char* note) {
  Bookmark bookmark;
  bookmark.id = id;
  bookmark.atlas.atlasId = code[0] ? std::string("id-") + code : std::string();
  bookmark.atlas.code = code;
  bookmark.atlas.title = title;
  bookmark.atlas.path = std::string("/atlases/") + (code[0] ? code : "drawing") + ".pdf";
  bookmark.name = name;
  bookmark.note = note;
  return bookmark;
}

const std::vector<Bookmark> kBookmarks = {
    Make(1, "22G101-1", "混凝土结构施工图平面整体表示方法（现浇混凝土框架、剪力墙、梁、板）", "柱箍筋加密区",
         "注意搭接长度"),
    Make(2, "22G101-2", "混凝土结构施工图平面整体表示方法（现浇混凝土板式楼梯）", "平台板", ""),
    Make(3, "15S412", "室外给水排水管道工程", "管道支架", "与设计院核对"),
    Make(4, "", "", "", "见第 62 页说明"),
    Make(5, "22G101-1", "混凝土结构施工图平面整体表示方法（现浇混凝土框架、剪力墙、梁、板）", "Ｂｅａｍ 节点",
         "second\nline"),
};

std::vector<std::int64_t> IdsFound(const BookmarkFilter& filter, const QString& text) {
  std::vector<std::int64_t> ids;
  for (int position : filter.apply(FilterQuery(text))) ids.push_back(kBookmarks[static_cast<size_t>(position)].id);
  return ids;
}

struct QueryCase {
  const char* query;
  std::vector<std::int64_t> found;
};

void PrintTo(const QueryCase& c, std::ostream* out) { *out << "[" << c.query << "]"; }

class BookmarkFilterTable : public ::testing::TestWithParam<QueryCase> {};

TEST_P(BookmarkFilterTable, FindsTheseBookmarks) {
  const BookmarkFilter filter(kBookmarks);
  EXPECT_THAT(IdsFound(filter, QString::fromUtf8(GetParam().query)), ElementsAreArray(GetParam().found))
      << "query: " << GetParam().query;
}

INSTANTIATE_TEST_SUITE_P(
    Queries, BookmarkFilterTable,
    ::testing::Values(
        // the name, folded (full-width and case)
        QueryCase{"箍筋", {1}}, QueryCase{"beam", {5}}, QueryCase{"BEAM", {5}},
        // the note, a line of it and a number in it
        QueryCase{"搭接", {1}}, QueryCase{"核对", {3}}, QueryCase{"line", {5}}, QueryCase{"62", {4}},
        // the atlas code, any case, full-width
        QueryCase{"22g101", {1, 2, 5}}, QueryCase{"101-2", {2}}, QueryCase{"１５Ｓ", {3}},
        // the atlas title
        QueryCase{"给水", {3}}, QueryCase{"楼梯", {2}},
        // a PDF outside the catalogue by its file's name
        QueryCase{"drawing", {4}},
        // pinyin: initials, whole syllables, mixed, polyphones, of any text
        QueryCase{"gjjm", {1}}, QueryCase{"ptb", {2}}, QueryCase{"dajie", {1}}, QueryCase{"DAJIE", {1}},
        QueryCase{"hunningtu", {1, 2, 5}}, QueryCase{"hunnt", {1, 2, 5}}, QueryCase{"jsps", {3}},
        QueryCase{"gsps", {3}}, QueryCase{"shuoming", {4}},
        // every word must be found, each in any of the texts
        QueryCase{"22g101 louti", {2}}, QueryCase{"22g101 jd", {5}}, QueryCase{"箍筋 给水", {}},
        // nothing
        QueryCase{"xyzq", {}}, QueryCase{"loutil", {}}, QueryCase{"", {}}, QueryCase{"   ", {}}));

// Typing on narrows what was found; the narrowed pass finds what a whole
// pass finds, keystroke by keystroke.
TEST(BookmarkFilter, NarrowingFindsWhatAWholePassFinds) {
  const BookmarkFilter filter(kBookmarks);
  for (const char* typed : {"hunningtu", "22g101-1", "gsps"}) {
    const QString text = QString::fromUtf8(typed);
    std::vector<int> found = filter.apply(FilterQuery(text.left(1)));
    for (int length = 2; length <= text.size(); ++length) {
      const FilterQuery query(text.left(length));
      found = filter.apply(query, found);
      EXPECT_EQ(found, filter.apply(query)) << text.left(length).toStdString();
    }
  }
}

TEST(BookmarkFilter, NoBookmarksFindNothing) {
  const BookmarkFilter filter({});
  EXPECT_TRUE(filter.apply(FilterQuery(QStringLiteral("hnt"))).empty());
  EXPECT_TRUE(filter.apply(FilterQuery(QStringLiteral("hnt")), {0, 3}).empty());
}

}  // namespace
}  // namespace quillmoor
