/*
 * Draws the parts that the menu's screens share and runs the pick list. A caller draws the frame
 * first, then the list, which repaints only its own rows and the message line after each key.
 * Position, marks and message live in the caller's PickState, so a caller that rejects a choice
 * can set a message and run the list again where the user left it. Text is cut or padded to a
 * fixed width, so that new text covers the old.
 */
#include "menu/menu_screen.h"

#include <algorithm>

#include "shared/program_frame.h"

namespace menu {

namespace k = platform::key;
using platform::Platform;
using platform::Screen;

namespace {

// Code page 437 double-line frame pieces.
constexpr char kTopLeft = static_cast<char>(201), kTopRight = static_cast<char>(187);
constexpr char kBottomLeft = static_cast<char>(200), kBottomRight = static_cast<char>(188);
constexpr char kHorizontal = static_cast<char>(205), kVertical = static_cast<char>(186);
constexpr char kCheckMark = static_cast<char>(251);

// The box covers columns 6 to 75, both edges included.
constexpr int kBoxLeft = 6, kBoxWidth = 70, kBoxTop = 4;

void normal(Screen& s) {
  s.color(platform::kWhite, platform::kBlack);
}
void inverse(Screen& s) {
  s.color(platform::kBlack, platform::kGrey);
}

std::string fitted(std::string_view text, std::size_t width) {
  std::string out(text.substr(0, std::min(text.size(), width)));
  out.resize(width, ' ');
  return out;
}

}  // namespace

void draw_frame(Screen& s, std::string_view title, std::string_view keys) {
  s.whole_screen();
  normal(s);
  s.clear();
  s.show_cursor(false);
  s.print_at(1, 5, shared::kBanner);
  s.print_at(kTitleRow, 3, title);
  inverse(s);
  s.print_at(kKeyRow, 1, fitted(keys, platform::kCols - 1));
  normal(s);
}

void show_message(Screen& s, std::string_view text) {
  normal(s);
  // Padded to the full width, so a short message leaves nothing of a longer one behind.
  s.print_at(kMessageRow, 1, fitted(" " + std::string(text), platform::kCols));
}

void help_box(Platform& p, const HelpText& lines) {
  Screen& s = p.screen();
  const int width = kBoxWidth - 2;
  inverse(s);
  s.print_at(kBoxTop, kBoxLeft,
             kTopLeft + std::string(width, kHorizontal) + std::string(1, kTopRight));
  int row = kBoxTop + 1;
  // The box grows with its text and is not checked against the screen: the 15 lines of the main
  // help fill rows 5 to 19, with the bottom edge on row 20. Lines longer than 66 characters are
  // cut.
  for (std::string_view line : lines) {
    s.print_at(row++, kBoxLeft,
               std::string(1, kVertical) + " " + fitted(line, width - 2) + " " +
                   std::string(1, kVertical));
  }
  std::string bottom = std::string(width, kHorizontal);
  // The inner width is 68, so the 15 characters start at offset 52 and leave one line piece before
  // the corner.
  bottom.replace(width - 16, 15, " Press any key ");
  s.print_at(row, kBoxLeft, kBottomLeft + bottom + std::string(1, kBottomRight));
  normal(s);
  p.keyboard().wait_key();
}

std::string ask_line(Platform& p, std::string_view prompt) {
  Screen& s = p.screen();
  show_message(s, prompt);
  // The message line puts a space before the prompt, so a prompt of 25 characters ends in column
  // 26 and typing starts in column 27.
  s.locate(kMessageRow, static_cast<int>(prompt.size()) + 2);
  s.show_cursor(true);
  std::string line = p.keyboard().read_line(s, false);
  s.show_cursor(false);
  return line;
}

namespace {

void draw_list(Screen& s, const PickList& list, const PickState& state, std::size_t top) {
  normal(s);
  s.clear_rows(kHeadingRow, kCountRow);
  s.print_at(kHeadingRow, 3, list.heading);
  const std::size_t visible = kBodyBottom - kBodyTop + 1;
  for (std::size_t i = top; i < list.rows.size() && i < top + visible; ++i) {
    std::string text = list.rows[i];
    if (list.marking)
      text = std::string(state.marks[i] ? "[" + std::string(1, kCheckMark) + "] " : "[ ] ") + text;
    if (i == state.current) inverse(s);
    // The 78 characters fill columns 2 to 79 and leave column 80 free for the signs that more rows
    // lie above or below.
    s.print_at(kBodyTop + static_cast<int>(i - top), 2, " " + fitted(text, 76) + " ");
    normal(s);
  }
  if (top > 0) s.print_at(kBodyTop, 80, std::string(1, static_cast<char>(24)));
  if (top + visible < list.rows.size())
    s.print_at(kBodyBottom, 80, std::string(1, static_cast<char>(25)));
  if (list.marking) {
    std::size_t marked = std::count(state.marks.begin(), state.marks.end(), true);
    s.print_at(
        kCountRow, 3,
        std::to_string(marked) + " chosen (at most " + std::to_string(list.mark_limit) + ")");
  }
  show_message(s, state.message);
}

}  // namespace

bool run_pick_list(Platform& p, const PickList& list, PickState& state) {
  Screen& s = p.screen();
  const std::size_t visible = kBodyBottom - kBodyTop + 1;
  // Marks set by the caller are kept; missing ones are added as unmarked, so there is one for
  // every row.
  if (list.marking) state.marks.resize(list.rows.size(), false);
  std::size_t top = 0;
  for (;;) {
    if (state.current >= list.rows.size())
      state.current = list.rows.empty() ? 0 : list.rows.size() - 1;
    if (state.current < top) top = state.current;
    // Scrolls just far enough to show the current row: with 17 rows visible, row 20 gives top = 4,
    // which shows rows 4 to 20.
    if (state.current >= top + visible) top = state.current - visible + 1;
    draw_list(s, list, state, top);
    platform::Key key = p.keyboard().wait_key();
    // Cleared only after the key has come, so the caller's message is seen once.
    state.message.clear();
    const std::size_t last = list.rows.empty() ? 0 : list.rows.size() - 1;
    switch (key) {
      case k::kUp:
        if (state.current > 0) --state.current;
        break;
      case k::kDown:
        if (state.current < last) ++state.current;
        break;
      case k::kPgUp:
        // Subtracting at most `current` stops at row 0; the unsigned index would wrap otherwise.
        state.current -= std::min(state.current, visible);
        break;
      case k::kPgDn:
        state.current = std::min(last, state.current + visible);
        break;
      case k::kHome:
        state.current = 0;
        break;
      case k::kEnd:
        state.current = last;
        break;
      case k::kEnter:
        if (!list.rows.empty()) return true;
        p.sound().beep();
        break;
      case k::kEsc:
        return false;
      case k::kF1:
        if (list.help) help_box(p, *list.help);
        break;
      case ' ':
        if (list.marking && !list.rows.empty()) {
          std::size_t marked = std::count(state.marks.begin(), state.marks.end(), true);
          // The limit holds back new marks only, so a marked row can still be unmarked when the
          // list is full.
          if (!state.marks[state.current] && marked >= list.mark_limit) {
            p.sound().beep();
            state.message = "At most " + std::to_string(list.mark_limit) +
                            " subjects can be chosen for one run.";
          } else {
            state.marks[state.current] = !state.marks[state.current];
            // Moving on lets the user mark a run of rows by pressing SPACE repeatedly.
            if (state.current < last) ++state.current;
          }
          break;
        }
        // In a list without marking, SPACE is a wrong key like any other and beeps.
        [[fallthrough]];
      default:
        p.sound().beep();
    }
  }
}

}  // namespace menu
