#include "widgets/viewer/PageReferenceLinks.h"

#include "document/PageTextBoxes.h"
#include "document/PdfPageText.h"
#include "widgets/picture/UiPictureShape.h"
#include "widgets/viewer/DocumentSession.h"
#include "widgets/viewer/PageView.h"

#include <optional>
#include <string>
#include <utility>

namespace quillmoor {
namespace {

QList<QRectF> BoxesOf(const std::vector<PdfPlacedChar>& placed, const AtlasReference& reference) {
  QList<QRectF> boxes;
  for (const PdfPageBox& box : LineBoxesOf(placed, reference.begin, reference.end))
    boxes.append(QRectF(box.x, box.y, box.width, box.height));
  return boxes;
}

}  // namespace

// The page text reader of the links' thread, opened on the file the session
// shows and opened again when another atlas is shown.
struct PageReferenceLinks::Reader {
  PdfPageText pages;
  std::uint64_t generation = 0;
  bool open = false;

  bool readyFor(const std::string& path, std::uint64_t opened) {
    if (generation == opened) return open;
    generation = opened;
    open = pages.open(path);
    return open;
  }

  // A page that cannot be read has no references.
  std::vector<PageReference> referencesOn(int page) const {
    const std::optional<std::vector<PdfPlacedChar>> placed = pages.pageCharacters(page);
    if (!placed) return {};
    std::vector<PageReference> found;
    for (AtlasReference& reference : FindAtlasReferences(CharactersOf(*placed))) {
      QList<QRectF> boxes = BoxesOf(*placed, reference);
      if (!boxes.isEmpty()) found.push_back({std::move(reference), std::move(boxes)});
    }
    return found;
  }
};

PageReferenceLinks::PageReferenceLinks(DocumentSession& session, PageView& view, UiPictureShape* picture)
    : session_(session), view_(view), picture_(picture), reader_(std::make_shared<Reader>()) {
  connect(&view, &PageView::pageShown, this, &PageReferenceLinks::onPageShown);
  // The text is read once the page's picture is there: reading a heavy
  // sheet's text would share the cores with the picture the reader waits for.
  connect(&view, &PageView::pageSettled, this, &PageReferenceLinks::onPageSettled);
  if (picture) connect(picture, &UiPictureShape::linkClicked, this, &PageReferenceLinks::onLinkClicked);
}

PageReferenceLinks::~PageReferenceLinks() = default;

// The links of the page left go at once; the new page's come from what was
// kept, or once its picture has settled and its text is read.
void PageReferenceLinks::onPageShown(int page) {
  links_.clear();
  if (picture_) picture_->setLinks({});
  followDocument();
  const auto kept = kept_.find(page);
  if (kept != kept_.end()) return show(page, kept->second);
  // A picture kept from before settles the page before it is named shown.
  if (view_.isSettled()) return onPageSettled(page);
  worker_.cancel();
  reading_ = 0;
}

// What was kept and read is of the document shown before another opened.
void PageReferenceLinks::followDocument() {
  if (keptGeneration_ == session_.generation()) return;
  kept_.clear();
  keptGeneration_ = session_.generation();
  reading_ = 0;
}

// A page settles again after each zoom: its text is read once.
void PageReferenceLinks::onPageSettled(int page) {
  followDocument();
  if (page != view_.shownPage() || page == reading_ || kept_.contains(page)) return;
  read(page);
}

void PageReferenceLinks::read(int page) {
  const std::string& path = session_.documentPath();
  if (path.empty() || page < 1) return worker_.cancel();
  reading_ = page;
  worker_.post([this, reader = reader_, path, opened = session_.generation(), page](LatestTaskWorker::Run& run) {
    if (run.isCancelled()) return;
    std::vector<PageReference> found = reader->readyFor(path, opened) ? reader->referencesOn(page)
                                                                       : std::vector<PageReference>{};
    run.deliver([this, opened, page, found = std::move(found)]() mutable { keep(opened, page, std::move(found)); });
  });
}

void PageReferenceLinks::keep(std::uint64_t generation, int page, std::vector<PageReference> found) {
  if (generation != keptGeneration_) return;
  if (page == reading_) reading_ = 0;
  const std::vector<PageReference>& kept = kept_.insert_or_assign(page, std::move(found)).first->second;
  if (page == view_.shownPage() && generation == session_.generation()) show(page, kept);
}

void PageReferenceLinks::show(int page, const std::vector<PageReference>& found) {
  links_.clear();
  QList<QList<QRectF>> areas;
  for (const PageReference& link : found) {
    if (leftOut_ && leftOut_(session_.documentPath(), link.reference)) continue;
    links_.push_back(link);
    areas.append(link.boxes);
  }
  if (picture_) picture_->setLinks(std::move(areas));
  emit linksShown(page);
}

void PageReferenceLinks::onLinkClicked(int link, bool withShift) {
  if (link < 0 || link >= static_cast<int>(links_.size())) return;
  // A copy: following it may show another page, which clears the links.
  const AtlasReference reference = links_[static_cast<size_t>(link)].reference;
  emit followed(reference, withShift);
}

}  // namespace quillmoor
