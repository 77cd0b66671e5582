/*
 * Replaces the first page picture in its layout with a row holding the tab bar and the split and
 * link buttons, above a splitter of two framed stacks whose second frame stays hidden until split.
 * Tabs sit in tabs_ in the bar's order; each pane remembers only the id of the tab it shows, and
 * the focused tab is looked up through the focused pane's id, so indexes are found afresh after
 * inserts, moves and erasures. A change of what is shown goes through putInPane, which moves the
 * picture into the pane's stack, resets the linked-turn bookkeeping and refreshes which views are
 * in sight. It is followed by changeFocus, which moves the page box, relays the focused view's
 * signals, restyles the frames and syncs the bar. Bar edits made from code set syncingBar_ so that
 * the bar's currentChanged does not re-enter showTab.
 */
#include "widgets/tabs/ViewerTabs.h"

#include "widgets/picture/UiPictureShape.h"
#include "widgets/ui/UiElements.h"

#include <QBoxLayout>
#include <QEvent>
#include <QFrame>
#include <QKeySequence>
#include <QLayout>
#include <QShortcut>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>

namespace quillmoor {
namespace {

// Set as the element id property on the focused tab's picture alone; changeFocus clears it on
// every other picture, so one picture carries it at a time.
constexpr int kPagePictureElement = 4;  // the window's page area: the focused tab's

// The focused pane's frame while split; a single pane looks as it always did.
QString FrameStyle(const QString& name, bool split, bool focused) {
  if (!split) return QStringLiteral("QFrame#%1 { border: none; }").arg(name);
  // The unfocused pane gets a transparent border of the same 2px, so moving the focus between
  // panes does not shift or resize either page.
  return QStringLiteral("QFrame#%1 { border: 2px solid %2; }").arg(name, focused ? "#2f7de1" : "transparent");
}

}  // namespace

ViewerTabs::ViewerTabs(const QString& dataDir, UiPictureShape* firstPicture, QLineEdit* pageBox, qint64 pictureBytes)
    : dataDir_(dataDir), pageBox_(pageBox), pictures_(std::make_shared<SharedPictureStore>(pictureBytes)) {
  // buildArea runs first because addTab inserts into bar_, which buildBarRow creates; without
  // firstPicture, newPicture copies no policies since there are no tabs yet.
  buildArea(firstPicture);
  ViewerTab& first = addTab(firstPicture ? firstPicture : newPicture(), 0);
  putInPane(0, 0);
  paneTabId_[0] = first.id();
  changeFocus(0, 0);
}

// The tabs go before the page areas they own are taken down with the window;
// an area that never found a place in a window goes with this object.
ViewerTabs::~ViewerTabs() {
  // The relays are cut before the tabs go, so no signal from a view being destroyed is passed on
  // through this object's signals.
  for (QMetaObject::Connection& relay : relays_) disconnect(relay);
  tabs_.clear();
  // area_ is null here if the window already deleted it; a parentless area was never put in a
  // layout and is deleted here.
  if (area_ && !area_->parentWidget()) delete area_.data();
}

void ViewerTabs::buildArea(UiPictureShape* firstPicture) {
  area_ = new QWidget;
  area_->setObjectName(QStringLiteral("pageArea"));
  auto* column = new QVBoxLayout(area_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(buildBarRow());
  splitter_ = new QSplitter(Qt::Horizontal, area_);
  // Neither pane can be dragged down to nothing.
  splitter_->setChildrenCollapsible(false);
  for (int pane = 0; pane < 2; ++pane) {
    auto* frame = new QFrame(splitter_);
    frame->setObjectName(QStringLiteral("pagePane%1").arg(pane));
    auto* inner = new QVBoxLayout(frame);
    inner->setContentsMargins(0, 0, 0, 0);
    // Each pane is a frame holding one stack; a tab's picture joins a stack only when putInPane
    // shows it there.
    stacks_[static_cast<size_t>(pane)] = new QStackedWidget(frame);
    inner->addWidget(stacks_[static_cast<size_t>(pane)]);
    frames_[static_cast<size_t>(pane)] = frame;
    splitter_->addWidget(frame);
  }
  frames_[1]->hide();
  column->addWidget(splitter_, 1);
  // Without a picture to replace, the area stays parentless until the caller places it.
  if (!firstPicture) return;
  area_->setSizePolicy(firstPicture->sizePolicy());
  // replaceWidget hands back the layout item that held firstPicture, which is deleted; the picture
  // itself is reparented into pane 0's stack by the constructor's putInPane. A parent without a
  // layout leaves the area parentless.
  if (QWidget* parent = firstPicture->parentWidget(); parent && parent->layout())
    delete parent->layout()->replaceWidget(firstPicture, area_);
}

QWidget* ViewerTabs::buildBarRow() {
  auto* row = new QWidget;
  barRow_ = row;
  row->setObjectName(QStringLiteral("tabRow"));
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, 0, 4, 0);
  line->setSpacing(2);
  bar_ = new QTabBar(row);
  bar_->setProperty(kElementIdProperty, kTabBarElement);
  bar_->setMovable(true);
  bar_->setTabsClosable(true);
  bar_->setDocumentMode(true);
  bar_->setExpanding(false);
  bar_->setUsesScrollButtons(true);
  // The bar never takes the keyboard focus, so clicking a tab leaves it in the page.
  bar_->setFocusPolicy(Qt::NoFocus);
  line->addWidget(bar_, 1);
  splitButton_ = addBarButton(row, kSplitButtonElement, QStringLiteral("分屏"), QStringLiteral("并排显示两个标签页 (F6)"));
  linkButton_ = addBarButton(row, kLinkButtonElement, QStringLiteral("联动"), QStringLiteral("两侧同步翻页"));
  // Linking means nothing with one pane; setSplit enables the button.
  linkButton_->setEnabled(false);
  connect(splitButton_, &QToolButton::clicked, this, [this](bool on) { setSplit(on); });
  connect(linkButton_, &QToolButton::clicked, this, [this](bool on) { setLinked(on); });
  connect(bar_, &QTabBar::currentChanged, this, [this](int index) {
    // The bar reports -1 when it has no current tab.
    if (!syncingBar_ && index >= 0) showTab(index);
  });
  connect(bar_, &QTabBar::tabMoved, this, &ViewerTabs::onTabMoved);
  connect(bar_, &QTabBar::tabCloseRequested, this, [this](int index) { closeTab(index); });
  return row;
}

QToolButton* ViewerTabs::addBarButton(QWidget* row, int element, const QString& text, const QString& tip) {
  auto* button = new QToolButton(row);
  button->setProperty(kElementIdProperty, element);
  button->setText(text);
  button->setToolTip(tip);
  // Checkable so the buttons show the split and linked states; setSplit and setLinked also set the
  // checked state, since keys reach them without a click.
  button->setCheckable(true);
  button->setAutoRaise(true);
  button->setFocusPolicy(Qt::NoFocus);
  row->layout()->addWidget(button);
  return button;
}

void ViewerTabs::installShortcuts(QWidget* window) {
  const std::pair<QKeySequence, std::function<void()>> keys[] = {
      {QKeySequence(Qt::CTRL | Qt::Key_Tab), [this] { stepTab(1); }},
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), [this] { stepTab(-1); }},
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), [this] { stepTab(-1); }},
      {QKeySequence(Qt::CTRL | Qt::Key_W), [this] { closeFocusedTab(); }},
      {QKeySequence(Qt::Key_F6), [this] { toggleSplit(); }},
  };
  for (const auto& [sequence, action] : keys) {
    auto* shortcut = new QShortcut(sequence, window);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, action);
  }
}

