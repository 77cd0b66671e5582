#pragma once
// What selecting and double-clicking items of the catalogue tree do: a hint
// about an atlas's file in the status line on selection (and, for an older
// edition, the newest one in the catalogue); on double-click the
// atlas opens in the viewer at page 1 (an older edition saying so again),
// or the hint says why it cannot and the atlas open before stays. Category items are left to the tree: they expand
// and collapse, and the status line holds no atlas hint.

#include "user/ReadingPlace.h"

#include <functional>
#include <optional>
#include <string>

class QLineEdit;
class QWidget;

namespace quillmoor {

class CatalogueTree;
struct CatalogueAtlas;
class DocumentSession;
class PageView;
class UiTreeAdapter;

// Writes a one-line hint into the status line.
using StatusSink = std::function<void(const std::string& text)>;

// The viewer parts that opening an atlas refreshes.
struct AtlasViewer {
  DocumentSession* session = nullptr;
  PageView* pageView = nullptr;  // writes its own page box
  QLineEdit* pageCountBox = nullptr;
  UiTreeAdapter* outline = nullptr;
  QWidget* window = nullptr;  // its title names the open atlas
  // Told of each atlas opened: the catalogue's (null for a file outside it),
  // its id (empty then) and its file.
  std::function<void(const CatalogueAtlas* atlas, const std::string& id, const std::string& path)> opened;
};

class AtlasSelection {
 public:
  AtlasSelection(const CatalogueTree& catalogue, AtlasViewer viewer, StatusSink status);

  // The selected item changed.
  void onItemSelected(int item);
  // An item was double-clicked (or Enter was pressed on it); false when
  // nothing opened.
  bool onItemOpened(int item);
  // A path was recorded for `atlasId` while `chosenItem` is the tree's chosen
  // item: when that item is one of the atlas's, its hint is shown anew, as
  // choosing it now would show it.
  void onPathRecorded(const std::string& atlasId, int chosenItem);
  // Opens the catalogue's atlas `atlasId` at `page` as a double-click on its
  // item would, with the same hints; false when it did not open.
  bool openAtlas(const std::string& atlasId, int page);
  // The same, shown at `place` (its page, zoom and scroll position).
  bool openAtlas(const std::string& atlasId, const ReadingPlace& place);
  // Opens a PDF that is no atlas of the catalogue at `page`: the tree keeps
  // its selection, and the status line says the file is not in the catalogue.
  bool openOutsideFile(const std::string& path, int page);
  bool openOutsideFile(const std::string& path, const ReadingPlace& place);
  // The catalogue id of the atlas this selection last opened, empty for a
  // file outside the catalogue; nothing before it opened any.
  const std::optional<std::string>& openedAtlasId() const { return openedId_; }
  // From now on atlases open in `session` shown by `pageView` (another tab
  // has the focus), which last opened `openedId`.
  void follow(DocumentSession* session, PageView* pageView, std::optional<std::string> openedId);

 private:
  struct AtlasFile {
    std::string path;  // empty: none recorded
    std::string id;
    const CatalogueAtlas* atlas = nullptr;  // null: a PDF outside the catalogue
    std::string newerEdition;  // the code of the catalogue's newest edition when newer
  };
  // The file of an atlas item; nothing for a category, empty or not.
  std::optional<AtlasFile> fileOf(int item) const;
  bool openItem(int item, const ReadingPlace& place);
  bool openInViewer(const AtlasFile& atlas, const ReadingPlace& place);

  const CatalogueTree& catalogue_;
  AtlasViewer viewer_;
  StatusSink status_;
  std::optional<std::string> openedId_;
};

}  // namespace quillmoor
