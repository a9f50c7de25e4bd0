#include <gtest/gtest.h>

#include "platform/headless.h"

namespace key = platform::key;
using platform::HeadlessPlatform;

TEST(KeyScript, Notation) {
  auto keys = platform::parse_key_script("a<ENTER>\n<S-TAB><LT>x<C-END><F10><nope>½");
  std::vector<platform::Key> expected = {
      'a', key::kEnter, key::kShiftTab, '<', 'x', key::kCtrlEnd, key::kF10, '<', 'n', 'o', 'p', 'e',
      '>', 171};
  EXPECT_EQ(keys, expected);
  for (platform::Key k : {key::kF1, key::kCtrlLeft, key::kPgDn, platform::Key('<')})
    EXPECT_EQ(platform::parse_key_script(platform::key_name(k)), std::vector<platform::Key>{k});
}

TEST(KeyScript, EachKeyEndsWhereTheNextProgramReadsOn) {
  // Line breaks belong to no key; a character without a code page 437 code
  // is passed over with the key before it.
  auto keys = platform::parse_key_script_positions("a<ENTER>\r\n<nope>\u00bd\u20ac");
  std::vector<std::pair<platform::Key, std::size_t>> got;
  for (const auto& k : keys) got.push_back({k.key, k.end});
  std::vector<std::pair<platform::Key, std::size_t>> expected = {
      {'a', 1},  {key::kEnter, 8}, {'<', 11}, {'n', 12}, {'o', 13},
      {'p', 14}, {'e', 15},        {'>', 16}, {171, 18}};
  EXPECT_EQ(got, expected);
}

TEST(Keyboard, RoutedKeysRunTheirHandlerAtReadsAndEventPoints) {
  HeadlessPlatform p("<F9>a<F9>");
  int toggles = 0;
  p.keyboard().route(key::kF9, [&] { ++toggles; });
  EXPECT_EQ(p.keyboard().wait_key(), 'a');
  EXPECT_EQ(toggles, 1);
  p.keyboard().serve_events();
  EXPECT_EQ(toggles, 2);
  EXPECT_THROW(p.keyboard().wait_key(), platform::KeysExhausted);
}

TEST(Keyboard, ScriptedEventsAreServedInScriptOrder) {
  // The ESC comes after 'x' in the script: it is not served while 'x' waits.
  HeadlessPlatform p("x<ESC>");
  int cancels = 0;
  p.keyboard().route(key::kEsc, [&] { ++cancels; });
  p.keyboard().serve_events();
  EXPECT_EQ(cancels, 0);
  EXPECT_EQ(p.keyboard().poll_key(), platform::Key('x'));
  p.keyboard().serve_events();
  EXPECT_EQ(cancels, 1);
  EXPECT_EQ(p.keyboard().poll_key(), std::nullopt);
}

TEST(Keyboard, ReadLineEchoesAndEdits) {
  HeadlessPlatform p("nx<BS>o<ENTER>");
  p.screen().locate(24, 10);
  EXPECT_EQ(p.keyboard().read_line(p.screen(), false), "no");
  EXPECT_EQ(p.screen().text(24, 10, 3), "no ");
  EXPECT_EQ(p.screen().row(), 24);
}

TEST(Keyboard, RoutedKeyDuringALineRunsItsHandlerAndTheLineGoesOn) {
  HeadlessPlatform p("n<F9>o<ENTER>");
  int toggles = 0;
  p.keyboard().route(key::kF9, [&] { ++toggles; });
  EXPECT_EQ(p.keyboard().read_line(p.screen(), false), "no");
  EXPECT_EQ(toggles, 1);
}

TEST(Keyboard, HandlerThatReadsKeysIsNotReentered) {
  HeadlessPlatform p("<ESC><ESC>n<ENTER>");
  int prompts = 0;
  std::string answer;
  p.keyboard().route(key::kEsc, [&] {
    ++prompts;
    answer = p.keyboard().read_line(p.screen());
  });
  p.keyboard().serve_events();
  EXPECT_EQ(prompts, 1);
  EXPECT_EQ(answer, "n");  // the second ESC is no text for the line
}

TEST(CommandTail, JoinedTrimmedAndInCapitals) {
  const char* argv[] = {"natal", "  \xf7mary.nat", "x"};
  EXPECT_EQ(platform::command_tail(3, argv), "\xf7MARY.NAT X");
  const char* none[] = {"natal"};
  EXPECT_EQ(platform::command_tail(1, none), "");
}
