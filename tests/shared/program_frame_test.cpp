#include "shared/program_frame.h"

#include <gtest/gtest.h>

#include "platform/headless.h"
#include "test_support.h"

using platform::HeadlessPlatform;
using shared::Program;
using shared::StartAction;

TEST(FailureScreen, TextsAndPositions) {
  struct {
    Program program;
    std::string sentence;
  } cases[] = {
      {Program::natal, "I tried to run program MORAVEL, but it didn't work! "},
      {Program::motions, "I tried to read file PLANNERS, but it failed! "},
      {Program::builder, "I tried to read the PLANNERS file but it failed! "},
  };
  for (const auto& c : cases) {
    HeadlessPlatform p("<ENTER>");
    std::string action = c.program == Program::natal     ? "run program MORAVEL,"
                         : c.program == Program::motions ? "read file PLANNERS,"
                                                         : "read the PLANNERS file";
    shared::failure_screen(p, c.program, action);
    EXPECT_EQ(p.screen().text(9, 2, static_cast<int>(c.sentence.size())), c.sentence);
    EXPECT_EQ(p.screen().text(25, 1, 19), " Press F1 for help ");
    EXPECT_EQ(p.screen().text(25, 62, 19), " Press ENTER to go ");
    EXPECT_FALSE(p.screen().cursor_visible());
  }
}

TEST(FailureScreen, OtherKeysBeepAndF1ShowsTheHelpPage) {
  HeadlessPlatform p("xq<F1>z<ENTER>");
  shared::failure_screen(p, Program::natal, "run program MORAVEL,");
  EXPECT_EQ(p.sounds.log, (std::vector<std::string>{"beep", "beep"}));
  // 'z' ended the help page although it is not ENTER, and the ENTER typed
  // after it was thrown away.
  EXPECT_EQ(p.keys.left(), 0u);
  EXPECT_EQ(p.screen().row_utf8(2), "Things to consider:");
  EXPECT_EQ(p.screen().row_utf8(20),
            "   To run a program, it must be on your hard disk in the CURRENT DIRECTORY or in");
  EXPECT_NE(p.screen().row_utf8(24).find("support line"), std::string::npos);
  EXPECT_EQ(p.screen().text(25, 68, 13), " Press ENTER ");
}

TEST(StartCheck, PerProgram) {
  const std::string m(1, shared::kStartMarker);
  struct {
    Program program;
    std::string tail;
    StartAction action;
    std::string rest;
  } cases[] = {
      {Program::natal, m + "MARY", StartAction::main_flow, "MARY"},
      {Program::natal, m, StartAction::main_flow, ""},
      {Program::natal, "", StartAction::run_menu, ""},
      {Program::natal, "MARY", StartAction::run_menu, ""},
      {Program::motions, m, StartAction::main_flow, ""},
      {Program::motions, "X", StartAction::run_menu, ""},
      {Program::builder, m + m, StartAction::end_at_once, ""},
      {Program::builder, "  " + m, StartAction::main_flow, ""},
      {Program::builder, "ABC", StartAction::wait_then_menu, "ABC"},
  };
  for (const auto& c : cases) {
    auto d = shared::start_check(c.program, c.tail);
    EXPECT_EQ(d.action, c.action) << c.tail;
    EXPECT_EQ(d.rest, c.rest) << c.tail;
  }
}

TEST(StartCheck, MenuProgramFromTheProgramDirectory) {
  test_support::TempDir dir;
  test_support::write_file("MORAVEL.OPT", "/E:C:\\PLANS\\\r\n");
  HeadlessPlatform p("<ENTER>");
  int status =
      shared::hand_over_to_menu(p, Program::natal, shared::read_options().program_directory);
  EXPECT_EQ(status, 1);
  ASSERT_EQ(p.launches.starts.size(), 1u);
  EXPECT_EQ(p.launches.starts[0].program, "C:\\PLANS\\MORAVEL");
  EXPECT_EQ(p.screen().text(9, 2, 31), "I tried to run program MORAVEL,");

  // A start that comes back as done ends the program without the failure.
  HeadlessPlatform started;
  started.launches.start_succeeds = true;
  EXPECT_EQ(shared::hand_over_to_menu(started, Program::motions, ""), 0);
  EXPECT_EQ(started.screen().row_utf8(9), "");
}

