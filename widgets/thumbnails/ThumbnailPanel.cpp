#include "widgets/thumbnails/ThumbnailPanel.h"

#include "document/PdfDocument.h"
#include "document/render/PdfRenderer.h"
#include "system/ThreadPriority.h"
#include "widgets/thumbnails/ThumbnailModel.h"
#include "widgets/viewer/DocumentSession.h"
#include "widgets/viewer/PageView.h"

#include <QEvent>
#include <QItemSelectionModel>
#include <QListView>
#include <QScrollBar>

#include <algorithm>

namespace quillmoor {
namespace {

// Room around each picture for its page number and the selection frame.
constexpr QSize kItemMargin(20, 26);

}  // namespace

ThumbnailPanel::ThumbnailPanel(QListView* list) : list_(list), model_(std::make_unique<ThumbnailModel>()) {
  asker_.setSingleShot(true);
  asker_.setInterval(0);
  connect(&asker_, &QTimer::timeout, this, &ThumbnailPanel::askForPicturesInView);
  if (list_) setUpList();
}

// The list may outlive the panel: it shows no rows then.
ThumbnailPanel::~ThumbnailPanel() {
  renderer_.reset();
  if (list_) {
    list_->removeEventFilter(this);
    list_->viewport()->removeEventFilter(this);
    list_->setModel(nullptr);
  }
}

void ThumbnailPanel::setUpList() {
  list_->setViewMode(QListView::IconMode);
  list_->setMovement(QListView::Static);
  list_->setResizeMode(QListView::Adjust);
  list_->setUniformItemSizes(true);
  list_->setIconSize(kThumbnailBox);
  list_->setGridSize(kThumbnailBox + kItemMargin);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->setModel(model_.get());
  // Enter on the current item chooses it as a click does; where a style
  // activates on a single click, the second choice finds the page shown.
  const auto choose = [this](const QModelIndex& index) {
    if (const int page = ThumbnailModel::pageOf(index)) emit pageChosen(page);
  };
  connect(list_, &QListView::clicked, this, choose);
  connect(list_, &QListView::activated, this, choose);
  connect(list_->verticalScrollBar(), &QScrollBar::valueChanged, this, &ThumbnailPanel::askSoon);
  list_->installEventFilter(this);
  list_->viewport()->installEventFilter(this);
}

void ThumbnailPanel::follow(const DocumentSession& session, const PageView& view) {
  disconnect(pageShown_);
  session_ = &session;
  view_ = &view;
  pageShown_ = connect(view_, &PageView::pageShown, this, [this] {
    followDocument();
    highlightShownPage();
  });
  followDocument();
  highlightShownPage();
}

int ThumbnailPanel::pendingCount() const { return renderer_ ? renderer_->pendingCount() : 0; }

// Hidden, by its tab, its panel or its window, the list asks for nothing;
// shown or resized, it asks for what came into view.
bool ThumbnailPanel::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (watched == list_ && type == QEvent::Hide) askForPicturesInView();
  else if (watched == list_ && type == QEvent::Show) askSoon();
  else if (list_ && watched == list_->viewport() && type == QEvent::Resize) askSoon();
  return QObject::eventFilter(watched, event);
}

void ThumbnailPanel::followDocument() {
  const std::uint64_t generation = session_->generation();
  if (generation == generation_) return;
  generation_ = generation;
  model_->reset(generation ? session_->pageCount() : 0);
  if (renderer_) renderer_->want({});
  askSoon();
}

void ThumbnailPanel::setLook(const PageLook& look) {
  if (look == look_) return;
  look_ = look;
  model_->forgetPictures();
  if (renderer_) renderer_->want({});
  askSoon();
}

void ThumbnailPanel::highlightShownPage() {
  if (!list_) return;
  const QModelIndex shown = model_->indexOfPage(view_->shownPage());
  QItemSelectionModel* selection = list_->selectionModel();
  if (!shown.isValid()) return selection->clear();
  if (selection->currentIndex() != shown || !selection->isSelected(shown))
    selection->setCurrentIndex(shown, QItemSelectionModel::ClearAndSelect);
  list_->scrollTo(shown);
}

void ThumbnailPanel::askSoon() {
  if (!asker_.isActive()) asker_.start();
}

// The newest wishes replace the last: pictures scrolled out of view are
// dropped before they are drawn.
void ThumbnailPanel::askForPicturesInView() {
  const bool shown = list_ && list_->isVisible() && session_ && generation_ != 0;
  if (!shown) {
    if (renderer_) renderer_->want({});
    return;
  }
  std::vector<PdfRenderRequest> wanted = wantedInView();
  if (wanted.empty() && !renderer_) return;
  rendererForDocument()->want(wanted);
}

// The items are laid out in page order, line by line from the top: the
// first line in view is found by halving, then the lines follow until one
// starts below the view. A list of thousands of pages costs what one of
// tens does.
std::vector<int> ThumbnailPanel::pagesInView() const {
  std::vector<int> pages;
  if (!list_) return pages;
  const QRect view = list_->viewport()->rect();
  const auto itemOf = [&](int page) { return list_->visualRect(model_->indexOfPage(page)); };
  int low = 1, high = model_->pageCount() + 1;  // the first page not above the view lies in [low, high]
  while (low < high) {
    const int middle = low + (high - low) / 2;
    if (itemOf(middle).bottom() < view.top()) low = middle + 1;
    else high = middle;
  }
  for (int page = low; page <= model_->pageCount(); ++page) {
    const QRect item = itemOf(page);
    if (item.top() > view.bottom()) break;
    if (item.intersects(view)) pages.push_back(page);
  }
  return pages;
}

// Each picture fits the box at the screen's pixel ratio; a page without a
// size has no picture to draw and keeps its grey sheet.
std::vector<PdfRenderRequest> ThumbnailPanel::wantedInView() {
  std::vector<PdfRenderRequest> wanted;
  const double ratio = list_->devicePixelRatioF();
  for (const int page : pagesInView()) {
    if (model_->hasThumbnail(page)) continue;
    const QSizeF points = session_->pageSize(page);
    if (points.isEmpty()) {
      model_->setThumbnail(page, {});
      continue;
    }
    const double scale =
        std::min(kThumbnailBox.width() / points.width(), kThumbnailBox.height() / points.height()) * ratio;
    wanted.push_back({generation_, page, scale, {}, RenderPriority::Thumbnail, look_});
  }
  return wanted;
}

// The panel's own renderer, below the pages the reader waits for; it reads
// the file on its own, as the page view's renderer does.
PdfRenderer* ThumbnailPanel::rendererForDocument() {
  if (!renderer_) {
    renderer_ = std::make_unique<PdfRenderer>(ThreadRank::Background);
    connect(renderer_.get(), &PdfRenderer::rendered, this, &ThumbnailPanel::onRendered);
  }
  const PdfDocument* document = session_->document();
  if (rendererGeneration_ != generation_ && document) {
    renderer_->openDocument(session_->documentPath(), document->password(), generation_);
    rendererGeneration_ = generation_;
  }
  return renderer_.get();
}

void ThumbnailPanel::onRendered(const PdfRenderResult& result) {
  const int page = result.request.page;
  if (result.request.generation != generation_ || result.request.look != look_ || !list_) return;
  QImage image = result.image;
  if (!image.isNull()) image.setDevicePixelRatio(list_->devicePixelRatioF());
  model_->setThumbnail(page, image);
  emit thumbnailShown(page);
}

}  // namespace quillmoor
