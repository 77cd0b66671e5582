#include "widgets/find/FindBar.h"

#include "widgets/picture/UiPictureShape.h"
#include "widgets/viewer/DocumentSession.h"
#include "widgets/viewer/PageKeyFilter.h"
#include "widgets/viewer/PageView.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QSignalBlocker>

namespace quillmoor {
namespace {

QRectF UnitedAreas(const FindHit& hit) {
  QRectF united;
  for (const QRectF& area : hit.areas) united = united.united(area);
  return united;
}

}  // namespace

FindBar::FindBar(DocumentSession& session, PageView& view, UiPictureShape* picture, FindBarParts parts)
    : session_(&session), view_(&view), picture_(picture), parts_(parts) {
  pageSettled_ = connect(view_, &PageView::pageSettled, this, &FindBar::onPageSettled);
  if (!parts_.box) return;
  // The box is a text box: the arrows, Page Up/Down, Home and End edit it.
  parts_.box->setProperty(kKeepsNavigationKeysProperty, true);
  parts_.box->installEventFilter(this);
  connect(parts_.box, &QLineEdit::textChanged, this, &FindBar::restart);
}

FindBar::~FindBar() = default;

void FindBar::follow(DocumentSession& session, PageView& view, UiPictureShape* picture, const QString& text,
                     bool open) {
  close();
  disconnect(pageSettled_);
  session_ = &session;
  view_ = &view;
  picture_ = picture;
  pageSettled_ = connect(view_, &PageView::pageSettled, this, &FindBar::onPageSettled);
  if (!open || !parts_.bar || !parts_.box) return;
  // The tab's hits are found again from its page, which stays where it is.
  showBar();
  searchStart_ = session_->currentPage();
  const QSignalBlocker quiet(parts_.box);
  parts_.box->setText(text);
  restart();
  keepPage_ = true;
}

bool FindBar::isOpen() const { return parts_.bar && !parts_.bar->isHidden(); }

QString FindBar::text() const { return isOpen() && parts_.box ? parts_.box->text() : QString(); }

void FindBar::installShortcuts(QWidget* window) {
  const auto add = [this, window](QKeySequence keys, void (FindBar::*action)()) {
    auto* shortcut = new QShortcut(keys, window);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, action);
  };
  add(QKeySequence(Qt::CTRL | Qt::Key_F), &FindBar::open);
  add(QKeySequence(Qt::Key_F3), &FindBar::next);
  add(QKeySequence(Qt::SHIFT | Qt::Key_F3), &FindBar::previous);
  // Esc closes the bar wherever the focus is, but only while the bar is
  // open: otherwise Esc belongs to the focused widget.
  escape_ = new QShortcut(QKeySequence(Qt::Key_Escape), window);
  escape_->setContext(Qt::WindowShortcut);
  escape_->setEnabled(isOpen());
  connect(escape_, &QShortcut::activated, this, &FindBar::close);
}

void FindBar::open() {
  if (!parts_.bar || !parts_.box) return;
  const bool wasOpen = isOpen();
  showBar();
  parts_.box->setFocus(Qt::ShortcutFocusReason);
  parts_.box->selectAll();
  if (wasOpen && session_->generation() == document_) return;
  searchStart_ = session_->currentPage();
  restart();
}

void FindBar::showBar() {
  parts_.bar->show();
  if (escape_) escape_->setEnabled(true);
}

void FindBar::findText(const QString& text) {
  if (!parts_.bar || !parts_.box) return;
  showBar();
  searchStart_ = session_->currentPage();
  if (parts_.box->text() == text)
    restart();  // the same words in another atlas or from another page
  else
    parts_.box->setText(text);
}

void FindBar::close() {
  cancelSearch();
  hits_.clear();
  currentPage_ = 0;
  searched_ = {};
  if (picture_) picture_->setHighlights({});
  if (parts_.bar) parts_.bar->hide();
  if (escape_) escape_->setEnabled(false);
}

void FindBar::cancelSearch() {
  searching_ = false;
  finds_.cancel();
}

void FindBar::restart() {
  keepPage_ = false;
  cancelSearch();
  hits_.clear();
  currentPage_ = 0;
  searched_ = {};
  document_ = session_->generation();
  if (picture_) picture_->setHighlights({});
  const FindWords words = FindWordsOf(parts_.box ? parts_.box->text().toStdString() : std::string());
  if (words.empty() || session_->documentPath().empty() || !isOpen()) return showMessage();
  searching_ = true;
  // Pages read for a shorter text are not read again while it grows.
  if (!pageTexts_ || pageTextsOf_ != document_) {
    pageTexts_ = std::make_shared<FindPageTexts>(session_->documentPath());
    pageTextsOf_ = document_;
  }
  finds_.post([this, texts = pageTexts_, words, start = searchStart_](LatestTaskWorker::Run& run) {
    FindSummary summary = FindInPages(
        *texts, words, start, [&run] { return run.isCancelled(); },
        [&](PageHits found) { run.deliver([this, found = std::move(found)] { onPageHits(found); }); });
    if (run.isCancelled()) return;
    run.deliver([this, summary = std::move(summary)] { onSearchDone(summary); });
  });
  showMessage();
}

