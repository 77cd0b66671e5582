#pragma once
// The 最近 menu: the atlases read last, newest first, each as "CODE 标题 — 第
// N 页" (a PDF outside the catalogue by its file name). An atlas whose file
// has gone is marked "（文件不存在）" and may still be chosen: the caller then
// says why it cannot open it. The menu pops up below its button, or by
// Ctrl+Shift+O, and is made afresh from its provider each time.

#include "user/UserRecords.h"
#include "widgets/bookmarks/ReadAtlasText.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <vector>

class QMenu;
class QAbstractButton;
class QWidget;

namespace quillmoor {

// The menu entry of a recent atlas.
QString RecentEntryText(const RecentAtlas& recent, bool fileMissing);

// What the menu asks of its owner; any may be left empty.
struct RecentMenuActions {
  std::function<std::vector<RecentAtlas>()> recent;  // in any order; shown newest first
  std::function<void(const RecentAtlas&)> choose;
  AtlasFileMissing fileMissing = AtlasFileIsMissing;
};

// Fills `menu` with `recent`, newest first; an empty list gives one
// disabled entry that says so.
void FillRecentMenu(QMenu& menu, std::vector<RecentAtlas> recent, const RecentMenuActions& actions);

class RecentMenu : public QObject {
  Q_OBJECT

 public:
  // `button` (may be null) pops the menu up when clicked; Ctrl+Shift+O does
  // anywhere in `window` (may be null). The menu lives as long as `window`,
  // or the button when there is no window.
  RecentMenu(QAbstractButton* button, QWidget* window, RecentMenuActions actions = {});

  void setActions(RecentMenuActions actions) { actions_ = std::move(actions); }
  // Makes the menu from the provider and shows it below the button (at the
  // mouse pointer when the button is not shown); returns at once.
  void popUp();
  // The menu as last made, or null before the first pop-up.
  QMenu* menu() const;

 private:
  QPointer<QAbstractButton> button_;
  QPointer<QWidget> window_;
  RecentMenuActions actions_;
  QPointer<QMenu> menu_;
};

}  // namespace quillmoor