UiPictureShape* ViewerTabs::newPicture() {
  auto* picture = new UiPictureShape;
  picture->setObjectName(QStringLiteral("pagePicture"));
  // A new picture takes the focus and size policy of the focused tab's picture, so every page area
  // behaves like the first.
  if (ViewerTab* shown = tabs_.empty() ? nullptr : &focused()) {
    picture->setFocusPolicy(shown->picture()->focusPolicy());
    picture->setSizePolicy(shown->picture()->sizePolicy());
  }
  return picture;
}

ViewerTab& ViewerTabs::addTab(UiPictureShape* picture, int index) {
  picture->installEventFilter(this);
  // Filters the picture and the child widgets it has now, so a click or focus on any of them
  // reaches eventFilter.
  for (QWidget* part : picture->findChildren<QWidget*>()) part->installEventFilter(this);
  // Ids start at 1 and only grow, so no closed tab's id is given out again.
  auto tab = std::make_unique<ViewerTab>(++lastId_, dataDir_, picture, pictures_);
  ViewerTab* added = tab.get();
  added->view().setLook(look_);
  tabs_.insert(tabs_.begin() + index, std::move(tab));
  // The raw pointer lives as long as the connection: it goes with the view, which the tab owns.
  connect(&added->view(), &PageView::pageShown, this, [this, added](int page) { onPageShownIn(added, page); });
  connect(&added->selection(), &PageSelection::librarySearchRequested, this, &ViewerTabs::librarySearchRequested);
  connect(&added->selection(), &PageSelection::told, this, &ViewerTabs::selectionTold);
  connect(&added->references(), &PageReferenceLinks::followed, this, &ViewerTabs::referenceFollowed);
  added->references().setLeftOut(referenceLeftOut_);
  // Inserting can change the bar's current index; the guard keeps that from calling showTab.
  syncingBar_ = true;
  bar_->insertTab(index, QString());
  syncingBar_ = false;
  // relabel looks the tab up by index, so it runs only after the tab is in tabs_ and the bar.
  relabel(*added);
  return *added;
}

