#include "platform/terminal.h"

#include <gtest/gtest.h>

#include <set>

// Every colour combination gets a pair of its own within the terminal's
// pairs, and grey on black, the screen's first colours, gets pair 0.
TEST(Terminal, ColourPairs) {
  for (bool sixteen : {true, false}) {
    int foregrounds = sixteen ? 16 : 8;
    std::set<int> pairs;
    for (int bg = 0; bg < 8; ++bg)
      for (int fg = 0; fg < foregrounds; ++fg) {
        int pair = platform::colour_pair(fg, bg, sixteen);
        EXPECT_GE(pair, 0) << fg << " on " << bg;
        EXPECT_LT(pair, foregrounds * 8) << fg << " on " << bg;
        pairs.insert(pair);
      }
    EXPECT_EQ(pairs.size(), static_cast<std::size_t>(foregrounds * 8)) << sixteen;
    EXPECT_EQ(platform::colour_pair(platform::kGrey, platform::kBlack, sixteen), 0) << sixteen;
  }
  // White on black is not the grey of pair 0 on a 16-colour terminal.
  EXPECT_NE(platform::colour_pair(platform::kWhite, platform::kBlack, true), 0);
}
