// quillmoor-bench bookmarks --count N
//
// Keystrokes in the filter box of the 收藏 tab of the real main window, over
// N generated bookmarks: Chinese names and notes on the pages of a few
// hundred atlases (the sample atlases and generated ones like them). A name,
// pinyin initials, an atlas code, the full pinyin of a note's word and a
// query that finds nothing are typed one character at a time and deleted
// back to an empty box. Each keystroke is timed from the key event to the
// tree painted, as the catalogue filter's benchmark times it.

#include "app/AppState.h"
#include "app/MainWindowWiring.h"
#include "app/Startup.h"
#include "bench/BenchCommands.h"
#include "bench/KeystrokeTiming.h"
#include "widgets/bookmarks/BookmarkTreeModel.h"
#include "widgets/bookmarks/BookmarksPanel.h"
#include "widgets/ui/UiElements.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTabWidget>
#include <QTreeView>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

namespace quillmoor::bench {
namespace {

const char* const kQueries[] = {"箍筋加密", "hnt", "22G101", "dajie", "xyzq"};

const char* const kParts[] = {"框架梁", "框架柱", "剪力墙", "楼梯", "基础底板", "筏板", "连梁", "暗柱", "悬挑板", "承台"};
const char* const kPlaces[] = {"箍筋加密区", "纵筋搭接", "锚固长度", "节点构造", "变截面", "洞口补强", "拉筋布置",
                               "钢筋排布", "平法标注", "支座负筋"};
const char* const kNotes[] = {"注意搭接长度不小于 1.2 倍锚固长度", "见第 62 页说明", "与设计院核对后再施工",
                              "现场复核保护层厚度", "抗震等级按二级考虑", "",
                              "此处与 16G101 做法不同", "混凝土强度等级 C35"};
const char* const kSubjects[] = {"混凝土结构", "钢结构", "砌体结构", "建筑抗震", "给水排水", "建筑节能", "地下防水",
                                 "预制混凝土", "桩基础", "楼梯"};
const char* const kKinds[] = {"施工图", "构造详图", "节点构造", "设计示例", "安装图"};

// The sample atlases, then generated ones like them up to `count`.
std::vector<ReadAtlas> MakeAtlases(int count, std::mt19937& random) {
  std::vector<ReadAtlas> atlases;
  QFile table(QStringLiteral(QUILLMOOR_SAMPLE_ATLAS_TABLE));
  if (table.open(QIODevice::ReadOnly)) {
    table.readLine();  // the heading
    while (!table.atEnd()) {
      const QStringList fields = QString::fromUtf8(table.readLine()).trimmed().split(QLatin1Char('\t'));
      if (fields.size() >= 3)
        atlases.push_back({fields[0].toStdString(), fields[1].toStdString(), fields[2].toStdString(), {}, {}});
    }
  }
  const char* const series[] = {"G", "S", "J", "SG", "K", "D"};
  for (int i = static_cast<int>(atlases.size()); i < count; ++i) {
    const QString code = QStringLiteral("%1%2%3-%4")
                             .arg(4 + static_cast<int>(random() % 19), 2, 10, QLatin1Char('0'))
                             .arg(QString::fromUtf8(series[random() % 6]))
                             .arg(100 + static_cast<int>(random() % 900))
                             .arg(1 + static_cast<int>(random() % 4));
    const std::string title = std::string(kSubjects[random() % 10]) + kKinds[random() % 5];
    atlases.push_back({"bench-" + std::to_string(i), code.toStdString(), title, {}, {}});
  }
  return atlases;
}

std::vector<Bookmark> MakeBookmarks(int count) {
  std::mt19937 random(31);
  const std::vector<ReadAtlas> atlases = MakeAtlases(std::max(16, count / 30), random);
  std::vector<Bookmark> bookmarks;
  bookmarks.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    Bookmark bookmark;
    bookmark.id = i + 1;
    bookmark.atlas = atlases[random() % atlases.size()];
    bookmark.place.page = 1 + static_cast<int>(random() % 400);
    bookmark.name = std::string(kParts[random() % 10]) + kPlaces[random() % 10];
    bookmark.note = kNotes[random() % 8];
    bookmark.createdAt = 1700000000 + i;
    bookmarks.push_back(std::move(bookmark));
  }
  return bookmarks;
}

std::vector<double> TypeQueries(QLineEdit* box, QTreeView* tree, const BookmarkTreeModel& model) {
  std::vector<double> times;
  box->setFocus();
  for (const char* query : kQueries) {
    const QString text = QString::fromUtf8(query);
    std::vector<double> typed;
    for (const QChar c : text) typed.push_back(TimeKeystroke(box, tree, 0, QString(c)));
    const int found = model.shownBookmarkCount();
    for (qsizetype i = 0; i < text.size(); ++i) typed.push_back(TimeKeystroke(box, tree, Qt::Key_Backspace, {}));
    std::printf("  %-10s %zu keystrokes, %d found, first %.1f ms, slowest %.1f ms\n", query, typed.size(), found,
                typed.front(), *std::max_element(typed.begin(), typed.end()));
    times.insert(times.end(), typed.begin(), typed.end());
  }
  return times;
}

// Shows the 收藏 tab, so that its tree is painted.
bool ShowBookmarksTab(QWidget* window, QTreeView* tree) {
  auto* tabs = FindElementAs<QTabWidget>(window, element::kSideTabs);
  if (!tabs) return false;
  for (int i = 0; i < tabs->count(); ++i)
    if (tabs->widget(i)->isAncestorOf(tree)) tabs->setCurrentIndex(i);
  QCoreApplication::processEvents();
  return tree->isVisible();
}

}  // namespace

int RunBookmarksBench(const QStringList& args) {
  const int count = args.size() == 2 && args[0] == QLatin1String("--count") ? args[1].toInt() : 0;
  if (count <= 0) {
    std::fprintf(stderr, "usage: quillmoor-bench bookmarks --count N\n");
    return 2;
  }
  StartupResult started = StartBenchWindow({});
  if (!started.state) return 1;
  QWidget* window = started.state->mainWindow.get();
  window->resize(1600, 1000);
  window->show();
  while (!window->windowHandle() || !window->windowHandle()->isExposed())
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
  auto* box = FindElementAs<QLineEdit>(window, element::kBookmarkFilterBox);
  auto* tree = FindElementAs<QTreeView>(window, element::kBookmarkTree);
  BookmarksPanel* panel = started.state->bookmarksPanel.get();
  if (!box || !tree || !panel || !ShowBookmarksTab(window, tree)) {
    std::fprintf(stderr, "quillmoor-bench: the main window has no 收藏 tab to show\n");
    return 1;
  }
  const std::vector<Bookmark> bookmarks = MakeBookmarks(count);
  BookmarkPanelActions actions;
  actions.bookmarks = [&bookmarks] { return bookmarks; };
  actions.fileMissing = [](const ReadAtlas&) { return false; };
  const double fill = MillisecondsOf([&] {
    panel->setActions(std::move(actions));
    tree->viewport()->repaint();
  });
  std::printf("%d bookmarks in %d atlases, filled in %.1f ms, %dx%d window:\n", count,
              panel->model().rowCount(), fill, window->width(), window->height());
  const std::vector<double> times = TypeQueries(box, tree, panel->model());
  std::printf("  slowest keystroke %.1f ms\n", *std::max_element(times.begin(), times.end()));
  std::printf("bookmarks: %d bookmarks, keystroke p50 %.1f ms, p95 %.1f ms\n", count, Percentile(times, 0.5),
              Percentile(times, 0.95));
  return 0;
}

}  // namespace quillmoor::bench
