#pragma once
// The viewer's tabs and panes: several atlases open at once, one tab each in
// a bar above the page area, and the page area split in two panes on demand
// (side by side, or one above the other in a window taller than wide), each
// showing one of the tabs. The pane with the focus has a frame while split;
// the window's page box, zoom controls, keys, find bar and outline act on its
// tab, which this object names `focused`. Tabs out of sight ask for no
// pictures; every tab's pictures share one budget. Linked, the panes turn
// together: a page turned in one turns the other by as many pages.

#include "user/ReadingPlace.h"
#include "widgets/tabs/ViewerTab.h"
#include "widgets/viewer/PageImageCache.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class QFrame;
class QLineEdit;
class QSplitter;
class QStackedWidget;
class QTabBar;
class QToolButton;
class QWidget;

namespace quillmoor {

class UiPictureShape;

inline constexpr int kSplitButtonElement = 80;
inline constexpr int kLinkButtonElement = 81;
inline constexpr int kTabBarElement = 82;

class ViewerTabs : public QObject {
  Q_OBJECT

 public:
  // The first tab shows in `firstPicture`, the layout's page area; the tab
  // bar and the panes take its place in its layout. `pageBox` follows the
  // focused tab.
  ViewerTabs(const QString& dataDir, UiPictureShape* firstPicture, QLineEdit* pageBox,
             qint64 pictureBytes = kDefaultPageCacheBytes);
  ~ViewerTabs() override;

  ViewerTab& focused() const { return tab(focusedIndex()); }
  int count() const { return static_cast<int>(tabs_.size()); }
  ViewerTab& tab(int index) const { return *tabs_[static_cast<size_t>(index)]; }
  int focusedIndex() const { return indexOfId(paneTabId_[focusedPane_]); }
  int indexOf(const ViewerTab& tab) const { return indexOfId(tab.id()); }
  // Ctrl+Tab and Ctrl+Shift+Tab, Ctrl+W and F6 anywhere in `window`.
  void installShortcuts(QWidget* window);
  QTabBar* tabBar() const { return bar_; }

  // A new tab after the focused one, empty until an atlas opens in it, shown
  // in the focused pane with the focus.
  ViewerTab& openTab();
  // A new empty tab shown in the other pane, splitting the page area first
  // when it is whole, with the focus: for an atlas read beside the one in
  // front.
  ViewerTab& openTabBeside();
  // Closes a tab with its document and pictures; the last tab stays.
  bool closeTab(int index);
  void closeFocusedTab() { closeTab(focusedIndex()); }
  // Shows a tab in the focused pane; a tab the other pane shows takes the
  // focus there.
  void showTab(int index);
  // The next or previous tab, round.
  void stepTab(int step);
  // The tab's label changed: its text and tooltip follow.
  void relabel(const ViewerTab& tab);

  bool isSplit() const { return split_; }
  // Splits the page area, the other pane showing another open tab, or the
  // focused atlas again at the same place when there is no other; or goes
  // back to one pane, the focused tab in it.
  void setSplit(bool split);
  void toggleSplit() { setSplit(!split_); }
  int focusedPane() const { return focusedPane_; }
  void focusPane(int pane);
  // The tab a pane shows; null for the second pane while not split.
  ViewerTab* paneTab(int pane) const;
  // The pane showing `tab`; -1 when none does.
  int paneOf(const ViewerTab& tab) const { return paneOf(tab.id()); }
  // Shows `cover` in place of the pane's tab, which keeps its page; null
  // shows the tab again. The pane takes `cover` as a child.
  void coverPane(int pane, QWidget* cover);
  bool isLinked() const { return linked_; }
  void setLinked(bool linked);

  const SharedPictureStore& pictures() const { return *pictures_; }

  // How every tab draws its pages; tabs opened later draw them so too.
  void setLook(const PageLook& look);
  const PageLook& look() const { return look_; }
  // Puts a control at the end of the row above the page area.
  void addToTabRow(QWidget* control);
  // Which atlas references are no links, in every tab (see PageReferenceLinks).
  void setReferenceLeftOut(PageReferenceLinks::LeftOut leftOut);

 signals:
  // Another tab has the focus (another tab in front, another pane, or a tab
  // closed): the window's controls act on it from now on.
  void focusChanged();
  // The focused tab's view: its signals, relayed while it has the focus.
  void pageShown(int page);
  void pageSettled(int page);
  void zoomChanged();
  void pageRefused(const QString& message);
  void jumped(const quillmoor::ReadingPlace& left);
  // The focused tab's page area was scrolled.
  void scrolled();
  // Every tab draws its pages in `look` from now on.
  void lookChanged(const quillmoor::PageLook& look);
  // A tab was closed; its id is not used again.
  void tabClosed(int tabId);
  // A tab's label changed: it shows another atlas.
  void tabRelabelled(int tabId);
  // A selection on any tab's page asks for every atlas to be searched for
  // `text`, or has a line for the status bar.
  void librarySearchRequested(const QString& text);
  void selectionTold(const QString& message);
  // A link of an atlas reference on any tab's page was clicked, with Shift
  // held or not; the tab clicked in has the focus.
  void referenceFollowed(const quillmoor::AtlasReference& reference, bool withShift);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildArea(UiPictureShape* firstPicture);
  QWidget* buildBarRow();
  QToolButton* addBarButton(QWidget* row, int element, const QString& text, const QString& tip);
  ViewerTab& addTab(UiPictureShape* picture, int index);
  UiPictureShape* newPicture();
  void showSecondPane();
  void putInPane(int index, int pane);
  int paneOf(int id) const;
  void changeFocus(int pane, int index);
  void relayFocusedView();
  void refreshSight();
  void showFrames();
  void syncBar();
  void onTabMoved(int from, int to);
  void onPageShownIn(const ViewerTab* tab, int page);
  int indexOfId(int id) const;
  int otherTabThan(int index) const;

  QString dataDir_;
  QLineEdit* pageBox_;
  std::shared_ptr<SharedPictureStore> pictures_;
  std::vector<std::unique_ptr<ViewerTab>> tabs_;
  QPointer<QWidget> area_;  // the window's, once put in its layout
  QWidget* barRow_ = nullptr;
  QTabBar* bar_ = nullptr;
  QSplitter* splitter_ = nullptr;
  std::array<QFrame*, 2> frames_{};
  std::array<QStackedWidget*, 2> stacks_{};
  std::array<int, 2> paneTabId_{0, -1};  // the id of the tab each pane shows
  std::array<int, 2> lastPage_{0, 0};  // for linked turns
  std::array<std::uint64_t, 2> lastGeneration_{0, 0};  // the document each pane showed last
  QToolButton* splitButton_ = nullptr;
  QToolButton* linkButton_ = nullptr;
  int focusedPane_ = 0;
  int framesLook_ = -1;  // what the frames show: 0 one pane, 1 or 2 the focused pane of two
  int lastId_ = 0;
  bool split_ = false;
  bool linked_ = false;
  PageLook look_ = kStartingLook;
  bool turningLinked_ = false;
  bool syncingBar_ = false;
  std::vector<QMetaObject::Connection> relays_;
  PageReferenceLinks::LeftOut referenceLeftOut_;
};

}  // namespace quillmoor
