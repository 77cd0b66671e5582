/*
 * Reads, writes and steps page numbers for the page box and the navigation keys. ReadTypedPage
 * takes the leading integer of the text after compatibility normalization, and ReadPageNumber
 * turns it into an int clamped to the int range. PageAfterKey steps from the box's number within 1
 * to the page count; PageBefore and PageAfter step from the current page.
 */
#include "widgets/viewer/PageNavigation.h"

#include <QLineEdit>
#include <QRegularExpression>

#include <limits>

namespace quillmoor {

int ReadPageNumber(const QString& text) {
  // atoi's reading, made safe: a number too long for an int saturates
  // instead of being undefined.
  const QByteArray bytes = text.toUtf8();
  const char* p = bytes.constData();
  while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  long long value = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    value = value * 10 + (*p - '0');
    // Checking after each digit keeps the value inside a long long: "9999999999" trips at its
    // tenth digit and gives INT_MAX, and "-3000000000" gives INT_MIN.
    if (value > std::numeric_limits<int>::max()) return negative ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
  }
  return static_cast<int>(negative ? -value : value);
}

void WritePageBox(QLineEdit* box, int number) {
  if (!box) return;
  box->setText(QString::number(number));
  // repaint draws the new number at once rather than on a later pass of the event loop.
  box->repaint();
}

std::optional<TypedPage> ReadTypedPage(const QString& text) {
  static const QRegularExpression leadingNumber(QStringLiteral("^\\s*([+-]?[0-9]+)"));
  // NFKC turns full-width digits such as "１２" into "12" before the ASCII-only pattern is applied.
  const QRegularExpressionMatch match = leadingNumber.match(text.normalized(QString::NormalizationForm_KC));
  if (!match.hasMatch()) return std::nullopt;
  const QString digits = match.captured(1);
  // The digits are kept as matched so a message like NoSuchPageText can quote what was typed.
  return TypedPage{ReadPageNumber(digits), digits};
}

QString NoSuchPageText(const QString& asked, int pageCount) {
  return QStringLiteral("没有第 %1 页（共 %2 页）").arg(asked).arg(pageCount);
}

int PageAfterKey(int keyCode, int boxNumber, int current, int count) {
  const int n = boxNumber;
  switch (keyCode) {
    case kKeyEnter: return n;
    // At the ends the number stays put: box 10 of 10 with PageDown gives 10; Home and End ignore
    // the box, and unknown keys keep the current page.
    case kKeyPageDown: case kKeyRight: case kKeyDown: return n < count ? n + 1 : n;
    case kKeyPageUp: case kKeyLeft: case kKeyUp: return n > 1 ? n - 1 : n;
    case kKeyHome: return 1;
    case kKeyEnd: return count;
    default: return current;
  }
}

int PageBefore(int current) { return current <= 1 ? 1 : current - 1; }

int PageAfter(int current, int count) {
  // Stays on the last page, and at INT_MAX it stays rather than overflowing.
  return current != count && current < std::numeric_limits<int>::max() ? current + 1 : current;
}

}  // namespace quillmoor
