#include "widgets/output/CupsInBackground.h"

#include <QObject>
#include <QThread>

#include <memory>
#include <utility>

namespace quillmoor {
namespace {

// Runs `work` on a new thread, then `done` on the thread of `context`.
void RunOnFreshThread(QObject* context, std::function<void()> work, std::function<void()> done) {
  QThread* thread = QThread::create(std::move(work));
  thread->setObjectName(QStringLiteral("cups request"));
  // The thread goes when it has ended, whether or not the context is still there.
  QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
  QObject::connect(thread, &QThread::finished, context, std::move(done));
  thread->start();
}

}  // namespace

void SendPrintJobInBackground(QObject* context, PrintJobRequest request,
                              std::function<void(const std::string& why)> done) {
  auto why = std::make_shared<std::string>();
  RunOnFreshThread(
      context,
      [request = std::move(request), why] {
        const int job = CupsPrintPdf(request.printer, request.pdfPath, request.options, request.title, why.get());
        if (job == 0 && why->empty()) *why = "打印机没有接受打印任务";
      },
      [why, done = std::move(done)] { done(*why); });
}

void ListQueuesInBackground(QObject* context, std::function<void(std::vector<CupsQueue> queues)> done) {
  auto queues = std::make_shared<std::vector<CupsQueue>>();
  RunOnFreshThread(
      context,
      [queues] {
        for (std::string& name : CupsQueueNames()) {
          std::vector<CupsPaper> sizes = CupsPaperSizes(name);
          queues->push_back({std::move(name), std::move(sizes)});
        }
      },
      [queues, done = std::move(done)] { done(std::move(*queues)); });
}

}  // namespace quillmoor
