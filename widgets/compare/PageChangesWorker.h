#pragma once
// Works out what changed between two pages (see ComparePages) on a thread of
// its own and hands the result to the owner's thread. Only the newest request
// matters, as the reader turns pages while comparing: a new one cancels the
// one running, and nothing of a superseded request arrives.

#include "system/LatestTaskWorker.h"
#include "widgets/compare/PageChanges.h"

#include <QObject>

namespace quillmoor {

class PageChangesWorker : public QObject {
  Q_OBJECT

 public:
  explicit PageChangesWorker(QObject* parent = nullptr);

  void compare(const PageChangesRequest& request);
  // Nothing more of any request arrives.
  void cancel();
  // No request waits or runs.
  bool isIdle() const;

 signals:
  void changesReady(const quillmoor::PageChanges& changes);

 private:
  LatestTaskWorker worker_{"qm-page-changes"};
};

}  // namespace quillmoor