TEST(StartCheck, DosProgramPathsOnThisSystem) {
  test_support::TempDir dir;
  std::filesystem::create_directory("plans");
  test_support::write_file("plans/moravel", "#!/bin/sh\n");
  std::filesystem::permissions("plans/moravel", std::filesystem::perms::owner_all);
  EXPECT_EQ(platform::resolve_program("plans\\MORAVEL"), "plans/moravel");
  EXPECT_EQ(platform::resolve_program("MORAVEL"), "");
}

TEST(CancelPrompt, MotionsAnswers) {
  struct {
    const char* keys;
    bool ends;
  } cases[] = {{"y<ENTER>", true}, {"Y<ENTER>", true}, {"n<ENTER>", false}, {"<ENTER>", false}};
  for (const auto& c : cases) {
    HeadlessPlatform p(c.keys);
    p.screen().set_band(3, 23);
    p.screen().locate(7, 12);
    p.fixed_clock.seconds = 1000;
    double start = 400;
    bool ended = false;
    try {
      shared::motions_cancel_prompt(p, start);
    } catch (const platform::ProgramExit&) {
      ended = true;
    }
    EXPECT_EQ(ended, c.ends) << c.keys;
    if (!c.ends) {
      EXPECT_EQ(p.screen().row(), 7);
      EXPECT_EQ(p.screen().column(), 12);
      EXPECT_EQ(p.screen().band_top(), 3);
      EXPECT_EQ(p.screen().text(24, 1, 20), " If you don't want t");
    } else {
      EXPECT_EQ(p.screen().text(24, 1, 26), "You pressed the `ESC' key.");
      EXPECT_EQ(p.screen().text(24, 64, 10), " (y/n) ==>");
    }
  }
}

// A clock that moves on while the prompt waits for its answer.
class SteppingClock : public platform::Clock {
 public:
  double seconds_since_midnight() override { return times[std::min<std::size_t>(n++, 1)]; }
  platform::Date today() override { return {}; }
  double times[2];
  std::size_t n = 0;
};

TEST(CancelPrompt, MotionsPauseIsNotCounted) {
  struct {
    double asked, answered, start, expected;
  } cases[] = {
      {1000, 1090, 400, 490},     // 90 seconds at the prompt
      {86390, 20, 86000, 86030},  // the prompt was open across midnight
  };
  for (const auto& c : cases) {
    platform::ScriptKeys keys("n<ENTER>");
    platform::Keyboard keyboard(keys);
    platform::Screen screen;
    platform::RecordingSound sound;
    platform::RecordingLauncher launcher;
    SteppingClock clock;
    clock.times[0] = c.asked;
    clock.times[1] = c.answered;
    platform::Platform p(screen, keyboard, sound, clock, launcher);
    double start = c.start;
    shared::motions_cancel_prompt(p, start);
    EXPECT_DOUBLE_EQ(start, c.expected);
  }
}

TEST(CancelPrompt, BuilderAnswers) {
  for (auto [keys, yes] :
       {std::pair{"y<ENTER>", true}, {"Y<ENTER>", true}, {"n<ENTER>", false}, {"<ENTER>", false}}) {
    HeadlessPlatform p(keys);
    p.screen().locate(5, 3);
    EXPECT_EQ(shared::builder_cancel_prompt(p), yes) << keys;
    if (!yes) {
      EXPECT_EQ(p.screen().text(25, 1, 20), " If you don't want t");
      EXPECT_EQ(p.screen().row(), 5);
    }
  }
}

TEST(Centring, HalvesGoToTheEvenNeighbour) {
  EXPECT_EQ(shared::centred("... working ...", 80).find('.'), 32u);  // 32.5 -> 32
  EXPECT_EQ(shared::centred("abc", 8).find('a'), 2u);                // 2.5 -> 2
  EXPECT_EQ(shared::centred("abcde", 10).find('a'), 2u);             // 2.5 -> 2
  EXPECT_EQ(shared::centred("a", 8).find('a'), 4u);                  // 3.5 -> 4
  EXPECT_EQ(shared::centred("abc", 8).size(), 8u);
}

TEST(CancelPrompt, ALongAnswerStaysOnItsRow) {
  HeadlessPlatform p("no, not now, please go on with it<ENTER>");
  p.screen().set_band(3, 23);
  p.screen().print_at(3, 1, "first row of the work area");
  double start = 0;
  shared::motions_cancel_prompt(p, start);
  EXPECT_EQ(p.screen().row_utf8(3), "first row of the work area");  // nothing scrolled
  EXPECT_EQ(p.screen().row_utf8(24),
            " If you don't want to run this program now, press `ESC' to quit.");
}
