/*
 * Runs full-text searches of the library index away from the UI thread and lists the results in a
 * tree. Typing restarts a 300 ms single-shot timer; the timer or Enter calls search, which posts
 * work to searches_ and gets onSearched back. show rebuilds the tree from scratch: matching
 * bookmarks first, then atlases with their pages, then atlases without text. Index progress marks
 * the index incomplete and repeats the current query at most once a second, and indexFinished
 * repeats it once more. Activating an item opens a bookmark or a hit through the callbacks given
 * at construction.
 */
#include "app/search/SearchPanel.h"

#include "search/AtlasesWithoutText.h"
#include "widgets/viewer/PageKeyFilter.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTreeWidget>

#include <algorithm>
#include <map>
#include <set>
#include <utility>

namespace quillmoor {
namespace {

// The panel shows this many pages at most, the best ones.
constexpr int kShownPages = 500;
// Typing searches once the user pauses.
constexpr int kTypingPauseMs = 300;
// While the index grows, the results are searched again at most this often.
constexpr int kRefreshPauseMs = 1000;

// Snippets wrap at the panel's width, never narrower than this.
constexpr int kNarrowestSnippet = 160;

// Page items carry an atlas id and a page, and bookmark items carry an index into shownBookmarks_.
// Headings, the bookmark group and textless atlases carry neither, so onActivated ignores them.
constexpr int kAtlasIdRole = Qt::UserRole + 1;
constexpr int kPageRole = Qt::UserRole + 2;
constexpr int kBookmarkRole = Qt::UserRole + 3;

QString BookmarkLine(const Bookmark& bookmark) {
  QString line = QStringLiteral("%1　%2 第 %3 页")
                     .arg(QString::fromStdString(bookmark.name), QString::fromStdString(bookmark.atlas.code))
                     .arg(bookmark.place.page);
  if (!bookmark.note.empty()) line += QStringLiteral("　") + QString::fromStdString(bookmark.note);
  return line;
}

// Xapian's snippets are HTML-escaped; the marks are HTML too.
const SnippetMarks kMarks{"<span style=\"background-color:#ffd54f\">", "</span>"};

QString AtlasHeading(const SearchHit& hit, int pages) {
  return QStringLiteral("%1 %2（%3 页）")
      .arg(QString::fromStdString(hit.atlasCode), QString::fromStdString(hit.atlasTitle))
      .arg(pages);
}

QTreeWidgetItem* PageItem(QTreeWidget* tree, QTreeWidgetItem* atlas, const SearchHit& hit) {
  auto* item = new QTreeWidgetItem(atlas);
  item->setData(0, kAtlasIdRole, QString::fromStdString(hit.atlasId));
  item->setData(0, kPageRole, hit.page);
  const QString text = QStringLiteral("第 %1 页").arg(hit.page);
  item->setToolTip(0, text);
  // Page text goes into a QLabel because snippets are rich text with highlight spans, which a
  // plain item text would show as tags.
  auto* label = new QLabel(QStringLiteral("<b>%1</b>　%2").arg(text, QString::fromStdString(hit.snippet)));
  label->setTextFormat(Qt::RichText);
  label->setWordWrap(true);
  label->setAttribute(Qt::WA_TransparentForMouseEvents);  // the tree takes the clicks
  // The width is the viewport minus two indentation steps, never below 160. For example, a 400 px
  // viewport with 20 px indentation gives 360, and a 150 px viewport gives 110, which is raised to
  // 160.
  const int width = std::max(kNarrowestSnippet, tree->viewport()->width() - 2 * tree->indentation());
  item->setSizeHint(0, QSize(width, label->heightForWidth(width)));
  tree->setItemWidget(item, 0, label);
  return item;
}

}  // namespace

SearchPanel::SearchPanel(QLineEdit* box, QTreeWidget* results, std::string indexDirectory, OpenSearchHit open,
                         RebuildSearchIndex rebuild)
    : box_(box),
      results_(results),
      indexDirectory_(std::move(indexDirectory)),
      open_(std::move(open)),
      rebuild_(std::move(rebuild)) {
  typingPause_.setSingleShot(true);
  typingPause_.setInterval(kTypingPauseMs);
  connect(&typingPause_, &QTimer::timeout, this, [this] {
    if (box_) search(box_->text());
  });
  refreshPause_.setSingleShot(true);
  refreshPause_.setInterval(kRefreshPauseMs);
  connect(&refreshPause_, &QTimer::timeout, this, &SearchPanel::searchAgain);
  if (box_) {
    // A text box: the arrows, Page Up/Down, Home, End and Enter stay in it.
    box_->setProperty(kKeepsNavigationKeysProperty, true);
    // textEdited fires only for user edits, not for setText, so text filled in by a request does
    // not restart the timer.
    connect(box_, &QLineEdit::textEdited, this, [this] { typingPause_.start(); });
    connect(box_, &QLineEdit::returnPressed, this, [this] { search(box_->text()); });
  }
  if (results_) connect(results_, &QTreeWidget::itemActivated, this, &SearchPanel::onActivated);
}

SearchPanel::~SearchPanel() = default;

void SearchPanel::setStatusWidgets(QLabel* progressLine, QProgressBar* progressBar, QLabel* summary) {
  progressLine_ = progressLine;
  progressBar_ = progressBar;
  summary_ = summary;
  // The status widgets stay hidden until index progress or a result shows them.
  for (QWidget* widget : std::initializer_list<QWidget*>{progressLine, progressBar, summary})
    if (widget) widget->hide();
}

void SearchPanel::setBookmarkSource(FindBookmarks find, OpenBookmark open) {
  findBookmarks_ = std::move(find);
  openBookmark_ = std::move(open);
}

void SearchPanel::indexProgressed(int done, int total) {
  indexComplete_ = false;
  showIndexProgress(done, total);
  // More atlases are searchable: the shown results are searched again.
  if (!query_.trimmed().isEmpty() && !refreshPause_.isActive()) refreshPause_.start();
}

void SearchPanel::indexFinished() {
  indexComplete_ = true;
  // A pending refresh is dropped because searchAgain runs right now.
  refreshPause_.stop();
  if (progressLine_) progressLine_->hide();
  if (progressBar_) progressBar_->hide();
  searchAgain();
}

void SearchPanel::showIndexProgress(int done, int total) {
  if (progressLine_) {
    progressLine_->setText(QStringLiteral("正在建立全文索引（已完成 %1 / %2 本图集）").arg(done).arg(total));
    progressLine_->show();
  }
  if (progressBar_) {
    // A total of 0 would give a 0..0 range, which QProgressBar shows as a busy indicator; 1 keeps
    // it a plain empty bar.
    progressBar_->setRange(0, std::max(total, 1));
    progressBar_->setValue(done);
    progressBar_->show();
  }
}

void SearchPanel::searchAgain() {
  // A blank query is never repeated, so the tree keeps what it shows.
  if (!query_.trimmed().isEmpty()) search(query_);
}
void SearchPanel::search(const QString& query) {
  typingPause_.stop();
  query_ = query;
  searching_ = true;
  // The directory and text are captured by value, so the worker reads no member of the panel.
  searches_.post([this, directory = indexDirectory_, text = query.toStdString()](LatestTaskWorker::Run& run) {
    SearchResult result = SearchLibrary(directory, text, kShownPages, kMarks, run.cancelFlag());
    // A cancelled search delivers nothing, so the tree keeps its previous results.
    if (result.cancelled) return;
    AtlasesWithoutText textless = ListAtlasesWithoutText(directory);
    // textless_ is replaced only together with a delivered result, so the textless list always
    // matches the shown search.
    run.deliver([this, result = std::move(result), textless = std::move(textless)] {
      textless_ = textless.atlases;
      onSearched(result);
    });
  });
}

void SearchPanel::onSearched(const SearchResult& result) {
  searching_ = false;
  show(result);
  emit resultsShown();
}

void SearchPanel::show(const SearchResult& result) {
  if (!results_) return;
  results_->clear();
  shownBookmarks_.clear();
  if (!query_.trimmed().isEmpty()) showBookmarks();
  showSummary(result);
  // A blank query leaves the tree empty; the summary was already hidden above.
  if (query_.trimmed().isEmpty()) return;
  if (!result.ok) {
    // An index that went missing or bad after it was built is built again.
    const bool rebuilding = rebuild_ && rebuild_();
    auto* item = new QTreeWidgetItem(
        results_, {rebuilding ? QStringLiteral("正在重建全文索引，请稍候再试") : QStringLiteral("全文索引尚未建立，请稍候再试")});
    item->setToolTip(0, QString::fromStdString(result.error));
    return;
  }
  // Atlases in the order of their best page; pages best first within them.
  std::map<std::string, QTreeWidgetItem*> atlases;
  // Top-level items appear in the order of each atlas's first hit. For example, hits A p3, B p1, A
  // p7 give A (2 pages) above B (1 page).
  for (const SearchHit& hit : result.hits) {
    QTreeWidgetItem*& atlas = atlases[hit.atlasId];
    if (!atlas) atlas = new QTreeWidgetItem(results_);
    PageItem(results_, atlas, hit);
    // The heading is rewritten on each hit, so it ends with the atlas's final page count.
    atlas->setText(0, AtlasHeading(hit, atlas->childCount()));
    atlas->setToolTip(0, atlas->text(0));
  }
  results_->expandAll();
  // Textless atlases are listed even when nothing matched.
  showAtlasesWithoutText();
}

// The user's own words come first: they are few and chosen.
void SearchPanel::showBookmarks() {
  if (!findBookmarks_) return;
  shownBookmarks_ = findBookmarks_(query_);
  if (shownBookmarks_.empty()) return;
  auto* group = new QTreeWidgetItem(results_, {QStringLiteral("收藏（%1 个）").arg(shownBookmarks_.size())});
  for (size_t index = 0; index < shownBookmarks_.size(); ++index) {
    auto* item = new QTreeWidgetItem(group, {BookmarkLine(shownBookmarks_[index])});
    item->setToolTip(0, item->text(0));
    // The index stays valid until the next show clears and refills shownBookmarks_.
    item->setData(0, kBookmarkRole, static_cast<qulonglong>(index));
  }
  group->setExpanded(true);
}

// Atlases that are only pictures never match: listed once under the
// results, so the user knows why.
void SearchPanel::showAtlasesWithoutText() {
  for (const IndexedAtlas& atlas : textless_) {
    auto* item = new QTreeWidgetItem(
        results_, {QStringLiteral("%1 %2（无文字层）")
                       .arg(QString::fromStdString(atlas.code), QString::fromStdString(atlas.title))});
    item->setToolTip(0, QStringLiteral("此图集只有图片，没有可搜索的文字（扫描版）"));
    item->setForeground(0, results_->palette().brush(QPalette::Disabled, QPalette::Text));
  }
}

// How many pages in how many atlases; "没有找到" only when every atlas was
// searched, as the rest may still hold the words.
void SearchPanel::showSummary(const SearchResult& result) {
  if (!summary_) return;
  if (query_.trimmed().isEmpty() || !result.ok) return summary_->hide();
  std::set<std::string> atlases;
  for (const SearchHit& hit : result.hits) atlases.insert(hit.atlasId);
  QString text;
  const auto pages = static_cast<int>(result.hits.size());
  // At most kShownPages hits are requested, so reaching 500 means more pages may exist beyond
  // those listed.
  if (pages >= kShownPages)
    text = QStringLiteral("找到 %1 页以上，在 %2 本图集中，只列出最相关的 %1 页").arg(kShownPages).arg(atlases.size());
  else if (pages > 0)
    text = QStringLiteral("找到 %1 页，在 %2 本图集中").arg(pages).arg(atlases.size());
  else if (!shownBookmarks_.empty())
    text = QStringLiteral("找到 %1 个收藏").arg(shownBookmarks_.size());
  else
    text = indexComplete_ ? QStringLiteral("没有找到") : QStringLiteral("已建立索引的图集中暂未找到");
  // Pages found while indexing runs are marked as possibly incomplete.
  if (!indexComplete_ && pages > 0) text += QStringLiteral("（索引尚未完成）");
  summary_->setText(text);
  summary_->show();
}

void SearchPanel::onActivated(QTreeWidgetItem* item) {
  if (!item) return;
  const QVariant bookmark = item->data(0, kBookmarkRole);
  if (bookmark.isValid()) {
    const auto index = bookmark.toULongLong();
    // The bound check guards against an index left over from an older bookmark list.
    if (openBookmark_ && index < shownBookmarks_.size()) openBookmark_(shownBookmarks_[index]);
    return;
  }
  if (!open_) return;
  const QVariant page = item->data(0, kPageRole);
  if (!page.isValid()) return;
  // The query goes along with the hit.
  open_(item->data(0, kAtlasIdRole).toString().toStdString(), page.toInt(), query_);
}

}  // namespace quillmoor
