/*
 * Turns a command-line argument into an atlas or file request with an optional page, or into an
 * error text. A local file URL, or an existing file even with a colon in its name, is taken whole;
 * otherwise text after the last colon must be a page.
 */
#include "system/OpenRequest.h"

#include <QFileInfo>
#include <QUrl>

namespace quillmoor {
namespace {

// A name counts as a file when it ends in .pdf in any case, holds a slash or names an existing
// file; anything else is an atlas code.
bool LooksLikeFile(const QString& text) {
  return text.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive) || text.contains(QLatin1Char('/')) ||
         QFileInfo(text).isFile();
}

OpenRequest FileRequest(const QString& path, int page) {
  return {OpenRequest::Kind::File, QFileInfo(path).absoluteFilePath(), page};
}

}  // namespace

int ParsePageNumber(const QString& text) {
  bool ok = false;
  const int page = text.toInt(&ok);
  // toInt accepts a leading plus sign, so it is refused here; "0", "-3" and "x" all give 0.
  return ok && page >= 1 && !text.startsWith(QLatin1Char('+')) ? page : 0;
}

ParsedTarget ParseOpenTarget(const QString& argument) {
  const QUrl url(argument);
  if (url.isLocalFile()) return {FileRequest(url.toLocalFile(), 0), {}};
  // A file whose own name holds a colon is taken whole.
  if (QFileInfo(argument).isFile()) return {FileRequest(argument, 0), {}};
  QString name = argument;
  int page = 0;
  // The last colon splits, so "a:b:5" gives the name "a:b" and page 5.
  const qsizetype colon = argument.lastIndexOf(QLatin1Char(':'));
  if (colon >= 0) {
    page = ParsePageNumber(argument.mid(colon + 1));
    if (page == 0)
      return {{}, QStringLiteral("'%1': the part after ':' is not a page number (1 or more).").arg(argument)};
    name = argument.left(colon);
  }
  if (name.trimmed().isEmpty()) return {{}, QStringLiteral("'%1' names no atlas and no file.").arg(argument)};
  if (LooksLikeFile(name)) return {FileRequest(name, page), {}};
  // Atlas codes are trimmed; file names keep their spaces.
  return {{OpenRequest::Kind::Atlas, name.trimmed(), page}, {}};
}

}  // namespace quillmoor
