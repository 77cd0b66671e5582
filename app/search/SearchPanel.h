#pragma once
// The "搜索" tab beside the outline: a query box and the pages of every
// atlas that match it, grouped by atlas (code, title and number of pages
// with hits) with the page number and a snippet with the matches marked,
// best first. The index is searched on a thread of the panel's own, as far
// as it is built, a newer query cancelling an older one; a double-click (or
// Enter) on a page opens it.

#include "search/LibrarySearch.h"
#include "system/LatestTaskWorker.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>

class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace quillmoor {

// Opens the hit's atlas at its page and finds `query` there.
using OpenSearchHit = std::function<void(const std::string& atlasId, int page, const QString& query)>;
// Starts building the index again when a search found it missing or damaged;
// true while that rebuild runs, false when no rebuild can start now.
using RebuildSearchIndex = std::function<bool()>;

class SearchPanel : public QObject {
  Q_OBJECT

 public:
  SearchPanel(QLineEdit* box, QTreeWidget* results, std::string indexDirectory, OpenSearchHit open,
              RebuildSearchIndex rebuild = {});
  ~SearchPanel() override;

  // Searches the index for `query` and shows what it finds; a search still
  // running is cancelled.
  void search(const QString& query);
  bool isSearching() const { return searching_; }

 signals:
  // The results of the last search are shown.
  void resultsShown();

 private:
  void onSearched(const SearchResult& result);
  void show(const SearchResult& result);
  void onActivated(QTreeWidgetItem* item);

  QPointer<QLineEdit> box_;
  QPointer<QTreeWidget> results_;
  std::string indexDirectory_;
  OpenSearchHit open_;
  RebuildSearchIndex rebuild_;
  QString query_;  // what the shown results are for
  QTimer typingPause_;
  bool searching_ = false;
  LatestTaskWorker searches_{"qm-search"};
};

}  // namespace quillmoor
