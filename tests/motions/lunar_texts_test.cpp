#include "motions/lunar_texts.h"

#include <gtest/gtest.h>

#include <string>

namespace motions {
namespace {

// What a reader of the marked text shows: a blank before every marked byte,
// which stands for the byte minus 128.
std::string shown(const std::string& marked) {
  std::string text;
  for (char c : marked) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 128) {
      text += ' ';
      text += static_cast<char>(byte - 128);
    } else {
      text += c;
    }
  }
  return text;
}

TEST(LunarTexts, WordStartMarking) {
  struct Case {
    const char* text;
    std::string marked;
  };
  const auto b = [](int code) { return std::string(1, static_cast<char>(code)); };
  const Case cases[] = {
      // Only the capitals are marked: the hyphen and the lower-case c stay.
      {"ShouldBeDouble-checked", "Should" + b('B' + 160) + "e" + b('D' + 160) + "ouble-checked"},
      // A capital after a full stop stays a capital (+128), others +160.
      {"NewMoon.ThisBegins",
       "New" + b('M' + 160) + "oon." + b('T' + 128) + "his" + b('B' + 160) + "egins"},
      {"Others'Scattered", "Others'" + b('S' + 160) + "cattered"},
      {".Allow", "." + b('A' + 128) + "llow"},
  };
  for (const Case& c : cases) EXPECT_EQ(mark_word_starts(c.text), c.marked) << c.text;
}

TEST(LunarTexts, PhaseTextsAsTheReaderShowsThem) {
  const LunarTexts texts;
  EXPECT_EQ(shown(texts.phase_text(1)),
            "New moon. This begins a new cycle. Projects begun now reflect sober reasoning. "
            "Begin new tasks now for favorable results");
  EXPECT_EQ(shown(texts.phase_text(4)),
            "Quarter moon after full moon. A time for withdrawal. Take care of loose ends and "
            "forgotten details. Get ready for new cycle");
  EXPECT_EQ(texts.phase_text(0), "");
  EXPECT_EQ(texts.phase_text(5), "");
}

TEST(LunarTexts, VoidTextsRotatePerSign) {
  LunarTexts texts;
  const std::string closing = ". Allow for confusion. Expect false starts and poor decisions";
  const char* aries[] = {
      "Others' scattered activities may interfere", "Others' need for independence may interfere",
      "Others may decide to go their own way", "Others' powerdrive may interfere"};
  for (int turn = 0; turn < 5; ++turn) {
    EXPECT_EQ(shown(texts.void_text('A')), aries[turn % 4] + closing) << "turn " << turn + 1;
    if (turn == 1) {
      // Another sign has its own counter and does not move Aries on.
      EXPECT_EQ(shown(texts.void_text('L')),
                "Impetuousness may prevent constructive action" + closing);
    }
  }
  EXPECT_EQ(shown(texts.void_text('P')), "Selfdestructive behavior may void project" + closing);
  EXPECT_EQ(texts.void_text('X'), "");
  EXPECT_EQ(shown(texts.void_text('A')), aries[1] + closing) << "turn 6";
}

}  // namespace
}  // namespace motions
