// The menu's screens in the suite's style: the banner on row 1, the
// screen's title on row 3, its body from row 5, one message line on row 23
// and the keys on row 25 in black on white; help boxes on F1; pick lists.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace menu {

constexpr int kTitleRow = 3;
constexpr int kHeadingRow = 4;
constexpr int kBodyTop = 5;
constexpr int kBodyBottom = 21;
constexpr int kCountRow = 22;
constexpr int kMessageRow = 23;
constexpr int kKeyRow = 25;

using HelpText = std::vector<std::string_view>;

// Clears the screen and draws the banner, the title and the key line.
void draw_frame(platform::Screen& s, std::string_view title, std::string_view keys);
// The message line (row 23); an empty text blanks it.
void show_message(platform::Screen& s, std::string_view text);
// A framed box of help lines over the screen until a key is pressed; the
// caller then draws its screen again.
void help_box(platform::Platform& p, const HelpText& lines);
// A line typed on the message line after the prompt.
std::string ask_line(platform::Platform& p, std::string_view prompt);

// A scrolling list of rows, one of them current; with `marking`, SPACE
// marks and unmarks rows, at most `mark_limit` of them.
struct PickList {
  std::string_view title;
  std::string heading;  // row 4, above the rows
  std::vector<std::string> rows;
  const HelpText* help = nullptr;
  bool marking = false;
  std::size_t mark_limit = 0;
};

struct PickState {
  std::size_t current = 0;
  std::vector<bool> marks;  // one per row when marking
  std::string message;      // shown on the message line, cleared by the next key
};

// Runs the list until ENTER (true: the current row is chosen, or the marks
// accepted) or ESC (false).
bool run_pick_list(platform::Platform& p, const PickList& list, PickState& state);

}  // namespace menu
