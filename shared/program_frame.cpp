#include "shared/program_frame.h"

#include <array>
#include <cmath>

namespace shared {

using platform::Platform;
namespace key = platform::key;

StartDecision start_check(Program program, std::string_view tail) {
  if (program == Program::builder) {
    std::size_t start = tail.find_first_not_of(' ');
    tail = start == std::string_view::npos ? std::string_view() : tail.substr(start);
    if (tail.size() >= 2 && tail[0] == kStartMarker && tail[1] == kStartMarker)
      return {StartAction::end_at_once, {}};
    if (!tail.empty() && tail[0] == kStartMarker)
      return {StartAction::main_flow, std::string(tail.substr(1))};
    return {StartAction::wait_then_menu, std::string(tail)};
  }
  if (!tail.empty() && tail[0] == kStartMarker)
    return {StartAction::main_flow, std::string(tail.substr(1))};
  return {StartAction::run_menu, {}};
}

bool start_menu_program(Platform& p, const std::string& program_directory,
                        const std::string& tail) {
  p.present();
  return p.launcher().start(program_directory + std::string(kMenuProgram), tail);
}

int hand_over_to_menu(Platform& p, Program program, const std::string& program_directory) {
  if (start_menu_program(p, program_directory)) return 0;
  failure_screen(p, program, "run program " + std::string(kMenuProgram) + ",");
  return 1;
}

void show_wait_line(Platform& p) {
  auto& s = p.screen();
  s.print_line();
  s.print_line();
  s.color(platform::kBlack + platform::kBlink, platform::kGrey);
  s.print("please wait...");
  s.color(platform::kGrey, platform::kBlack);
}

// The help page lines, one per row from the top.
static constexpr std::array<std::string_view, 23> kHelpLines = {
    "",
    "Things to consider:",
    "",
    "Do you have all needed files?",
    "   The Moravel software is distributed in 2 parts:",
    "      Part A (KVO19A.EXE) has the programs and data needed",
    "             to prepare natal charts and",
    "             to print a sample Moravel planner and",
    "             to read and print the documentation.",
    "      Part B (KVO19B.EXE) has the additional programs and data needed",
    "             to compute and print custom Moravel planners.",
    "",
    "To print a Moravel planner, certain steps must be run in sequence:",
    "   Run `Specify personal details' to prepare natal information.",
    "   Run `Compute planet locations' for the time and place of planner use.",
    "   Run `Build the Moravel planner file' to build the pages for printing.",
    "   `Print a planner' must be run after the preceding three steps.",
    "",
    "Are programs available to run?",
    "   To run a program, it must be on your hard disk in the CURRENT DIRECTORY or in",
    "   the DIRECTORY specified in the Moravel `Installation options'.  Refer to your",
    "   computer manual or see your computer consultant to understand these terms.",
    "",
};

// The support-line note at the foot of the help page.
static constexpr std::string_view kSupportNote =
    "Still stuck?  Call the Moravel support line, 555-0142, weekdays 9 to 5.";

void failure_help_page(Platform& p) {
  auto& s = p.screen();
  s.clear();
  for (auto line : kHelpLines) s.print_line(line);
  s.print(kSupportNote);
  s.print_at(25, 68, " Press ENTER ");
  p.keyboard().wait_key();
  p.keyboard().discard_waiting();
}

void failure_screen(Platform& p, Program program, std::string_view action) {
  auto& s = p.screen();
  s.clear();
  std::string sentence = "I tried to " + std::string(action) +
                         (program == Program::natal ? " but it didn't work! " : " but it failed! ");
  s.print_at(9, 2, sentence);
  s.show_cursor(false);
  s.print_at(25, 1, " Press F1 for help ");
  s.print_at(25, 62, " Press ENTER to go ");
  for (;;) {
    platform::Key k = p.keyboard().wait_key();
    if (k == key::kEnter) return;
    if (k == key::kF1) {
      failure_help_page(p);
      return;
    }
    p.sound().beep();
  }
}

static constexpr std::string_view kEscText =
    " If you don't want to run this program now, press `ESC' to quit.";

static std::string padded(std::string_view text, std::size_t width) {
  std::string out(text);
  out.resize(width, ' ');
  return out;
}

void show_esc_line(Platform& p, Program program) {
  auto& s = p.screen();
  auto cursor = s.cursor_place();
  s.whole_screen();
  if (program == Program::builder) {
    s.color(platform::kBlack, platform::kGrey);
    s.print_at(25, 1, padded(kEscText, 79));
  } else {
    s.color(platform::kWhite, platform::kBlack);
    s.print_at(24, 1, padded(kEscText, 78));
  }
  s.color(platform::kWhite, platform::kBlack);
  s.set_band(3, 23);
  if (cursor.row >= 3 && cursor.row <= 23) s.restore_cursor(cursor);
}

void catch_esc(Platform& p, std::function<void()> handler) {
  p.keyboard().route(key::kEsc, std::move(handler));
}

static bool answer_is_yes(const std::string& answer) {
  return answer == "Y" || answer == "y";
}

void motions_cancel_prompt(Platform& p, double& start_seconds) {
  auto& s = p.screen();
  double asked_at = p.clock().seconds_since_midnight();
  auto cursor = s.cursor_place();
  int fg = s.foreground(), bg = s.background();
  s.whole_screen();
  s.color(platform::kWhite, platform::kBlack);
  s.print_at(24, 1, std::string(80, ' '));
  s.print_at(24, 1, "You pressed the `ESC' key.  Do you want to cancel immediately?");
  s.color(platform::kWhite + platform::kBlink, platform::kBlack);
  s.print_at(24, 64, " (y/n) ==>");
  s.color(platform::kWhite, platform::kBlack);
  s.print(" ");
  std::string answer = p.keyboard().read_line(s, false);
  if (answer_is_yes(answer)) throw platform::ProgramExit{0};
  s.print_at(24, 1, std::string(80, ' '));  // the answer may reach column 80
  s.print_at(24, 1, padded(kEscText, 78));
  s.set_band(3, 23);
  s.color(fg, bg);
  s.restore_cursor(cursor);
  double now = p.clock().seconds_since_midnight();
  double paused = now - asked_at;
  if (paused < 0) paused += 86400;  // the prompt was open across midnight
  start_seconds += paused;
}

bool builder_cancel_prompt(Platform& p) {
  auto& s = p.screen();
  auto cursor = s.cursor_place();
  s.whole_screen();
  s.color(platform::kBlack, platform::kGrey);
  s.print_at(25, 1, std::string(80, ' '));
  s.color(platform::kBlack + platform::kBlink, platform::kGrey);
  s.print_at(25, 1, " You pressed the `ESC' key.");
  s.color(platform::kBlack, platform::kGrey);
  s.print("  Do you want to cancel immediately? (y/n) ==> ");
  std::string answer = p.keyboard().read_line(s, false);
  if (answer_is_yes(answer)) return true;
  s.print_at(25, 1, std::string(80, ' '));
  s.print_at(25, 1, padded(kEscText, 79));
  s.set_band(3, 23);
  s.color(platform::kWhite, platform::kBlack);
  s.restore_cursor(cursor);
  return false;
}

std::string centred(std::string_view text, int width) {
  double half = (width - static_cast<double>(text.size())) / 2.0;
  int left = static_cast<int>(std::nearbyint(half));  // the default rounding: halves to even
  if (left < 0) left = 0;
  std::string out(static_cast<std::size_t>(left), ' ');
  out += text;
  if (static_cast<int>(out.size()) < width) out.resize(static_cast<std::size_t>(width), ' ');
  return out;
}

}  // namespace shared
