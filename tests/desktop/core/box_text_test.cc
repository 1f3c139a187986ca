#include <gtest/gtest.h>

#include <string>

#include "desktop/core/box_text.h"

namespace {

const char16_t kBreak = u'\u200B';

// Builds a shown text from a pattern: '|' stands for an inserted break, any
// other character is given (the given text may hold the break character too).
ShownBoxText shownFrom(const std::u16string& pattern) {
  ShownBoxText text;
  for (char16_t c : pattern) {
    if (c == u'|')
      appendInsertedBreak(text, kBreak);
    else
      appendGiven(text, c);
  }
  return text;
}

TEST(DesktopBoxText, InsertedBreaksAreKeptByPosition) {
  ShownBoxText text = shownFrom(u"/|a/|b\u200Bc|d");
  EXPECT_EQ(text.shown, u"/\u200Ba/\u200Bb\u200Bc\u200Bd");
  EXPECT_EQ(text.inserted, (std::vector<size_t>{1, 4, 8}));
}

TEST(DesktopBoxText, PiecesOfTheShownTextGiveTheTextAsGiven) {
  // "/home/" + a long name broken twice + "\n" + a given break character.
  const ShownBoxText text = shownFrom(u"/|home/|provi|der|name\nx\u200By");
  const std::u16string given = u"/home/providername\nx\u200By";
  struct Case {
    size_t start, length;
    std::u16string piece;
    bool holdsBreak;
  } cases[] = {
      {0, text.shown.size(), given, true},     // all of it
      {0, 1000, given, true},                  // past the end: clamped
      {0, 0, u"", false},
      {1, 1, u"", true},                       // only an inserted break
      {2, 4, u"home", false},
      {8, 10, u"provider", true},              // "provi|der" with the break inside
      {7, 6, u"provi", true},                  // begins at a break
      {text.shown.size() - 3, 3, u"x\u200By", false},  // the given break stays
      {text.shown.size() + 3, 2, u"", false},  // past the end
  };
  for (const Case& c : cases) {
    EXPECT_EQ(givenPiece(text, c.start, c.length), c.piece) << c.start << "+" << c.length;
    EXPECT_EQ(holdsInsertedBreak(text, c.start, c.length), c.holdsBreak) << c.start << "+" << c.length;
  }
}

TEST(DesktopBoxText, CopiedBoxHoldsCaptionTextAndButtonsBetweenRules) {
  EXPECT_EQ(boxCopyText("Error Running Curtain Plot Routine...", "Error(0x3): line one\n\nline two",
                        platform::BoxButtons::Ok),
            "---------------------------\n"
            "Error Running Curtain Plot Routine...\n"
            "---------------------------\n"
            "Error(0x3): line one\n\nline two\n"
            "---------------------------\n"
            "OK   \n"
            "---------------------------\n");
  EXPECT_EQ(boxCopyText("Confirm File Foramt Compliance ...", "Are you sure?", platform::BoxButtons::YesNoCancel),
            "---------------------------\n"
            "Confirm File Foramt Compliance ...\n"
            "---------------------------\n"
            "Are you sure?\n"
            "---------------------------\n"
            "Yes   No   Cancel   \n"
            "---------------------------\n");
  EXPECT_EQ(boxCopyText("", "", platform::BoxButtons::Ok),
            "---------------------------\n\n---------------------------\n\n---------------------------\nOK   \n"
            "---------------------------\n");
}

}  // namespace
