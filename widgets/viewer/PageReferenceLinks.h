#pragma once
// The atlas references on the shown page ("见16G101-1第25页") as links of
// its page area: found in the page's structured text on a thread of their
// own once the page's picture is there, so a heavy sheet never holds the
// window nor the picture waited for, and kept per page of the
// open document, so a page seen again has its links at once. A click on
// one is handed on; where it leads is the program's to decide.

#include "catalogue/AtlasReferences.h"
#include "system/LatestTaskWorker.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRectF>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace quillmoor {

class DocumentSession;
class PageView;
class UiPictureShape;

// A reference and the boxes it covers, fractions of the page, one per line.
struct PageReference {
  AtlasReference reference;
  QList<QRectF> boxes;
};

class PageReferenceLinks : public QObject {
  Q_OBJECT

 public:
  // Whether a reference found in the file `documentPath` is no link (the
  // atlas's own code, which its title blocks print on every page).
  using LeftOut = std::function<bool(const std::string& documentPath, const AtlasReference& reference)>;

  PageReferenceLinks(DocumentSession& session, PageView& view, UiPictureShape* picture);
  ~PageReferenceLinks() override;

  // Applies from the next page shown.
  void setLeftOut(LeftOut leftOut) { leftOut_ = std::move(leftOut); }
  // The links of the shown page, once its text has been read.
  const std::vector<PageReference>& links() const { return links_; }

  struct Reader;

 signals:
  // The links of `page`, the page shown, are over it now (none, perhaps).
  void linksShown(int page);
  // A link was clicked; `withShift` when Shift was held.
  void followed(const quillmoor::AtlasReference& reference, bool withShift);

 private:
  void onPageShown(int page);
  void onPageSettled(int page);
  void followDocument();
  void read(int page);
  void keep(std::uint64_t generation, int page, std::vector<PageReference> found);
  void show(int page, const std::vector<PageReference>& found);
  void onLinkClicked(int link, bool withShift);

  DocumentSession& session_;
  PageView& view_;
  QPointer<UiPictureShape> picture_;
  LeftOut leftOut_;
  std::vector<PageReference> links_;
  // The references of each page read, for the document of `keptGeneration_`.
  std::map<int, std::vector<PageReference>> kept_;
  std::uint64_t keptGeneration_ = 0;
  int reading_ = 0;  // the page whose text the worker reads; 0 for none
  // Only the worker's thread reads with it.
  std::shared_ptr<Reader> reader_;
  LatestTaskWorker worker_{"qm-page-refs"};
};

}  // namespace quillmoor
