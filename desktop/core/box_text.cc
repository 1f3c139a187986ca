/*
 * Builds a box's shown text unit by unit, recording where break characters were added, and maps
 * shown ranges back to the text as given. The recorded positions stay ascending while the text is
 * built only through the two append functions. It also composes the text Ctrl+C copies.
 */
#include "desktop/core/box_text.h"

#include <algorithm>

void appendGiven(ShownBoxText& text, char16_t unit) { text.shown.push_back(unit); }

void appendInsertedBreak(ShownBoxText& text, char16_t breakCharacter) {
  // The position is taken before the push: shown.size() is the index the break then gets, e.g. 5
  // for five shown units.
  text.inserted.push_back(text.shown.size());
  text.shown.push_back(breakCharacter);
}

namespace {

// The inserted breaks at positions [start, end).
std::pair<std::vector<size_t>::const_iterator, std::vector<size_t>::const_iterator> insertedWithin(
    const ShownBoxText& text, size_t start, size_t end) {
  auto first = std::lower_bound(text.inserted.begin(), text.inserted.end(), start);
  // Both searches need `inserted` ascending; starting the second at `first` gives the positions p
  // with start <= p < end.
  return {first, std::lower_bound(first, text.inserted.end(), end)};
}

}  // namespace

bool holdsInsertedBreak(const ShownBoxText& text, size_t start, size_t length) {
  start = std::min(start, text.shown.size());
  // Clamping start first keeps shown.size() - start from wrapping; e.g. size 10, start 7, length 5
  // gives end 10.
  size_t end = start + std::min(length, text.shown.size() - start);
  auto [first, last] = insertedWithin(text, start, end);
  return first != last;
}

std::u16string givenPiece(const ShownBoxText& text, size_t start, size_t length) {
  start = std::min(start, text.shown.size());
  size_t end = start + std::min(length, text.shown.size() - start);
  auto [next, last] = insertedWithin(text, start, end);
  std::u16string piece;
  piece.reserve(end - start);
  for (size_t at = start; at < end; ++at) {
    // `next` only moves forward, so each listed position is skipped once; a given unit equal to
    // the break character stays.
    if (next != last && *next == at) {
      ++next;
      continue;
    }
    piece.push_back(text.shown[at]);
  }
  return piece;
}

std::string boxCopyText(const std::string& caption, const std::string& text, platform::BoxButtons buttons) {
  const std::string rule = "---------------------------\n";
  const char* buttonTexts = buttons == platform::BoxButtons::YesNoCancel ? "Yes   No   Cancel   " : "OK   ";
  return rule + caption + "\n" + rule + text + "\n" + rule + buttonTexts + "\n" + rule;
}
