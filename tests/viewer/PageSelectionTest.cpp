// Taking a detail out of the page view: text picked with Shift+drag and a
// double-click (checked against mutool's own text of the page), an area
// picked with Ctrl+drag and copied or saved as a picture (checked against
// mutool's drawing of the page at 300 dpi), the clipboard, the library
// search, and a plain drag that still pans.

#include "document/PdfDocument.h"
#include "document/PdfPageText.h"
#include "tests/viewer/PdfTestFiles.h"
#include "tests/viewer/ShownWindowTest.h"
#include "widgets/output/AreaPicture.h"
#include "widgets/output/PageSelection.h"
#include "widgets/tabs/ViewerTabs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <cstdlib>

namespace quillmoor {
namespace {

using test::PdfFixture;
using test::SampleAtlas;

// Dividing dots per meter by this gives dots per inch, e.g. 11811 dots per meter is about 300 dpi.
constexpr double kInchesPerMeter = 1.0 / 0.0254;

// What mutool writes out for one page: `mutool draw -F txt`, or a drawing at
// `dpi` as PNG.
QString MutoolText(const std::string& file, int page) {
  // Runs mutool with its text output written to standard output; if it does not finish in 60
  // seconds the failure is recorded and whatever output arrived is returned.
  QProcess mutool;
  mutool.start(QStringLiteral("mutool"), {QStringLiteral("draw"), QStringLiteral("-q"), QStringLiteral("-F"),
                                          QStringLiteral("txt"), QStringLiteral("-o"), QStringLiteral("-"),
                                          QString::fromStdString(file), QString::number(page)});
  EXPECT_TRUE(mutool.waitForFinished(60'000));
  return QString::fromUtf8(mutool.readAllStandardOutput());
}

QImage MutoolDrawing(const std::string& file, int page, double dpi, const QString& outDir) {
  // A fixed name inside outDir; the returned image is null when mutool wrote no readable PNG.
  const QString out = outDir + QStringLiteral("/mutool.png");
  QProcess mutool;
  mutool.start(QStringLiteral("mutool"), {QStringLiteral("draw"), QStringLiteral("-q"), QStringLiteral("-r"),
                                          QString::number(dpi), QStringLiteral("-o"), out,
                                          QString::fromStdString(file), QString::number(page)});
  EXPECT_TRUE(mutool.waitForFinished(120'000));
  return QImage(out);
}

// The first line of a page's text that holds anything.
QString FirstLine(const QString& text) {
  // Lines are trimmed before the test, so a line of only spaces is skipped and the result carries
  // no edge whitespace.
  for (const QString& line : text.split(QLatin1Char('\n')))
    if (!line.trimmed().isEmpty()) return line.trimmed();
  return {};
}

// The largest difference of a colour channel between two pictures of one size.
int LargestDifference(const QImage& a, const QImage& b) {
  // Both pictures are converted to three bytes per pixel so images of different formats compare
  // byte by byte.
  const QImage x = a.convertToFormat(QImage::Format_RGB888), y = b.convertToFormat(QImage::Format_RGB888);
  // 256 is above any channel difference, so a size mismatch fails every check that expects 0.
  if (x.size() != y.size()) return 256;
  int largest = 0;
  for (int row = 0; row < x.height(); ++row) {
    const uchar* p = x.constScanLine(row);
    const uchar* q = y.constScanLine(row);
    // Reads width times 3 bytes per row, leaving out any padding at the end of a scanline.
    for (int i = 0; i < x.width() * 3; ++i) largest = std::max(largest, std::abs(p[i] - q[i]));
  }
  return largest;
}

// The characters of a page's `line` (0-based) and the box they cover, as
// fractions of the page.
struct PageLine {
  QString text;
  QRectF box;
  // Kept one by one so a test can aim at a single character's box.
  std::vector<PdfPlacedChar> characters;
};

// Newline characters end a line and are counted, not kept; every other character of the wanted
// line adds itself to the text and widens the box. A page that cannot be read, or a line number
// past the last, gives empty text and an empty box.
PageLine LineOf(const std::string& file, int page, int line) {
  PdfPageText reader;
  EXPECT_TRUE(reader.open(file));
  const auto characters = reader.pageCharacters(page);
  PageLine found;
  int at = 0;
  for (const PdfPlacedChar& c : characters.value_or(std::vector<PdfPlacedChar>{})) {
    if (c.c == U'\n') {
      ++at;
      continue;
    }
    if (at != line) continue;
    found.text += QString::fromUcs4(&c.c, 1);
    found.box |= QRectF(c.box.x, c.box.y, c.box.width, c.box.height);
    found.characters.push_back(c);
  }
  return found;
}

// Adds a temporary folder for saved pictures to the shown-window fixture; SetUp stops the test if
// the folder could not be made.
class SelectionWindow : public test::ShownWindowTest {
 protected:
  void SetUp() override {
    test::ShownWindowTest::SetUp();
    ASSERT_TRUE(out_.isValid());
  }
  // Selections belong to the focused tab, so each helper acts on whichever tab has focus.
  PageSelection& selection() { return state().tabs->focused().selection(); }
  void openWords() {
    openAtlas(words_);
    ASSERT_TRUE(test::WaitUntilPageSettled(state()));
  }
  // Where a fraction of the page lies in the page area.
  QPoint pointOf(QPointF fraction) {
    // Maps page fractions onto the widget, e.g. a page at (10, 20) sized 400 by 600 puts (0.5,
    // 0.25) at (210, 170).
    const QRectF page = picture()->pageRect();
    return QPointF(page.x() + fraction.x() * page.width(), page.y() + fraction.y() * page.height()).toPoint();
  }
  void drag(QPoint from, QPoint to, Qt::KeyboardModifiers modifiers) {
    // Press, a move to the midpoint, a move to the end and a release, all with the same modifiers.
    QTest::mousePress(picture(), Qt::LeftButton, modifiers, from);
    QTest::mouseMove(picture(), (from + to) / 2);
    QTest::mouseMove(picture(), to);
    QTest::mouseRelease(picture(), Qt::LeftButton, modifiers, to);
  }
  void shiftDragOver(const QRectF& box) {
    const double y = box.center().y();
    // Runs along the box's vertical middle from 1% of the page width left of it to 1% right of it,
    // so the first and last characters lie wholly inside the drag.
    drag(pointOf({box.left() - 0.01, y}), pointOf({box.right() + 0.01, y}), Qt::ShiftModifier);
  }
  // The text of the newest selection has been read off the page.
  bool picked() {
    // Gives up after 10 seconds; true once the selection is no longer reading text off the page.
    return QTest::qWaitFor([this] { return !selection().isPicking(); }, 10'000);
  }
  bool waitForPicture() {
    QSignalSpy done(&selection(), &PageSelection::pictureDone);
    // The count check catches a signal that came after the spy was made but before the wait; the
    // first argument of pictureDone tells success.
    return (done.count() > 0 || done.wait(60'000)) && done.first().at(0).toBool();
  }

  const std::string words_ = PdfFixture("find-words.pdf");
  QTemporaryDir out_;
};

TEST_F(SelectionWindow, ShiftDragOverALineGivesTheTextMutoolReads) {
  openWords();
  const PageLine line = LineOf(words_, 1, 0);
  ASSERT_FALSE(line.box.isEmpty());
  shiftDragOver(line.box);
  ASSERT_TRUE(picked());
  EXPECT_EQ(selection().text().trimmed(), FirstLine(MutoolText(words_, 1)));
  EXPECT_FALSE(picture()->selectedText().isEmpty());
  // A text drag must leave no area selected.
  EXPECT_TRUE(picture()->selectedArea().isEmpty());
}

TEST_F(SelectionWindow, ShiftDragOverTwoLinesKeepsReadingOrder) {
  openWords();
  const PageLine first = LineOf(words_, 1, 0), second = LineOf(words_, 1, 1);
  drag(pointOf({first.box.left() - 0.01, first.box.center().y()}),
       pointOf({second.box.right() + 0.01, second.box.center().y()}), Qt::ShiftModifier);
  ASSERT_TRUE(picked());
  // Empty parts are dropped, so blank lines between the two do not change the count.
  const QStringList lines = selection().text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 2);
  EXPECT_EQ(lines[0].trimmed(), first.text.trimmed());
  EXPECT_EQ(lines[1].trimmed(), second.text.trimmed());
}

TEST_F(SelectionWindow, DoubleClickSelectsTheWordUnderIt) {
  openWords();
  // "框架梁 KL1(2) 集中标注": the word between the spaces.
  const PageLine line = LineOf(words_, 1, 2);
  // indexOf counts UTF-16 units; they match indices into characters as long as no earlier
  // character lies outside the Basic Multilingual Plane.
  const int k = static_cast<int>(line.text.indexOf(QLatin1Char('K')));
  ASSERT_GE(k, 0);
  const PdfPageBox& box = line.characters[static_cast<size_t>(k)].box;
  const QPoint at = pointOf({box.x + box.width / 2, box.y + box.height / 2});
  // The single click comes before the double click, the order a real mouse sends.
  QTest::mouseClick(picture(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(picture(), Qt::LeftButton, {}, at);
  ASSERT_TRUE(picked());
  EXPECT_EQ(selection().text().trimmed(), QStringLiteral("KL1(2)"));
}

TEST_F(SelectionWindow, DoubleClickOnBlankPaperSelectsNothing) {
  openWords();
  QTest::mouseDClick(picture(), Qt::LeftButton, {}, pointOf({0.5, 0.9}));
  ASSERT_TRUE(picked());
  EXPECT_FALSE(selection().hasSelection()) << selection().text().toStdString();
}

// Ctrl+C at once after the drag copies what the drag ended on.
TEST_F(SelectionWindow, CtrlCCopiesTheSelectedText) {
  openWords();
  // Cleared first, so text left on the clipboard cannot satisfy the check below.
  QGuiApplication::clipboard()->clear();
  shiftDragOver(LineOf(words_, 1, 1).box);
  // Sent before picked(), so the copy happens while the text may still be being read, and the
  // clipboard must still end up with the finished text.
  QTest::keyClick(picture(), Qt::Key_C, Qt::ControlModifier);
  ASSERT_TRUE(picked());
  EXPECT_FALSE(selection().text().isEmpty());
  EXPECT_EQ(QGuiApplication::clipboard()->text(), selection().text());
}

TEST_F(SelectionWindow, SelectionGoesWhenThePageTurns) {
  openWords();
  shiftDragOver(LineOf(words_, 1, 0).box);
  ASSERT_TRUE(picked());
  ASSERT_TRUE(selection().hasSelection());
  view().nextPage();
  EXPECT_FALSE(selection().hasSelection());
  EXPECT_TRUE(picture()->selectedText().isEmpty());
}

TEST_F(SelectionWindow, SearchingEveryAtlasPutsTheTextInTheSearchBox) {
  openWords();
  shiftDragOver(LineOf(words_, 1, 2).box);
  selection().searchLibrary();
  ASSERT_TRUE(picked());
  auto* box = FindElementAs<QLineEdit>(window(), element::kSearchBox);
  ASSERT_TRUE(box);
  // simplified() collapses whitespace runs and trims the ends, the form the search box is expected
  // to hold.
  EXPECT_EQ(box->text(), selection().text().simplified());
}

TEST_F(SelectionWindow, MenuOffersTheFourWaysOut) {
  openWords();
  // With nothing selected there is no menu; after a Ctrl drag there are four entries, in this
  // order and all enabled.
  EXPECT_EQ(selection().makeMenu(), nullptr);  // nothing selected, no menu
  drag(pointOf({0.05, 0.05}), pointOf({0.6, 0.2}), Qt::ControlModifier);
  ASSERT_TRUE(picked());
  EXPECT_FALSE(selection().text().isEmpty());  // the text inside the area
  QMenu* menu = selection().makeMenu();
  ASSERT_TRUE(menu);
  QStringList texts;
  for (QAction* action : menu->actions()) {
    texts << action->text();
    EXPECT_TRUE(action->isEnabled()) << action->text().toStdString();
  }
  EXPECT_EQ(texts, (QStringList{QStringLiteral("复制为图片"), QStringLiteral("保存选区为图片…"),
                                QStringLiteral("复制文字"), QStringLiteral("在全部图集中搜索")}));
  // makeMenu leaves the menu with the caller, so the test deletes it.
  delete menu;
}

// The selection is drawn over the page where it lies, fitted and zoomed.
TEST_F(SelectionWindow, SelectionIsDrawnOverThePageFittedAndZoomed) {
  openWords();
  // Runs once at fit and once at 1.5 times zoom, checking that the overlay follows the page in
  // both.
  for (const bool zoomed : {false, true}) {
    SCOPED_TRACE(zoomed ? "zoomed" : "fitted");
    if (zoomed) {
      view().setZoomFactor(1.5);
      ASSERT_TRUE(test::WaitUntilPageSettled(state()));
    }
    const QRectF area(0.35, 0.5, 0.2, 0.1);  // blank paper
    selection().selectArea(area);
    const QRectF page = picture()->pageRect();
    const QPoint centre = pointOf(area.center());
    // The area's centre must lie both on the widget and on the page, or the sampled pixel would
    // not be the overlay's.
    ASSERT_TRUE(picture()->rect().contains(centre));
    ASSERT_TRUE(page.contains(centre));
    const QImage shown = picture()->grab().toImage();
    // grab() gives device pixels, so the logical point is scaled by the device pixel ratio before
    // sampling.
    const QColor colour = shown.pixelColor(centre * shown.devicePixelRatio());
    // On blank paper the overlay is expected to tint blue, with blue over red by more than 30.
    EXPECT_GT(colour.blue(), colour.red() + 30);
  }
}

// One modifier and the outcome expected from it: whether the view scrolls and whether an area gets
// selected.
struct DragCase {
  const char* name;
  Qt::KeyboardModifiers modifiers;
  bool pans;
  bool selectsArea;
};

class DragOnZoomedPage : public SelectionWindow, public testing::WithParamInterface<DragCase> {};

TEST_P(DragOnZoomedPage, PansOrSelects) {
  const DragCase& c = GetParam();
  openWords();
  // At twice the zoom the page overflows the viewport, so a plain drag has somewhere to scroll.
  view().setZoomFactor(2.0);
  ASSERT_TRUE(test::WaitUntilPageSettled(state()));
  ASSERT_TRUE(picture()->isZoomed());
  const QPoint before = picture()->scrollOffset();
  const QPoint centre = picture()->viewport().center();
  // Drags 60 pixels up and to the left from the viewport's centre, staying inside the page.
  drag(centre, centre - QPoint(60, 60), c.modifiers);
  EXPECT_EQ(picture()->scrollOffset() != before, c.pans);
  EXPECT_EQ(!picture()->selectedArea().isEmpty(), c.selectsArea);
}

INSTANTIATE_TEST_SUITE_P(Drags, DragOnZoomedPage,
                         testing::Values(DragCase{"Plain", Qt::NoModifier, true, false},
                                         DragCase{"Shift", Qt::ShiftModifier, false, false},
                                         DragCase{"Ctrl", Qt::ControlModifier, false, true}),
                         [](const testing::TestParamInfo<DragCase>& info) { return std::string(info.param.name); });

TEST_F(SelectionWindow, CopiedAreaPictureReachesTheClipboardAt300Dpi) {
  const std::string atlas = SampleAtlas("16G101-1.pdf");
  openAtlas(atlas);
  ASSERT_TRUE(test::WaitUntilPageSettled(state()));
  // A Ctrl drag over the top left of page 1 selects an area; the rectangle is read back so the
  // reference below uses exactly the same fractions.
  drag(pointOf({0.1, 0.1}), pointOf({0.3, 0.25}), Qt::ControlModifier);
  const QRectF area = picture()->selectedArea();
  ASSERT_FALSE(area.isEmpty());
  QGuiApplication::clipboard()->clear();
  QTest::keyClick(picture(), Qt::Key_C, Qt::ControlModifier);  // an area copies its picture
  ASSERT_TRUE(waitForPicture());
  const QImage copied = QGuiApplication::clipboard()->image();
  const AreaPicture drawn = DrawAreaPicture({atlas, {}, 1, area});
  EXPECT_EQ(drawn.dpi, kAreaPictureDpi);
  ASSERT_FALSE(copied.isNull());
  EXPECT_EQ(copied.size(), drawn.image.size());
  // The clipboard picture must equal DrawAreaPicture's own drawing of the same rectangle, with no
  // channel differing.
  EXPECT_EQ(LargestDifference(copied, drawn.image), 0);
}

struct SavedCase {
  const char* suffix;
  // The format name QImageReader reports for a file with this suffix.
  const char* format;
};

class SavedPicture : public SelectionWindow, public testing::WithParamInterface<SavedCase> {};

TEST_P(SavedPicture, RecordsThreeHundredDpi) {
  openAtlas(SampleAtlas("16G101-1.pdf"));
  ASSERT_TRUE(test::WaitUntilPageSettled(state()));
  selection().selectArea(QRectF(0.2, 0.2, 0.2, 0.1));
  // The suffix alone decides the format the picture is saved in.
  const QString path = out_.filePath(QStringLiteral("area.") + QLatin1String(GetParam().suffix));
  selection().savePicture(path);
  ASSERT_TRUE(waitForPicture());
  QImageReader reader(path);
  EXPECT_EQ(reader.format(), QByteArray(GetParam().format));
  const QImage saved = reader.read();
  ASSERT_FALSE(saved.isNull());
  // Both axes must record 300 dpi within 0.1, e.g. about 11811 dots per meter.
  EXPECT_NEAR(saved.dotsPerMeterX() / kInchesPerMeter, 300.0, 0.1);
  EXPECT_NEAR(saved.dotsPerMeterY() / kInchesPerMeter, 300.0, 0.1);
}

INSTANTIATE_TEST_SUITE_P(Formats, SavedPicture,
                         testing::Values(SavedCase{"png", "png"}, SavedCase{"jpg", "jpeg"}),
                         [](const testing::TestParamInfo<SavedCase>& info) { return std::string(info.param.suffix); });

TEST_F(SelectionWindow, UnwritablePlaceSaysWhyAndLeavesNoFile) {
  openWords();
  selection().selectArea(QRectF(0.1, 0.1, 0.2, 0.2));
  // The folder missing does not exist, so the file cannot be written.
  const QString path = out_.filePath(QStringLiteral("missing/area.png"));
  QSignalSpy done(&selection(), &PageSelection::pictureDone);
  // The user reads the message box and closes it.
  QString told;
  QTimer reader;
  // Every 20 ms the timer looks for a visible message box, keeps its text and accepts it, so the
  // modal box does not stall the test.
  QObject::connect(&reader, &QTimer::timeout, [&told] {
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) {
        told = box->text();
        box->accept();
      }
  });
  reader.start(20);
  selection().savePicture(path);
  // The isEmpty check covers a signal that was emitted before wait() began.
  ASSERT_TRUE(done.wait(60'000) || !done.isEmpty());
  EXPECT_FALSE(done.first().at(0).toBool());
  EXPECT_TRUE(told.contains(path)) << told.toStdString();
  // A failed save must not leave a partial file behind.
  EXPECT_FALSE(QFileInfo::exists(path));
}

// The area picture is MuPDF's own drawing of the page at 300 dpi, cut to the
// rectangle, pixel for pixel.
struct AreaCase {
  const char* name;
  QRectF area;
};

// Needs no window: the picture is drawn straight from the file.
class AreaPictureOfAtlas : public testing::TestWithParam<AreaCase> {};

TEST_P(AreaPictureOfAtlas, EqualsMutoolsDrawingOfTheSameRectangle) {
  QTemporaryDir out;
  ASSERT_TRUE(out.isValid());
  const std::string atlas = SampleAtlas("16G101-1.pdf");
  const AreaPicture picture = DrawAreaPicture({atlas, {}, 1, GetParam().area});
  ASSERT_FALSE(picture.image.isNull()) << picture.why.toStdString();
  EXPECT_EQ(picture.dpi, kAreaPictureDpi);
  // mutool draws the whole page at the same dpi; the area is then cut out of its drawing.
  const QImage page = MutoolDrawing(atlas, 1, kAreaPictureDpi, out.path());
  ASSERT_FALSE(page.isNull());
  const PdfDocumentOpening opening = PdfDocument::Open(atlas);
  ASSERT_TRUE(opening.document);
  // Clipped to the drawn page so a rectangle at the bottom right edge cannot round to pixels past
  // the image.
  const QRect pixels =
      AreaPixels(opening.document->pageSize(1), GetParam().area, kAreaPictureDpi).intersected(page.rect());
  EXPECT_EQ(picture.image.size(), pixels.size());
  EXPECT_EQ(LargestDifference(picture.image, page.copy(pixels)), 0);
}

INSTANTIATE_TEST_SUITE_P(Rectangles, AreaPictureOfAtlas,
                         testing::Values(AreaCase{"TopLeftQuarter", QRectF(0, 0, 0.5, 0.5)},
                                         AreaCase{"Inside", QRectF(0.31, 0.42, 0.17, 0.09)},
                                         AreaCase{"AtTheBottomRightEdge", QRectF(0.8, 0.85, 0.2, 0.15)}),
                         [](const testing::TestParamInfo<AreaCase>& info) { return std::string(info.param.name); });

TEST(AreaPictureSize, LargeAreaIsScaledDownToFortyMegapixels) {
  const std::string huge = PdfFixture("huge-page.pdf");
  const AreaPicture picture = DrawAreaPicture({huge, {}, 1, QRectF(0, 0, 1, 1)});
  ASSERT_FALSE(picture.image.isNull()) << picture.why.toStdString();
  // Widened to long long so width times height cannot overflow int.
  const long long pixels = static_cast<long long>(picture.image.width()) * picture.image.height();
  EXPECT_LE(pixels, kMaxAreaPicturePixels);
  // The scaled picture must use over 98% of the pixel limit, not just land under it.
  EXPECT_GT(pixels, kMaxAreaPicturePixels * 98 / 100);
  EXPECT_LT(picture.dpi, kAreaPictureDpi);
}

TEST(AreaPictureSize, SmallAreaKeepsThreeHundredDpi) {
  // 842 by 1191 points at 300 dpi is about 3508 by 4963 pixels, some 17.4 million, which the test
  // expects to keep full resolution.
  EXPECT_EQ(AreaPictureDpi(QSizeF(842, 1191), QRectF(0, 0, 1, 1)), kAreaPictureDpi);  // a whole A3 sheet
}

}  // namespace
}  // namespace quillmoor
