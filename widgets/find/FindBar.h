#pragma once
// Find in the open atlas: the bar above the page with its text box and its
// message. Typing searches the atlas off the UI thread from the page shown
// when the bar opened (or when Enter / F3 was last pressed), never from
// where a shorter text jumped; a search still running when the text changes
// is cancelled. The first hit found turns the page to it; every hit of the
// shown page is highlighted, the current one stronger; next and previous go
// through the hits in page order, across pages and round. Enter / F3 go to the next hit, Shift+Enter / Shift+F3 to
// the previous, Esc closes the bar and takes the highlights away.

#include "system/LatestTaskWorker.h"
#include "widgets/find/FindSearch.h"

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <map>
#include <memory>

class QLabel;
class QLineEdit;
class QShortcut;

namespace quillmoor {

class DocumentSession;
class PageView;
class UiPictureShape;

struct FindBarParts {
  QWidget* bar = nullptr;
  QLineEdit* box = nullptr;
  QLabel* message = nullptr;
};

class FindBar : public QObject {
  Q_OBJECT

 public:
  FindBar(DocumentSession& session, PageView& view, UiPictureShape* picture, FindBarParts parts);
  ~FindBar() override;

  // Ctrl+F, F3 and Shift+F3 anywhere in `window`.
  void installShortcuts(QWidget* window);
  // Ctrl+F: shows the bar and puts the focus into its box, text selected.
  void open();
  // Shows the bar with `text` in its box and searches for it from the shown page.
  void findText(const QString& text);
  void close();
  bool isOpen() const;
  // The bar's text, empty while it is closed.
  QString text() const;
  // From now on the bar finds in `session` shown by `view` (another tab has
  // the focus); `open` with `text` is what the bar was for that tab: its hits
  // are found again without turning its page.
  void follow(DocumentSession& session, PageView& view, UiPictureShape* picture, const QString& text, bool open);
  void next();
  void previous();

  bool isSearching() const { return searching_; }
  int hitCount() const;
  // 1-based, in page order; 0 when no hit is current.
  int currentHitNumber() const;
  // The hit areas of `page`, as fractions of the page.
  QList<QRectF> areasOn(int page) const;

 signals:
  // The search of the current text has gone through every page.
  void searchFinished();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void showBar();
  void restart();
  void cancelSearch();
  void onPageHits(const PageHits& found);
  void onSearchDone(const FindSummary& summary);
  void showHighlights(int page);
  QString notFoundText() const;
  void onPageSettled(int page);
  void goTo(int page, int index);
  void step(bool forward);
  void showMessage();

  DocumentSession* session_;
  PageView* view_;
  QMetaObject::Connection pageSettled_;
  bool keepPage_ = false;  // found again for a tab: the first hit does not turn the page
  QPointer<UiPictureShape> picture_;
  FindBarParts parts_;
  QPointer<QShortcut> escape_;
  std::map<int, std::vector<FindHit>> hits_;  // by page
  int currentPage_ = 0;                       // the current hit, page 0 for none
  int currentIndex_ = 0;
  int searchStart_ = 1;    // where every search of this bar's text starts
  FindSummary searched_;   // of the last search that went through every page
  // Touched only by the one search running on the worker; a new atlas gets new ones.
  std::shared_ptr<FindPageTexts> pageTexts_;
  std::uint64_t pageTextsOf_ = 0;
  std::uint64_t document_ = 0;  // the atlas the hits belong to
  bool searching_ = false;
  LatestTaskWorker finds_{"qm-find"};
};

}  // namespace quillmoor
