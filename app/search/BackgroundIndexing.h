#pragma once
// The library index brought up to date on a thread of its own once the
// window is up, with its progress in the status line. It never delays the
// window or a page: the catalogue's atlas list is taken from what start-up
// read already, and all file reading happens on the thread. A newer atlas
// list (a path recorded meanwhile) is taken up at once, or right after the
// update that is running. Destroying it stops the work between two pages
// and waits for the thread.

#include "search/IndexedAtlas.h"

#include <QObject>
#include <QPointer>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class QWidget;

namespace quillmoor {

class BackgroundIndexing : public QObject {
  Q_OBJECT

 public:
  BackgroundIndexing(QWidget* mainWindow, std::string indexDirectory);
  ~BackgroundIndexing() override;

  // Starts the update of the index with `atlases`; once only.
  void start(std::vector<IndexedAtlas> atlases);
  // Brings the index up to date with a newer list of `atlases`: now, or
  // once the update that is running has finished. Unchanged files are not
  // read again, so this is cheap after a single path was recorded.
  void update(std::vector<IndexedAtlas> atlases);
  // Builds the index again with the same atlases after it was lost or
  // damaged. True while such a rebuild runs; false when the first update is
  // still running or none was ever started.
  bool rebuild();
  bool isRunning() const { return running_; }
  bool isRebuilding() const { return rebuilding_; }

 signals:
  // `done` of `total` atlases are in the index; the first comes as the
  // update starts, with `done` 0.
  void progressed(int done, int total);
  // Every atlas of the newest list is indexed (or the update failed).
  void finished();

 private slots:
  // Shows on this object's thread what the worker left in its outbox.
  void handOverProgress();

 private:
  // Called on the worker: leaves news in the outbox and wakes this object's thread.
  void launch();
  void post(int done, int total, bool finished);
  void reportProgress(int done, int total);
  void showProgress(int done, int total);
  void finish();

  QPointer<QWidget> mainWindow_;
  std::string indexDirectory_;
  std::string shownText_;  // what we last put in the status line
  std::atomic<bool> cancel_{false};
  bool running_ = false;
  bool rebuilding_ = false;
  bool updateAgain_ = false;  // a newer list came while an update ran
  std::vector<IndexedAtlas> atlases_;
  std::thread worker_;
  // The worker's news crosses under this lock, not inside the queued call,
  // whose hand-over Qt makes behind locks the thread sanitizer cannot see.
  struct Outbox {
    int done = 0;
    int total = 0;
    bool progressed = false;
    bool finished = false;
    bool wakeUpPosted = false;
  };
  std::mutex outboxMutex_;
  Outbox outbox_;
};

}  // namespace quillmoor
