#include "tests/e2e/WindowSteps.h"

#include "tests/e2e/ReferencePage.h"
#include "tests/e2e/RunningProgram.h"
#include "tests/e2e/WindowSpots.h"

#include <QDeadlineTimer>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>

namespace quillmoor::e2e {
namespace {

// Each step normally takes well under a second; the margin is for loaded
// machines and sanitizer builds.
QDeadlineTimer StepDeadline() { return QDeadlineTimer(20000); }

// Something is drawn there: not every pixel alike.
bool HasDrawing(const QImage& picture, QRect region) {
  const QImage part = picture.copy(region);
  for (int y = 0; y < part.height(); ++y)
    for (int x = 0; x < part.width(); ++x)
      if (part.pixel(x, y) != part.pixel(0, 0)) return true;
  return false;
}

// Waits until `region` of the window's picture differs from `*picture` and
// keeps the new picture as the step's screenshot; when it does not change,
// keeps what the window shows instead, for review.
::testing::AssertionResult Changes(RunningProgram& program, const QString& step, QRect region, QImage* picture) {
  const QImage changed = program.changedPicture(*picture, region, StepDeadline());
  if (!changed.isNull()) {
    *picture = changed;
    program.shoot(step, changed);
    return ::testing::AssertionSuccess();
  }
  program.shoot(step + QStringLiteral("-unchanged"), program.picture());
  return ::testing::AssertionFailure() << step.toStdString() << ": the picture did not change; the program said:\n"
                                       << program.process().errorOutput().toStdString();
}

// Mean grey-level difference (0 to 255) below which the page area counts as
// showing a reference page; a different page of an atlas is far above it.
constexpr double kSamePageDistance = 12.0;

// Distances of the page area in `window` to each reference page, by page number.
std::map<int, double> DistancesToPages(const QImage& window, const std::map<int, QImage>& references) {
  const QImage area = window.copy(spot::kPagePicture);
  std::map<int, double> distances;
  for (const auto& [page, reference] : references) distances[page] = DistanceToPage(area, reference);
  return distances;
}

bool ClosestAndClose(const std::map<int, double>& distances, int page) {
  if (distances.at(page) > kSamePageDistance) return false;
  for (const auto& [other, distance] : distances)
    if (other != page && distance <= distances.at(page)) return false;
  return true;
}

std::string Describe(const std::map<int, double>& distances) {
  std::string text;
  for (const auto& [page, distance] : distances) text += " page " + std::to_string(page) + ": " + std::to_string(distance);
  return text;
}

// The dark pixels of `window` in `square`.
int InkIn(const QImage& window, QRect square) {
  int ink = 0;
  for (int y = square.top(); y <= square.bottom(); ++y)
    for (int x = square.left(); x <= square.right(); ++x) ink += qGray(window.pixel(x, y)) < 128;
  return ink;
}

// The centre of the square of `side` within `region` that holds the most
// drawing, on a coarse grid: a zoom there has details to enlarge.
QPoint InkiestSpot(const QImage& window, QRect region, int side) {
  constexpr int kGrid = 16;
  QPoint best = region.center();
  int most = -1;
  for (int y = region.top(); y <= region.bottom(); y += kGrid)
    for (int x = region.left(); x <= region.right(); x += kGrid)
      if (const int ink = InkIn(window, QRect(x - side / 2, y - side / 2, side, side)); ink > most) {
        most = ink;
        best = QPoint(x, y);
      }
  return best;
}

// Mean grey-level difference of two pictures of the same size.
double GreyDistance(const QImage& a, const QImage& b) {
  double sum = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) sum += std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y)));
  return sum / std::max(1, a.width() * a.height());
}

// A picture brought small, so that the comparisons below weigh shapes and
// not anti-aliasing or hatching.
QImage Small(const QImage& picture, QSize size) {
  return picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// How close the page area `after` shows is to `before`'s part that a zoom by
// `factor` about `at` brings into it: the nearest over small shifts, since a
// page smaller than the area in one direction is centred rather than kept
// under the cursor.
double DistanceToZoomed(const QImage& before, const QImage& after, QRect area, QPoint at, double factor) {
  constexpr int kShift = 64, kStep = 8, kReduce = 4;
  const QSize small = area.size() / kReduce;
  const QImage seen = Small(after.copy(area), small);
  double nearest = 255;
  for (int dy = -kShift; dy <= kShift; dy += kStep)
    for (int dx = -kShift; dx <= kShift; dx += kStep) {
      const QPointF topLeft = QPointF(at) + (QPointF(area.topLeft() - at) + QPointF(dx, dy)) / factor;
      const QRect source = QRectF(topLeft, QSizeF(area.size()) / factor).toRect();
      nearest = std::min(nearest, GreyDistance(seen, Small(before.copy(source), small)));
    }
  return nearest;
}

}  // namespace

::testing::AssertionResult ZoomsInUnderCursor(RunningProgram& program, const char* step, int notches, QImage* picture) {
  constexpr double kZoomStep = 1.25;
  constexpr int kSide = 120;
  const QImage before = *picture;
  // Inside the page area, clear of the scroll bars the zoom brings.
  const QRect area = spot::kPagePicture.adjusted(0, 0, -24, -24);
  const QPoint at = InkiestSpot(before, area.adjusted(kSide, kSide, -kSide, -kSide), kSide);
  if (!program.input().ctrlWheelUp(program.window(), at, notches))
    return ::testing::AssertionFailure() << "xdotool failed";
  if (auto changed = Changes(program, QString::fromLatin1(step), spot::kPagePicture, picture); !changed) return changed;
  const QImage after = program.stillPicture(spot::kPagePicture, StepDeadline());
  if (after.isNull()) return ::testing::AssertionFailure() << step << ": the zoomed page did not settle";
  *picture = after;
  program.shoot(QString::fromLatin1(step), after);
  // What was around the cursor, enlarged by the zoom, fills the area now.
  const double toZoomed = DistanceToZoomed(before, after, area, at, std::pow(kZoomStep, notches));
  const double toUnchanged = DistanceToZoomed(before, after, area, at, 1.0);
  if (toZoomed < toUnchanged) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << step << ": the detail under the cursor did not grow; distance to it enlarged "
                                       << toZoomed << ", to it as before " << toUnchanged;
}