void FindBar::onPageHits(const PageHits& found) {
  // Pages of the atlas open before: the new one's first page starts its own search.
  if (session_->generation() != document_) return;
  hits_[found.page] = found.hits;
  if (found.page == view_->shownPage()) showHighlights(found.page);
  // The first hit from the shown page onwards: the search started there.
  if (currentPage_ == 0 && !keepPage_) goTo(found.page, 0);
  showMessage();
}

void FindBar::onSearchDone(const FindSummary& summary) {
  searching_ = false;
  searched_ = summary;
  showMessage();
  emit searchFinished();
}

// Highlights follow the page shown; another atlas opened means a new search.
void FindBar::onPageSettled(int page) {
  if (!isOpen()) return;
  if (session_->generation() != document_) {
    searchStart_ = session_->currentPage();
    return restart();
  }
  showHighlights(page);
  showMessage();  // a page without text says so when nothing was found
}

void FindBar::showHighlights(int page) {
  if (!picture_) return;
  QList<QRectF> current;
  if (page == currentPage_) current = hits_.at(page).at(static_cast<size_t>(currentIndex_)).areas;
  picture_->setHighlights(areasOn(page), current);
}

QList<QRectF> FindBar::areasOn(int page) const {
  QList<QRectF> areas;
  const auto found = hits_.find(page);
  if (found == hits_.end()) return areas;
  for (const FindHit& hit : found->second) areas += hit.areas;
  return areas;
}

void FindBar::goTo(int page, int index) {
  currentPage_ = page;
  currentIndex_ = index;
  // A hit on another page is a jump the reader can go back from.
  if (session_->currentPage() != page || view_->shownPage() != page) view_->jumpToPage(page);
  showHighlights(page);
  view_->revealArea(UnitedAreas(hits_.at(page).at(static_cast<size_t>(index))));
  showMessage();
}

void FindBar::step(bool forward) {
  // A longer text typed after this searches on from here.
  searchStart_ = session_->currentPage();
  if (hits_.empty()) return;
  if (currentPage_ == 0) return goTo(hits_.begin()->first, 0);
  const int onPage = static_cast<int>(hits_.at(currentPage_).size());
  if (forward && currentIndex_ + 1 < onPage) return goTo(currentPage_, currentIndex_ + 1);
  if (!forward && currentIndex_ > 0) return goTo(currentPage_, currentIndex_ - 1);
  if (forward) {
    auto after = hits_.upper_bound(currentPage_);
    if (after == hits_.end()) after = hits_.begin();  // round to the first page
    return goTo(after->first, 0);
  }
  auto before = hits_.lower_bound(currentPage_);
  before = before == hits_.begin() ? std::prev(hits_.end()) : std::prev(before);  // round to the last page
  goTo(before->first, static_cast<int>(before->second.size()) - 1);
}

// F3 with the bar closed opens it: the last text is searched again.
void FindBar::next() { isOpen() ? step(true) : open(); }
void FindBar::previous() { isOpen() ? step(false) : open(); }

int FindBar::hitCount() const {
  int count = 0;
  for (const auto& [page, hits] : hits_) count += static_cast<int>(hits.size());
  return count;
}

int FindBar::currentHitNumber() const {
  if (currentPage_ == 0) return 0;
  int number = currentIndex_ + 1;
  for (auto it = hits_.begin(); it != hits_.end() && it->first < currentPage_; ++it)
    number += static_cast<int>(it->second.size());
  return number;
}

void FindBar::showMessage() {
  if (!parts_.message) return;
  const bool noWords = !parts_.box || FindWordsOf(parts_.box->text().toStdString()).empty();
  QString text;
  if (!hits_.empty())
    text = QStringLiteral("第 %1 / %2 处").arg(currentHitNumber()).arg(hitCount());
  else if (!searching_ && !noWords)
    text = notFoundText();
  parts_.message->setText(text);
}

// Words drawn as pictures (a scanned atlas) cannot be found: say so rather
// than that the text is not there.
QString FindBar::notFoundText() const {
  if (searched_.hasNoText()) return QStringLiteral("本图集没有可查找的文字（扫描版）");
  if (searched_.textlessPages.count(view_->shownPage())) return QStringLiteral("此页没有文字，无法查找");
  return QStringLiteral("未找到");
}

bool FindBar::eventFilter(QObject* watched, QEvent* event) {
  if (watched != parts_.box || event->type() != QEvent::KeyPress) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      step(!(key->modifiers() & Qt::ShiftModifier));
      return true;
    case Qt::Key_Escape:
      close();
      return true;
    default:
      return false;
  }
}

}  // namespace quillmoor