void ViewerTabs::setLook(const PageLook& look) {
  look_ = look;
  for (const auto& tab : tabs_) tab->view().setLook(look);
  emit lookChanged(look);
}

void ViewerTabs::addToTabRow(QWidget* control) { barRow_->layout()->addWidget(control); }

void ViewerTabs::setReferenceLeftOut(PageReferenceLinks::LeftOut leftOut) {
  referenceLeftOut_ = std::move(leftOut);
  for (const auto& tab : tabs_) tab->references().setLeftOut(referenceLeftOut_);
}

ViewerTab& ViewerTabs::openTab() {
  const int index = focusedIndex() + 1;
  addTab(newPicture(), index);
  putInPane(index, focusedPane_);
  changeFocus(focusedPane_, index);
  return tab(index);
}

void ViewerTabs::relabel(const ViewerTab& tab) {
  const int index = indexOf(tab);
  if (index < 0) return;
  // An empty code still gives the tab a text.
  bar_->setTabText(index, tab.label.code.isEmpty() ? QStringLiteral("图集") : tab.label.code);
  bar_->setTabToolTip(index, tab.label.title);
  emit tabRelabelled(tab.id());
}

bool ViewerTabs::closeTab(int index) {
  // Refuses the last tab and any index out of range.
  if (count() <= 1 || index < 0 || index >= count()) return false;
  const int id = tab(index).id();
  const int pane = paneOf(id);
  if (pane >= 0) {
    const int other = otherTabThan(index);
    if (other < 0) setSplit(false);  // both tabs shown: the other keeps the window
    // A shown tab is first replaced in its pane. Example: tabs A and B split, B focused in pane 1,
    // B closed: no hidden tab exists, setSplit(false) puts B in pane 0, and A at index 0 takes
    // pane 0. Closing A instead leaves B alone in pane 0 after the unsplit.
    if (paneOf(id) >= 0) putInPane(other >= 0 ? other : (index == 0 ? 1 : 0), paneOf(id));
  }
  syncingBar_ = true;
  bar_->removeTab(index);
  syncingBar_ = false;
  // Found again by id after the bar's change; erasing destroys the tab with its session and
  // picture.
  tabs_.erase(tabs_.begin() + indexOfId(id));
  // The focused index is read again through the pane's id, now that indexes have shifted.
  changeFocus(focusedPane_, focusedIndex());
  emit tabClosed(id);
  return true;
}

