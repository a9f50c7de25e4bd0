// What the three programs of the suite share around their own work: the
// start check against the menu program's start marker, handing control back
// to the menu program, the failure screen with its help page, the ESC line
// and the cancel prompts of the long-running programs.
//
// Failures: operations that may fail (opening a file, starting a program)
// report it in their result; the caller tests it and, when the run cannot
// go on, shows the failure screen and ends.
#pragma once

#include <string>
#include <string_view>

#include "platform/platform.h"
#include "shared/holidays.h"
#include "shared/options.h"
#include "shared/planners.h"

namespace shared {

enum class Program { natal, motions, builder };

// The first character of the command tail when the menu program started us.
constexpr char kStartMarker = static_cast<char>(247);
// The menu program, looked for in the program directory.
constexpr std::string_view kMenuProgram = "MORAVEL";
// The product banner on row 1 of the screens.
constexpr std::string_view kBanner = "Moravel Personal Planner   version 1.9";

enum class StartAction {
  main_flow,       // started by the menu program: do the work
  run_menu,        // started another way: start the menu program instead
  end_at_once,     // builder: a doubled marker, do nothing
  wait_then_menu,  // builder without the marker: the wait line, then the menu
};

struct StartDecision {
  StartAction action = StartAction::run_menu;
  std::string rest;  // the tail after the marker (natal's subject name)
};

// The start check of each program on its command tail.
StartDecision start_check(Program program, std::string_view tail);

// Starts the program directory followed by MORAVEL with the command tail,
// in place of this program. Returns only when that failed (false), or true
// from a platform that records the start instead of carrying it out.
bool start_menu_program(platform::Platform& p, const std::string& program_directory,
                        const std::string& tail = {});

// natal and motions without the start marker: start the menu program; when
// that fails, the failure screen with "run program MORAVEL,". Returns the
// program's exit status.
int hand_over_to_menu(platform::Platform& p, Program program, const std::string& program_directory);

// builder's wait line: two empty lines, then "please wait..." in blinking
// black on white at the cursor.
void show_wait_line(platform::Platform& p);

// "I tried to " + action + " but it didn't work! " (natal) or
// " but it failed! " (motions, builder); F1 shows the help page. Returns when
// the user is done; the caller then ends the program.
void failure_screen(platform::Platform& p, Program program, std::string_view action);

// The help page of the failure screen (F1). Any key ends it; keys typed
// ahead are thrown away.
void failure_help_page(platform::Platform& p);

// The ESC line: row 24 in white on black for motions, row 25 in black on
// white for builder; then scrolling output is limited to rows 3 to 23.
void show_esc_line(platform::Platform& p, Program program);

// Routes ESC to `handler` for the whole run. On this platform ESC arrives
// as ESC whatever the lock keys, so one route covers every lock-key state.
void catch_esc(platform::Platform& p, std::function<void()> handler);

// The motions form of the cancel prompt on row 24. "Y" or "y" ends the
// program at once (platform::ProgramExit). Any other answer restores the
// screen and adds the seconds spent in the prompt to `start_seconds`, so the
// time estimate does not count the pause.
void motions_cancel_prompt(platform::Platform& p, double& start_seconds);

// The builder form of the cancel prompt on row 25. True when the user
// answered "Y" or "y" (the builder then cleans up and starts the menu
// program); otherwise the screen is restored and the work goes on.
bool builder_cancel_prompt(platform::Platform& p);

// Centres `text` in a field of `width` columns: (width - length) / 2 blanks
// on the left, rounded to the nearest whole number with halves to even, and
// blanks on the right to fill the field.
std::string centred(std::string_view text, int width);

}  // namespace shared
