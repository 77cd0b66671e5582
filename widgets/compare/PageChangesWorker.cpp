/*
 * Runs ComparePages on the worker's thread and emits the result through the worker's delivery.
 */
#include "widgets/compare/PageChangesWorker.h"

#include <memory>

namespace quillmoor {

PageChangesWorker::PageChangesWorker(QObject* parent) : QObject(parent) {}

void PageChangesWorker::compare(const PageChangesRequest& request) {
  worker_.post([this, request](LatestTaskWorker::Run& run) {
    // Held in a shared pointer so the delivered call copies only a pointer.
    auto changes = std::make_shared<PageChanges>(ComparePages(request, run.cancelFlag()));
    // A run cancelled while comparing delivers nothing.
    if (run.isCancelled()) return;
    run.deliver([this, changes] { emit changesReady(*changes); });
  });
}

void PageChangesWorker::cancel() { worker_.cancel(); }

bool PageChangesWorker::isIdle() const { return worker_.isIdle(); }

}  // namespace quillmoor