void ViewerTabs::showTab(int index) {
  if (index < 0 || index >= count()) return;
  const int pane = paneOf(tab(index).id());
  // A picture can sit in one stack only, so a tab a pane already shows takes the focus there
  // instead of moving.
  if (pane >= 0) return changeFocus(pane, index);
  putInPane(index, focusedPane_);
  changeFocus(focusedPane_, index);
}

void ViewerTabs::stepTab(int step) {
  if (count() < 2) return;
  // The double modulo keeps a negative step in range: focused 0, step -1, count 3 gives (-1 + 3) %
  // 3 = 2.
  showTab(((focusedIndex() + step) % count() + count()) % count());
}

void ViewerTabs::setSplit(bool split) {
  // Button states are set before the early return, so a click that would toggle them out of step
  // with split_ is undone.
  splitButton_->setChecked(split);
  linkButton_->setEnabled(split);
  if (split == split_) return;
  if (!split) {
    // Read before paneTabId_[1] is cleared: with the focus in pane 1, focusedIndex goes through
    // that id.
    const int index = focusedIndex();
    split_ = false;
    paneTabId_[1] = -1;
    frames_[1]->hide();
    putInPane(index, 0);
    linkButton_->setChecked(false);
    linked_ = false;
    return changeFocus(0, index);
  }
  showSecondPane();
  int other = otherTabThan(focusedIndex());
  std::optional<ReadingPlace> again;
  if (other < 0) {
    // One atlas open: the second pane shows it again at the same place.
    const ViewerTab& shown = focused();
    other = focusedIndex() + 1;
    ViewerTab& copy = addTab(newPicture(), other);
    copy.label = shown.label;
    relabel(copy);
    // An empty path means the tab shows no document, and the copy stays empty; the place is taken
    // only when the copy opened the same file.
    if (!shown.session().documentPath().empty() &&
        copy.session().openDocument(shown.session().documentPath()) == PdfOpenStatus::Opened)
      again = shown.view().readingPlace();
  }
  putInPane(other, 1);
  // The place is shown after the copy's picture is in pane 1.
  if (again) tab(other).view().showPlace(*again);
  changeFocus(focusedPane_, focusedIndex());
}

// Side by side, or one above the other in a window taller than wide.
void ViewerTabs::showSecondPane() {
  split_ = true;
  splitButton_->setChecked(true);
  linkButton_->setEnabled(true);
  const QSize size = area_->window()->size();
  // The orientation is chosen only when the split begins; resizing the window later does not
  // change it.
  splitter_->setOrientation(size.height() > size.width() ? Qt::Vertical : Qt::Horizontal);
  frames_[1]->show();
  // Equal numbers share the splitter's length evenly between the panes.
  splitter_->setSizes({1, 1});
}

ViewerTab& ViewerTabs::openTabBeside() {
  // Unsplit, the new tab goes to pane 1; split, to whichever pane has no focus.
  const int pane = split_ ? 1 - focusedPane_ : 1;
  const int index = focusedIndex() + 1;
  addTab(newPicture(), index);
  // The second pane opens before putInPane so that paneOf counts pane 1 when views are put in
  // sight.
  if (!split_) showSecondPane();
  putInPane(index, pane);
  changeFocus(pane, index);
  return tab(index);
}

void ViewerTabs::focusPane(int pane) {
  // Pane 1 is ignored while unsplit, and a pane that already has the focus is left as it is.
  if (pane < 0 || pane > 1 || (pane == 1 && !split_) || pane == focusedPane_) return;
  changeFocus(pane, indexOfId(paneTabId_[static_cast<size_t>(pane)]));
}

