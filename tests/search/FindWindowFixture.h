#pragma once
// The running main window with the find bar, for the find bar's tests: an
// atlas opened at a page, a query typed as the user types it.

#include "app/AppState.h"
#include "app/Startup.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QRectF>
#include <QString>
#include <QTemporaryDir>

#include <string>

class QWidget;

namespace quillmoor {

class FindBar;
class UiPictureShape;

namespace test {

inline constexpr int kLongWaitMs = 120'000;  // the sanitizer builds are many times slower

// The box of a word on a page as poppler's pdftotext places it, as
// fractions of the page; empty when the word is not there.
QRectF PopplerWordBox(const std::string& pdf, int page, const QString& word);

// Typed as an input method commits it, as Chinese is typed.
void Type(QWidget* box, const QString& text);

class FindWindow : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  AppState& state() { return *started_.state; }
  FindBar& bar() { return *state().findBar; }
  QLineEdit* findBox();
  QString message();
  UiPictureShape* picture() { return state().elements.pagePicture; }
  QString pageBoxText() { return state().elements.pageBox->text(); }

  void openAtlas(const std::string& path, int page);
  // Ctrl+F, then the query typed into the box; waits for the whole atlas.
  void find(const QString& query);
  void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

  QTemporaryDir cache_;
  StartupResult started_;
  QWidget* window_ = nullptr;
};

}  // namespace test
}  // namespace quillmoor
