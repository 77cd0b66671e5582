/*
 * Prepares the outline tree and its adapter, fills it with the open document's outline entries
 * nested by level, and turns a chosen entry into a page turn. The page number travels as text in
 * the "pageno" column, written by fillOutline and read back by showOutlineEntry.
 */
#include "widgets/outline/OutlinePanel.h"

#include "widgets/ui/UiElements.h"
#include "widgets/ui/UiItemDelegate.h"
#include "widgets/ui/UiLayoutLoader.h"
#include "widgets/ui/UiTreeAdapter.h"
#include "widgets/viewer/DocumentSession.h"
#include "widgets/viewer/PageView.h"

#include <QTreeView>

#include <algorithm>
#include <vector>

namespace quillmoor {

OutlineTree setUpOutlineTree(QWidget* mainWindow, const UiLayoutLoader& loader) {
  OutlineTree outline;
  outline.tree = FindElementAs<QTreeView>(mainWindow, kOutlineTreeId);
  // Without the element, both tree and adapter stay null.
  if (!outline.tree) return outline;
  UiItemDelegate::of(outline.tree)->setDefaultTemplate(loader.loadTemplate(QStringLiteral("outline.xml")));
  // The outline nests: top entries fold as well, and one template makes
  // every row as high, which spares the view measuring thousands of them.
  outline.tree->setRootIsDecorated(true);
  outline.tree->setUniformRowHeights(true);
  outline.tree->setIndentation(18);
  // The adapter is parented to the tree, so the tree owns it.
  outline.adapter = new UiTreeAdapter(outline.tree);
  outline.tree->setModel(outline.adapter);
  // The column order must match the order of the values in each row built by fillOutline: title,
  // then page.
  outline.adapter->addColumn(QStringLiteral("title"));
  outline.adapter->addColumn(QStringLiteral("pageno"));
  return outline;
}

void fillOutline(UiTreeAdapter& adapter, const DocumentSession& session) {
  const int count = session.outlineCount();
  std::vector<UiTreeAdapter::NestedRow> rows;
  rows.reserve(static_cast<size_t>(std::max(0, count)));
  // Each row is the entry's level plus its title and its page as text; entry numbers run from 1
  // and become the item ids.
  for (int entry = 1; entry <= count; ++entry)
    rows.push_back({session.outlineLevel(entry),
                    {QString::fromStdString(session.outlineTitle(entry)), QString::number(session.outlinePage(entry))}});
  adapter.resetToNestedItems({QStringLiteral("title"), QStringLiteral("pageno")}, rows);
}

void showOutlineEntry(const UiTreeAdapter& adapter, int itemId, DocumentSession& session,
                      PageView& pageView, QLineEdit* pageBox) {
  // The view and the page box both use the session's currentPage after it is set, so all three
  // show whatever page the session ended up with.
  session.setCurrentPage(PageView::ReadPageNumber(adapter.itemText(itemId, QStringLiteral("pageno"))));
  pageView.showPage(session.currentPage());
  PageView::writePageBox(pageBox, session.currentPage());
}

}  // namespace quillmoor