ViewerTab* ViewerTabs::paneTab(int pane) const {
  if (pane < 0 || pane > 1) return nullptr;
  const int index = indexOfId(paneTabId_[static_cast<size_t>(pane)]);
  // Pane 1 holds id -1 while unsplit, which matches no tab, so it yields null.
  return index >= 0 ? &tab(index) : nullptr;
}

void ViewerTabs::coverPane(int pane, QWidget* cover) {
  ViewerTab* shown = paneTab(pane);
  if (!shown) return;
  QStackedWidget* stack = stacks_[static_cast<size_t>(pane)];
  if (!cover) return stack->setCurrentWidget(shown->picture());
  // A cover is added to the stack only once and then stays its child.
  if (cover->parentWidget() != stack) stack->addWidget(cover);
  stack->setCurrentWidget(cover);
}

void ViewerTabs::setLinked(bool linked) {
  // Linking holds only while split. The pages shown now become the base, so the first turn after
  // linking counts from them.
  linked_ = linked && split_;
  linkButton_->setChecked(linked_);
  for (int pane = 0; pane < 2; ++pane)
    if (ViewerTab* shown = paneTab(pane)) lastPage_[static_cast<size_t>(pane)] = shown->view().shownPage();
}

// Turning one pane turns the other by as many pages, within its atlas.
void ViewerTabs::onPageShownIn(const ViewerTab* tab, int page) {
  const int pane = paneOf(tab->id());
  if (pane < 0) return;
  const int turned = page - lastPage_[static_cast<size_t>(pane)];
  lastPage_[static_cast<size_t>(pane)] = page;
  // Another atlas opened in the pane (a reference followed there) is no turn.
  const std::uint64_t generation = tab->session().generation();
  const bool sameAtlas = generation == std::exchange(lastGeneration_[static_cast<size_t>(pane)], generation);
  // Example: pane 0 goes from page 5 to 7, so turned is 2; pane 1 on page 10 of 11 goes to
  // clamp(12, 1, 11) = 11. turningLinked_ makes that second turn update only pane 1's last page,
  // not turn pane 0 back.
  if (!linked_ || !split_ || turningLinked_ || turned == 0 || !sameAtlas) return;
  ViewerTab* other = paneTab(1 - pane);
  if (!other || other->session().pageCount() < 1) return;
  const int target = std::clamp(other->view().shownPage() + turned, 1, other->session().pageCount());
  turningLinked_ = true;
  other->view().turnToPage(target);
  turningLinked_ = false;
}

void ViewerTabs::putInPane(int index, int pane) {
  ViewerTab& shown = tab(index);
  QStackedWidget* stack = stacks_[static_cast<size_t>(pane)];
  // Adding a picture to another stack reparents it, so it leaves the stack that showed it before.
  if (shown.picture()->parentWidget() != stack) stack->addWidget(shown.picture());
  stack->setCurrentWidget(shown.picture());
  paneTabId_[static_cast<size_t>(pane)] = shown.id();
  // Resetting the pane's last page and document means showing another tab in a pane counts as no
  // linked turn.
  lastPage_[static_cast<size_t>(pane)] = shown.view().shownPage();
  lastGeneration_[static_cast<size_t>(pane)] = shown.session().generation();
  refreshSight();
}

// Views out of sight withdraw their wishes before those in sight ask.
void ViewerTabs::refreshSight() {
  for (const auto& tab : tabs_)
    if (paneOf(tab->id()) < 0) tab->view().setInSight(false);
  for (const auto& tab : tabs_)
    if (paneOf(tab->id()) >= 0) tab->view().setInSight(true);
}

void ViewerTabs::changeFocus(int pane, int index) {
  focusedPane_ = pane;
  // Set first, because focused() below finds the tab through this id.
  paneTabId_[static_cast<size_t>(pane)] = tab(index).id();
  for (const auto& tab : tabs_) {
    const bool isFocused = tab->id() == paneTabId_[static_cast<size_t>(pane)];
    tab->picture()->setProperty(kElementIdProperty, isFocused ? QVariant(kPagePictureElement) : QVariant());
    // Every other view lets the page box go before the focused one takes it, so only one view
    // drives it.
    if (!isFocused) tab->view().setPageBox(nullptr);
  }
  focused().view().setPageBox(pageBox_);
  relayFocusedView();
  showFrames();
  syncBar();
  emit focusChanged();
}