::testing::AssertionResult Reported(RunningProgram& program, const QStringList& lines) {
  if (program.process().waitForDiagnostics(lines, StepDeadline())) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the program did not report \""
                                       << lines.join(QStringLiteral("\", \"")).toStdString() << "\"; it said:\n"
                                       << program.process().errorOutput().toStdString();
}

WindowAction Keys(QStringList names) {
  return [names](const XdoTool& input, WindowId) { return input.keys(names); };
}

WindowAction Click(QPoint point) {
  return [point](const XdoTool& input, WindowId window) { return input.click(window, point); };
}

QString PageBoxLine(int number) { return QStringLiteral("page box: %1").arg(number); }
QString PageCountLine(int number) { return QStringLiteral("page count: %1").arg(number); }

::testing::AssertionResult ShowsDefaultAtlas(RunningProgram& program, int pages, QImage* picture) {
  if (auto reported = Reported(program, {PageBoxLine(1), PageCountLine(pages)}); !reported) return reported;
  *picture = program.stillPicture(spot::kBody, StepDeadline());
  program.shoot(QStringLiteral("started"), *picture);
  if (picture->isNull()) return ::testing::AssertionFailure() << "the window's picture did not settle";
  if (!HasDrawing(*picture, spot::kCatalogue)) return ::testing::AssertionFailure() << "the catalogue is empty";
  if (!HasDrawing(*picture, spot::kPagePicture)) return ::testing::AssertionFailure() << "no page is shown";
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult TurnsPage(RunningProgram& program, const char* step, const WindowAction& act, int pageBox,
                                     QImage* picture) {
  if (!act(program.input(), program.window())) return ::testing::AssertionFailure() << "xdotool failed";
  if (auto reported = Reported(program, {PageBoxLine(pageBox)}); !reported) return reported;
  return Changes(program, QString::fromLatin1(step), spot::kPagePicture, picture);
}

::testing::AssertionResult ShowsPage(RunningProgram& program, const char* step, const WindowAction& act,
                                     const QString& pdf, int page, const QList<int>& others, QImage* picture) {
  const int longSide = std::max(spot::kPagePicture.width(), spot::kPagePicture.height());
  QList<int> drawn = others;
  drawn.append(page);
  std::map<int, QImage> references;
  for (const int number : drawn) {
    references[number] = ReferencePage(pdf, number, longSide);
    if (references[number].isNull())
      return ::testing::AssertionFailure() << "pdftoppm could not draw page " << number << " of " << pdf.toStdString();
  }
  if (!act(program.input(), program.window())) return ::testing::AssertionFailure() << "xdotool failed";
  const QDeadlineTimer deadline = StepDeadline();
  std::map<int, double> distances;
  while (!deadline.hasExpired()) {
    const QImage still = program.stillPicture(spot::kPagePicture, deadline);
    if (still.isNull()) break;
    *picture = still;
    distances = DistancesToPages(still, references);
    if (ClosestAndClose(distances, page)) {
      program.shoot(QString::fromLatin1(step), still);
      return Reported(program, {PageBoxLine(page)});
    }
  }
  program.shoot(QString::fromLatin1(step) + QStringLiteral("-not-shown"), program.picture());
  return ::testing::AssertionFailure() << step << ": page " << page << " was not shown; distances to the pages drawn by pdftoppm:"
                                       << Describe(distances) << "; the program said:\n"
                                       << program.process().errorOutput().toStdString();
}

::testing::AssertionResult OpensAtlasFromCatalogue(RunningProgram& program, int row, int pages, QImage* picture) {
  const XdoTool& input = program.input();
  if (!input.click(program.window(), spot::CatalogueRow(0)) || !input.keys({QStringLiteral("asterisk")}))
    return ::testing::AssertionFailure() << "xdotool could not unfold the catalogue";
  if (auto unfolded = Changes(program, QStringLiteral("catalogue-unfolded"), spot::kCatalogue, picture); !unfolded)
    return unfolded;

  if (!input.doubleClick(program.window(), spot::CatalogueRow(row)))
    return ::testing::AssertionFailure() << "xdotool could not double-click row " << row;
  if (auto reported = Reported(program, {PageBoxLine(1), PageCountLine(pages)}); !reported) return reported;
  return Changes(program, QStringLiteral("another-atlas"), spot::kPagePicture, picture);
}

::testing::AssertionResult EndsCleanlyWhenClosed(RunningProgram& program) {
  const std::optional<int> status = program.closeAndWait(QDeadlineTimer(5000));
  if (!status)
    return ::testing::AssertionFailure() << "the program did not end normally within 5 s of closing its window:\n"
                                         << program.process().errorOutput().toStdString();
  if (*status != 0)
    return ::testing::AssertionFailure() << "exit status " << *status << "; the program said:\n"
                                         << program.process().errorOutput().toStdString();
  return ::testing::AssertionSuccess();
}

}  // namespace quillmoor::e2e
