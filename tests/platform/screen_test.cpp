#include "platform/screen.h"

#include <gtest/gtest.h>

using platform::Screen;

TEST(Screen, PrintWrapsAtColumn80AndScrollsOnlyTheBand) {
  Screen s;
  s.print_at(1, 1, "banner");
  s.print_at(24, 1, "esc line");
  s.set_band(3, 23);
  s.locate(23, 1);
  s.print_line("last row of the band");
  // The band scrolled: row 22 holds what was on row 23, row 23 is empty,
  // the rows outside the band did not move.
  EXPECT_EQ(s.row_utf8(22), "last row of the band");
  EXPECT_EQ(s.row_utf8(23), "");
  EXPECT_EQ(s.row_utf8(1), "banner");
  EXPECT_EQ(s.row_utf8(24), "esc line");
  EXPECT_EQ(s.row(), 23);

  s.locate(10, 75);
  s.print("0123456789");
  EXPECT_EQ(s.text(10, 75, 6), "012345");
  EXPECT_EQ(s.text(11, 1, 4), "6789");
  EXPECT_EQ(s.row(), 11);
  EXPECT_EQ(s.column(), 5);
}

TEST(Screen, FillingColumn80WrapsOnlyWhenMoreFollows) {
  Screen s;
  s.print_at(25, 1, std::string(80, 'x'));  // the last row of the whole screen
  EXPECT_EQ(s.text(25, 80, 1), "x");
  EXPECT_EQ(s.row_utf8(24), "");  // nothing scrolled
  s.print_at(5, 1, std::string(80, 'y'));
  s.print_line();  // one line end, not an empty line after the full row
  EXPECT_EQ(s.row(), 6);
  EXPECT_EQ(s.column(), 1);
}

TEST(Screen, ColoursAndReadBack) {
  Screen s;
  s.color(platform::kYellow + platform::kBlink, platform::kRed);
  s.print_at(3, 4, "hi");
  EXPECT_EQ(platform::attribute_foreground(s.attribute_at(3, 4)),
            platform::kYellow + platform::kBlink);
  EXPECT_EQ(platform::attribute_background(s.attribute_at(3, 5)), platform::kRed);
  s.clear();
  EXPECT_EQ(s.code_at(3, 4), ' ');
  EXPECT_EQ(platform::attribute_background(s.attribute_at(3, 4)), platform::kRed);
}

TEST(Screen, CodePage437ShapesInUtf8) {
  struct {
    unsigned char code;
    std::string_view utf8;
  } cases[] = {{1, "☺"},   {16, "►"},  {127, "⌂"}, {171, "½"}, {175, "»"}, {196, "─"},
               {201, "╔"}, {248, "°"}, {250, "·"}, {251, "√"}, {0, " "},   {'A', "A"}};
  for (const auto& c : cases) {
    EXPECT_EQ(platform::cp437_to_utf8(c.code), c.utf8) << int(c.code);
  }
  EXPECT_EQ(platform::unicode_to_cp437(U'½'), 171);
  EXPECT_EQ(platform::unicode_to_cp437(U'√'), 251);
  EXPECT_EQ(platform::unicode_to_cp437(U'€'), 0);
}

TEST(Screen, RestoredCursorKeepsAPendingWrap) {
  Screen s;
  s.set_band(3, 23);
  s.print_at(23, 1, std::string(80, 'a'));
  auto place = s.cursor_place();
  s.whole_screen();
  s.print_at(25, 1, "estimate");  // drawing elsewhere, as the time estimate does
  s.set_band(3, 23);
  s.restore_cursor(place);
  s.print("b");
  EXPECT_EQ(s.text(22, 80, 1), "a");  // the band scrolled, column 80 kept its 'a'
  EXPECT_EQ(s.text(23, 1, 1), "b");
}
