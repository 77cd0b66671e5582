#include "app/search/BackgroundIndexing.h"

#include "app/StatusLine.h"
#include "system/ThreadPriority.h"
#include "search/LibraryIndexer.h"
#include "system/DiagnosticOutput.h"

#include <QMetaObject>
#include <QWidget>

#include <utility>

namespace quillmoor {

BackgroundIndexing::BackgroundIndexing(QWidget* mainWindow, std::string indexDirectory)
    : mainWindow_(mainWindow), indexDirectory_(std::move(indexDirectory)) {}

BackgroundIndexing::~BackgroundIndexing() {
  cancel_ = true;
  if (worker_.joinable()) worker_.join();
}

void BackgroundIndexing::start(std::vector<IndexedAtlas> atlases) {
  if (worker_.joinable()) return;
  atlases_ = std::move(atlases);
  launch();
}

void BackgroundIndexing::update(std::vector<IndexedAtlas> atlases) {
  atlases_ = std::move(atlases);
  if (running_) {
    updateAgain_ = true;
    return;
  }
  if (worker_.joinable()) worker_.join();  // the last run has posted its end
  launch();
}

bool BackgroundIndexing::rebuild() {
  if (running_) return rebuilding_;
  if (!worker_.joinable()) return false;
  worker_.join();  // the last run has posted its end; the thread is returning
  rebuilding_ = true;
  launch();
  return true;
}

void BackgroundIndexing::launch() {
  running_ = true;
  emit progressed(0, static_cast<int>(atlases_.size()));
  // The worker reads its own copy: atlases_ stays the UI thread's.
  worker_ = std::thread([this, atlases = atlases_] {
    RankThisThread("qm-index", ThreadRank::Background);
    const IndexReport report = LibraryIndexer(indexDirectory_).update(
        atlases,
        [this](int done, int total) { post(done, total, false); }, &cancel_);
    if (!report.ok) DiagnosticOutput("全文索引: " + report.error);
    post(0, 0, true);
  });
}

void BackgroundIndexing::post(int done, int total, bool finished) {
  bool wake = false;
  {
    std::lock_guard lock(outboxMutex_);
    if (finished) {
      outbox_.finished = true;
    } else {
      outbox_.done = done;
      outbox_.total = total;
      outbox_.progressed = true;
    }
    wake = !std::exchange(outbox_.wakeUpPosted, true);
  }
  // Queued to this object's thread; dropped with the object if it is gone by then.
  if (wake) QMetaObject::invokeMethod(this, "handOverProgress", Qt::QueuedConnection);
}

void BackgroundIndexing::handOverProgress() {
  Outbox news;
  {
    std::lock_guard lock(outboxMutex_);
    news = std::exchange(outbox_, Outbox{});
  }
  if (news.progressed) reportProgress(news.done, news.total);
  if (news.finished) finish();
}

void BackgroundIndexing::showProgress(int done, int total) {
  if (!mainWindow_) return;
  const std::string text = "正在建立全文索引 " + std::to_string(done) + "/" + std::to_string(total);
  // A hint the user asked for (a selected atlas's file) is not overwritten.
  const std::string shown = StatusText(mainWindow_);
  if (!shown.empty() && shown != shownText_) return;
  SetStatusText(mainWindow_, text);
  shownText_ = text;
}

void BackgroundIndexing::reportProgress(int done, int total) {
  showProgress(done, total);
  emit progressed(done, total);
}

void BackgroundIndexing::finish() {
  running_ = false;
  rebuilding_ = false;
  if (std::exchange(updateAgain_, false)) {
    worker_.join();  // it posted its end and is returning
    return launch();
  }
  if (mainWindow_ && !shownText_.empty() && StatusText(mainWindow_) == shownText_) SetStatusText(mainWindow_, "");
  emit finished();
}

}  // namespace quillmoor
