// What a message box copies. A box may show its text with break characters
// inserted where a line may wrap (inside long paths); what is copied from it is
// the text as given, never those characters.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/message_box.h"

// A box's text as shown, in UTF-16 units as the toolkit holds it: the text as
// given with break characters inserted.
struct ShownBoxText {
  std::u16string shown;
  // Positions in `shown` of the inserted break characters, ascending. The
  // text as given may hold the same character: only these positions are
  // taken out.
  std::vector<size_t> inserted;
};

// Appends one unit of the text as given.
void appendGiven(ShownBoxText& text, char16_t unit);
// Appends a break character that the text as given does not hold.
void appendInsertedBreak(ShownBoxText& text, char16_t breakCharacter);

// Whether the shown units [start, start + length) hold an inserted break.
bool holdsInsertedBreak(const ShownBoxText& text, size_t start, size_t length);
// The text as given that the shown units [start, start + length) stand for:
// those units without the inserted breaks (both bounds clamped to the text).
std::u16string givenPiece(const ShownBoxText& text, size_t start, size_t length);

// What Ctrl+C copies from a box when none of its text is selected: the caption,
// the text as given and the button texts, each followed by three blanks,
// between rules of 27 '-':
//   ---------------------------\n<caption>\n---------------------------\n<text>\n
//   ---------------------------\nOK   \n---------------------------\n
// ("Yes   No   Cancel   " for a Yes/No/Cancel box).
std::string boxCopyText(const std::string& caption, const std::string& text, platform::BoxButtons buttons);
