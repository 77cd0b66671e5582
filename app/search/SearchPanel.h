#pragma once
// The "搜索" tab beside the outline: a query box and the pages of every
// atlas that match it, grouped by atlas (code, title and number of pages
// with hits) with the page number and a snippet with the matches marked,
// best first. The index is searched on a thread of the panel's own, as far
// as it is built, a newer query cancelling an older one; a double-click (or
// Enter) on a page opens it. While the index is being built the panel says
// how far it has come, and the results shown are searched again as more
// atlases come in; "没有找到" is said only of a complete index.

#include "search/IndexedAtlas.h"
#include "search/LibrarySearch.h"
#include "system/LatestTaskWorker.h"
#include "user/UserRecords.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QProgressBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace quillmoor {

// Opens the hit's atlas at its page and finds `query` there.
using OpenSearchHit = std::function<void(const std::string& atlasId, int page, const QString& query)>;
// Starts building the index again when a search found it missing or damaged;
// true while that rebuild runs, false when no rebuild can start now.
using RebuildSearchIndex = std::function<bool()>;
// The bookmarks whose name or note holds the query's words.
using FindBookmarks = std::function<std::vector<Bookmark>(const QString& query)>;
using OpenBookmark = std::function<void(const Bookmark& bookmark)>;

class SearchPanel : public QObject {
  Q_OBJECT

 public:
  SearchPanel(QLineEdit* box, QTreeWidget* results, std::string indexDirectory, OpenSearchHit open,
              RebuildSearchIndex rebuild = {});
  ~SearchPanel() override;

  // Where the panel tells how far the index has come and what was found;
  // any may be null.
  void setStatusWidgets(QLabel* progressLine, QProgressBar* progressBar, QLabel* summary);
  // Where the bookmarks listed above the pages come from, and what a
  // double-click on one does.
  void setBookmarkSource(FindBookmarks find, OpenBookmark open);

  // Searches the index for `query` and shows what it finds; a search still
  // running is cancelled.
  void search(const QString& query);
  bool isSearching() const { return searching_; }

  // The index holds `done` of `total` atlases and is being built further.
  void indexProgressed(int done, int total);
  // The index holds every atlas it can.
  void indexFinished();
  bool isIndexComplete() const { return indexComplete_; }

 signals:
  // The results of the last search are shown.
  void resultsShown();

 private:
  void onSearched(const SearchResult& result);
  void show(const SearchResult& result);
  void showSummary(const SearchResult& result);
  void showAtlasesWithoutText();
  void showBookmarks();
  void showIndexProgress(int done, int total);
  void searchAgain();
  void onActivated(QTreeWidgetItem* item);

  QPointer<QLineEdit> box_;
  QPointer<QTreeWidget> results_;
  std::string indexDirectory_;
  OpenSearchHit open_;
  RebuildSearchIndex rebuild_;
  FindBookmarks findBookmarks_;
  OpenBookmark openBookmark_;
  std::vector<Bookmark> shownBookmarks_;  // by the index their items carry
  QString query_;  // what the shown results are for
  std::vector<IndexedAtlas> textless_;  // atlases without a text layer, as last read
  QPointer<QLabel> progressLine_;
  QPointer<QProgressBar> progressBar_;
  QPointer<QLabel> summary_;
  QTimer typingPause_;
  QTimer refreshPause_;  // results searched again at most this often while indexing
  bool searching_ = false;
  bool indexComplete_ = true;
  LatestTaskWorker searches_{"qm-search"};
};

}  // namespace quillmoor