void ViewerTabs::relayFocusedView() {
  // The previous focused view's relays are cut, so only one view's signals reach the window.
  for (QMetaObject::Connection& relay : relays_) disconnect(relay);
  PageView* view = &focused().view();
  relays_ = {connect(view, &PageView::pageShown, this, &ViewerTabs::pageShown),
             connect(view, &PageView::pageSettled, this, &ViewerTabs::pageSettled),
             connect(view, &PageView::zoomChanged, this, &ViewerTabs::zoomChanged),
             connect(view, &PageView::pageRefused, this, &ViewerTabs::pageRefused),
             connect(view, &PageView::jumped, this, &ViewerTabs::jumped),
             connect(focused().picture(), &UiPictureShape::scrolled, this, &ViewerTabs::scrolled)};
}

// A style sheet set anew polishes every page area below it again: only a
// change of the split or of the focused pane sets it.
void ViewerTabs::showFrames() {
  // 0 for one pane, 1 or 2 for the focused pane of two; the initial -1 makes the first call style
  // both frames.
  const int look = split_ ? 1 + focusedPane_ : 0;
  if (look == framesLook_) return;
  framesLook_ = look;
  for (int pane = 0; pane < 2; ++pane) {
    QFrame* frame = frames_[static_cast<size_t>(pane)];
    frame->setStyleSheet(FrameStyle(frame->objectName(), split_, pane == focusedPane_));
  }
}

void ViewerTabs::syncBar() {
  syncingBar_ = true;
  // The last tab stays: it shows no close button. The bar keeps its height,
  // so that the page areas are not resized (and drawn again) as tabs come.
  if (QWidget* close = bar_->tabButton(0, QTabBar::RightSide)) close->setVisible(count() > 1);
  bar_->setCurrentIndex(focusedIndex());
  syncingBar_ = false;
}

void ViewerTabs::onTabMoved(int from, int to) {
  // The bar has already moved the tab; tabs_ follows so bar index and vector index stay the same.
  // Panes hold ids and need no change.
  auto moved = std::move(tabs_[static_cast<size_t>(from)]);
  tabs_.erase(tabs_.begin() + from);
  tabs_.insert(tabs_.begin() + to, std::move(moved));
}

// A click or the keyboard focus in a pane gives it the focus.
bool ViewerTabs::eventFilter(QObject* watched, QEvent* event) {
  // Only while split; focusPane ignores the pane that already has the focus.
  if (split_ && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::FocusIn)) {
    for (int pane = 0; pane < 2; ++pane)
      if (ViewerTab* shown = paneTab(pane); shown && (shown->picture() == watched || shown->picture()->isAncestorOf(qobject_cast<QWidget*>(watched))))
        focusPane(pane);
  }
  // The event is never swallowed: the picture still gets its click or focus.
  return QObject::eventFilter(watched, event);
}

int ViewerTabs::indexOfId(int id) const {
  for (int index = 0; index < count(); ++index)
    if (tabs_[static_cast<size_t>(index)]->id() == id) return index;
  // -1 for an id no tab has, such as pane 1's -1 while unsplit.
  return -1;
}

int ViewerTabs::paneOf(int id) const {
  if (paneTabId_[0] == id) return 0;
  // Pane 1 counts only while split, whatever id it still holds.
  if (split_ && paneTabId_[1] == id) return 1;
  return -1;
}

// A tab no pane shows, nearest after `index` (then before); -1 when none.
int ViewerTabs::otherTabThan(int index) const {
  for (int step = 1; step < count(); ++step)
    for (int candidate : {index + step, index - step})
      if (candidate >= 0 && candidate < count() && paneOf(tab(candidate).id()) < 0) return candidate;
  return -1;
}

}  // namespace quillmoor
