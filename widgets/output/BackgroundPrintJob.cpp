#include "widgets/output/BackgroundPrintJob.h"

#include <QObject>
#include <QThread>

#include <memory>
#include <utility>

namespace quillmoor {

void SendPrintJobInBackground(QObject* context, PrintJobRequest request,
                              std::function<void(const std::string& why)> done) {
  auto why = std::make_shared<std::string>();
  QThread* thread = QThread::create([request = std::move(request), why] {
    const int job = CupsPrintPdf(request.printer, request.pdfPath, request.options, request.title, why.get());
    if (job == 0 && why->empty()) *why = "打印机没有接受打印任务";
  });
  thread->setObjectName(QStringLiteral("print job"));
  // The thread goes when it has ended, whether or not the context is still there.
  QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
  QObject::connect(thread, &QThread::finished, context, [why, done = std::move(done)] { done(*why); });
  thread->start();
}

}  // namespace quillmoor
