#pragma once
// Where the page keys, the page box and the previous and next buttons take
// the view: the page number they name, read and written as the page box
// shows it.

#include <QString>

#include <optional>

class QLineEdit;

namespace quillmoor {

// Navigation keys by their virtual-key codes.
enum PageKey : int {
  kKeyEnter = 13,
  kKeyPageUp = 33,
  kKeyPageDown = 34,
  kKeyEnd = 35,
  kKeyHome = 36,
  kKeyLeft = 37,
  kKeyUp = 38,
  kKeyRight = 39,
  kKeyDown = 40,
};

enum class KeyState { Down = 1, Up = 2 };

// The page box read the way atoi reads: optional sign and leading digits, 0
// when the text does not begin with a number; saturated at int's limits.
int ReadPageNumber(const QString& text);
void WritePageBox(QLineEdit* box, int number);

// A page number typed into the page box, as Enter takes it: the number it
// begins with (after spaces; full-width digits count as digits), what follows
// ignored as atoi does, saturated at int's limits; and its sign and digits as
// typed, for telling the reader which page there is not.
struct TypedPage {
  int number = 0;
  QString digits;
};
// Nothing when the text does not begin with a number.
std::optional<TypedPage> ReadTypedPage(const QString& text);

// The status line's words for a page the atlas does not have.
QString NoSuchPageText(const QString& asked, int pageCount);

// The page a key leads to from the page box's number `boxNumber`, in an
// atlas of `count` pages shown at `current`: Enter goes to the number as it
// stands, the arrows and Page Up/Down one page within the atlas, Home and
// End to its ends; any other key stays at `current`.
int PageAfterKey(int keyCode, int boxNumber, int current, int count);

// The page before `current` (not below 1) and after it (not past `count`).
int PageBefore(int current);
int PageAfter(int current, int count);

}  // namespace quillmoor
