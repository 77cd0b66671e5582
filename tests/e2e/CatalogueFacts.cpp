#include "tests/e2e/CatalogueFacts.h"

#include "tests/common/TestSupport.h"

namespace quillmoor::e2e {

CatalogueFacts::CatalogueFacts(QString tool, QString dataDir) : tool_(std::move(tool)), dataDir_(std::move(dataDir)) {}

QString CatalogueFacts::treeText() const {
  QStringList args{QStringLiteral("tree")};
  if (!dataDir_.isEmpty()) args << QStringLiteral("--data-dir") << dataDir_;
  return QString::fromUtf8(test::runProcess(tool_, args).out);
}

// Lines of `tree`: indentation, then "C<TAB>name<TAB>id" for a category or
// "A<TAB>code<TAB>title<TAB>file<TAB>id" for an atlas.
std::optional<CatalogueRowFacts> CatalogueFacts::row(int row) const {
  const QStringList lines = treeText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  if (row < 0 || row >= lines.size()) return std::nullopt;
  const QStringList fields = lines[row].trimmed().split(QLatin1Char('\t'));
  CatalogueRowFacts facts;
  facts.code = fields.value(1);
  if (fields.value(0) == QLatin1String("A")) facts.file = fields.value(3);
  return facts;
}

// From poppler's pdfinfo, not from the program's own engine: a count the
// engine gets wrong must not become the test's expectation.
int CatalogueFacts::pageCount(const QString& pdf) const {
  const test::ProcessResult info = test::runProcess(QStringLiteral("pdfinfo"), {pdf});
  if (!info.finished || info.exitCode != 0) return 0;
  for (const QByteArray& line : info.out.split('\n')) {
    if (line.startsWith("Pages:")) return line.mid(6).trimmed().toInt();
  }
  return 0;
}

}  // namespace quillmoor::e2e
