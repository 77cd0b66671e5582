#pragma once
// Where the page keys, the page box and the previous and next buttons take
// the view: the page number they name, read and written as the page box
// shows it.

#include <QString>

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

// The page a key leads to from the page box's number `boxNumber`, in an
// atlas of `count` pages shown at `current`: Enter goes to the number as it
// stands, the arrows and Page Up/Down one page within the atlas, Home and
// End to its ends; any other key stays at `current`.
int PageAfterKey(int keyCode, int boxNumber, int current, int count);

// The page before `current` (not below 1) and after it (not past `count`).
int PageBefore(int current);
int PageAfter(int current, int count);

}  // namespace quillmoor
