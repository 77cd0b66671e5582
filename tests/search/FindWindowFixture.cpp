/*
 * Starts the shown main window against a scratch cache and drives the find bar as a user would:
 * openAtlas shows an atlas at a page, then find presses Ctrl+F and commits the query in one
 * input-method event. SetUp must run before either of them, and window_ and every element lookup
 * depend on the main window that started_ owns. PopplerWordBox gives an independent box for a
 * word, read from pdftotext, so tests can compare it with where the viewer draws a hit.
 */
#include "tests/search/FindWindowFixture.h"

#include "app/MainWindowWiring.h"
#include "tests/common/MainWindowFixture.h"
#include "widgets/find/FindBar.h"
#include "widgets/ui/UiElements.h"
#include "widgets/viewer/DocumentSession.h"
#include "widgets/viewer/PageView.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

namespace quillmoor::test {

QRectF PopplerWordBox(const std::string& pdf, int page, const QString& word) {
  QProcess tool;
  // "-f" and "-l" are both the page, so pdftotext reads just that page; "-" sends the bbox HTML to
  // standard output.
  tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(page),
                                          QStringLiteral("-l"), QString::number(page),
                                          QString::fromStdString(pdf), QStringLiteral("-")});
  // A run that does not finish in time gives the same empty rectangle as a word that is not there.
  if (!tool.waitForFinished(kLongWaitMs)) return {};
  const QString html = QString::fromUtf8(tool.readAllStandardOutput());
  const QRegularExpressionMatch size =
      QRegularExpression(QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\"")).match(html);
  // The word is escaped, so characters such as "(" in "KL1(2)" match literally; only a word
  // element whose whole text equals the word matches, and the first one wins.
  const QRegularExpressionMatch box =
      QRegularExpression(QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                                        "yMax=\"([\\d.]+)\">%1</word>")
                             .arg(QRegularExpression::escape(word)))
          .match(html);
  if (!size.hasMatch() || !box.hasMatch()) return {};
  const double width = size.captured(1).toDouble();
  const double height = size.captured(2).toDouble();
  // Both corners are divided by the page size, so the box is in fractions; for example, xMin 59.5
  // on a page 595 wide gives 0.1.
  return QRectF(QPointF(box.captured(1).toDouble() / width, box.captured(2).toDouble() / height),
                QPointF(box.captured(3).toDouble() / width, box.captured(4).toDouble() / height));
}

// A commit string arrives in the box in one event, with no key presses, just as an input method
// delivers composed Chinese.
void Type(QWidget* box, const QString& text) {
  QInputMethodEvent commit;
  commit.setCommitString(text);
  QApplication::sendEvent(box, &commit);
}

void FindWindow::SetUp() {
  // The search panel reads the index from the user's cache: a scratch one.
  qputenv("XDG_CACHE_HOME", cache_.path().toUtf8());
  started_ = StartShownMainWindow();
  ASSERT_TRUE(started_.state) << started_.error.toStdString();
  window_ = started_.state->mainWindow.get();
}

void FindWindow::TearDown() {
  // This has to run before started_ is reset, because window_ points into the main window that
  // started_.state owns and that reset destroys.
  SettleClearButtonFades(window_);
  started_ = {};
  qunsetenv("XDG_CACHE_HOME");
}

QLineEdit* FindWindow::findBox() { return FindElementAs<QLineEdit>(window_, element::kFindBox); }

QString FindWindow::message() { return FindElementAs<QLabel>(window_, element::kFindMessage)->text(); }

// The session, the page view and the page box are all set to the same page, and the test waits for
// the page to settle before any search starts.
void FindWindow::openAtlas(const std::string& path, int page) {
  ASSERT_EQ(state().session->openDocument(path), PdfOpenStatus::Opened);
  state().session->setCurrentPage(page);
  state().pageView->showPage(page);
  PageView::writePageBox(state().elements.pageBox, page);
  ASSERT_TRUE(WaitUntilPageSettled(state()));
}

void FindWindow::find(const QString& query) {
  QTest::keyClick(window_, Qt::Key_F, Qt::ControlModifier);
  ASSERT_TRUE(bar().isOpen());
  ASSERT_EQ(QApplication::focusWidget(), findBox());
  // The spy is made before typing, so a searchFinished emitted while the text is committed is
  // still counted.
  QSignalSpy finished(&bar(), &FindBar::searchFinished);
  Type(findBox(), query);
  // The search runs off the UI thread, so it is still going right after the text is committed.
  ASSERT_TRUE(bar().isSearching());
  ASSERT_TRUE(finished.wait(kLongWaitMs));
  ASSERT_TRUE(WaitUntilPageSettled(state()));
}

// The key goes to whichever widget has focus; after find, that is the find box.
void FindWindow::key(Qt::Key key, Qt::KeyboardModifiers modifiers) {
  QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

}  // namespace quillmoor::test
