#include "platform/terminal.h"

#include <langinfo.h>
#include <ncurses.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

// DOS colour numbers in curses' numbering.
constexpr short kCursesColour[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                    COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// The curses key code whose terminfo name is `name` (0 when there is none).
int key_code_named(const char* name) {
  for (int code = KEY_MIN; code < KEY_MAX + 512; ++code) {
    const char* n = keyname(code);
    if (n && std::strcmp(n, name) == 0) return code;
  }
  return 0;
}

// A key code that no sequence is bound to yet.
int unused_key_code() {
  for (int code = KEY_MAX + 512;; ++code) {
    char* bound = keybound(code, 0);
    if (!bound) return code;
    std::free(bound);
  }
}

// Binds `sequence` to `code` unless the terminal description binds it
// already.
void add_sequence(const char* sequence, int code) {
  if (key_defined(sequence) == 0) define_key(sequence, code);
}

// The code of the key whose terminfo name is `name`; when the description
// has none, a new code. Either way `sequence`, what terminals of the xterm
// family send for that key, stands for it too.
int key_code_named(const char* name, const char* sequence) {
  int code = key_code_named(name);
  if (code == 0) code = unused_key_code();
  add_sequence(sequence, code);
  return code;
}

// HOME and END as terminals of the xterm and screen families send them. A
// description that is not quite the terminal's own (xterm-256color inside
// tmux, say) misses some of them, and such a key would then arrive as ESC
// and a few characters, and ESC cancels a run.
struct KnownSequence {
  const char* sequence;
  int code;
};
constexpr KnownSequence kHomeAndEnd[] = {
    {"\033[1~", KEY_HOME}, {"\033[H", KEY_HOME}, {"\033OH", KEY_HOME},
    {"\033[4~", KEY_END},  {"\033[F", KEY_END},  {"\033OF", KEY_END},
};

// True when the terminal has hung up or its input can no longer be read.
bool terminal_gone() {
  pollfd input{.fd = STDIN_FILENO, .events = POLLIN, .revents = 0};
  if (::poll(&input, 1, 0) < 0) return errno != EINTR;
  return (input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

}  // namespace

Terminal::Terminal(Screen& screen) : screen_(screen) {
  std::setlocale(LC_ALL, "");
  // The screen is shown in UTF-8 whatever the locale says (an unset LANG
  // would show every code page 437 shape as "?").
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
  initscr();
  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  set_escdelay(25);
  if (has_colors()) {
    start_color();
    colour_ = true;
    sixteen_ = COLORS >= 16 && COLOR_PAIRS >= 128;
    for (int bg = 0; bg < 8; ++bg)
      for (int fg = 0; fg < (sixteen_ ? 16 : 8); ++fg) {
        int pair = pair_for(fg, bg);
        if (pair == 0) continue;
        short f = static_cast<short>(kCursesColour[fg & 7] + (fg >= 8 ? 8 : 0));
        init_pair(static_cast<short>(pair), f, kCursesColour[bg]);
      }
  }
  ctrl_left_ = key_code_named("kLFT5", "\033[1;5D");
  ctrl_right_ = key_code_named("kRIT5", "\033[1;5C");
  ctrl_end_ = key_code_named("kEND5", "\033[1;5F");
  for (const auto& known : kHomeAndEnd) add_sequence(known.sequence, known.code);
}

Terminal::~Terminal() {
  endwin();
}

int colour_pair(int foreground, int background, bool sixteen) {
  if (sixteen) return (background & 7) * 16 + ((foreground & 15) ^ kGrey);
  return (background & 7) * 8 + ((foreground & 7) ^ kGrey);
}

int Terminal::pair_for(int foreground, int background) const {
  return colour_pair(foreground, background, sixteen_);
}

void Terminal::draw_cell(int row, int column, const Cell& cell) {
  int fg = attribute_foreground(cell.attribute);
  int bg = attribute_background(cell.attribute);
  attr_t attrs = A_NORMAL;
  short pair = 0;
  if (colour_) {
    pair = static_cast<short>(pair_for(fg & 15, bg));
    if (!sixteen_ && (fg & 8)) attrs |= A_BOLD;
  } else {
    if (bg != 0) attrs |= A_REVERSE;
    if (fg & 8) attrs |= A_BOLD;
  }
  if (fg & 16) attrs |= A_BLINK;
  std::string_view utf8 = cp437_to_utf8(cell.code);
  wchar_t wide[2] = {0, 0};
  std::mbstate_t state{};
  if (std::mbrtowc(&wide[0], utf8.data(), utf8.size(), &state) > utf8.size()) wide[0] = L'?';
  cchar_t c;
  setcchar(&c, wide, attrs, pair, nullptr);
  mvadd_wch(row - 1, column - 1, &c);
}

bool Terminal::too_small() const {
  return LINES < kRows || COLS < kCols;
}

// Lines of the notice; the middle one names the size found.
constexpr std::string_view kNeedsRoom = "Moravel needs a window of 80 x 25 or more.";
constexpr std::string_view kMakeRoom = "Make it larger to go on, or press ESC to leave.";

void Terminal::show_size_notice() {
  const std::string found =
      "This window is " + std::to_string(COLS) + " x " + std::to_string(LINES) + ".";
  const std::string_view lines[] = {kNeedsRoom, found, kMakeRoom};
  const int count = static_cast<int>(std::size(lines));
  attrset(A_NORMAL);
  erase();
  const int top = std::max(0, (LINES - count) / 2);
  for (int i = 0; i < count && top + i < LINES; ++i) {
    const std::string_view text = lines[i].substr(0, static_cast<std::size_t>(COLS));
    mvaddnstr(top + i, std::max(0, (COLS - static_cast<int>(text.size())) / 2), text.data(),
              static_cast<int>(text.size()));
  }
  curs_set(0);
  refresh();
  notice_rows_ = LINES;
  notice_cols_ = COLS;
  shown_cursor_mode_ = -1;
  full_redraw_ = true;  // the notice covered the model
}

void Terminal::wait_for_room() {
  show_size_notice();
  nodelay(stdscr, FALSE);
  while (too_small()) {
    wint_t ch;
    int kind = get_wch(&ch);
    if (kind == ERR) {
      if (terminal_gone()) throw ProgramExit{1};
      continue;
    }
    if (kind == KEY_CODE_YES && ch == KEY_RESIZE) {
      if (too_small()) show_size_notice();
      continue;
    }
    if (kind == OK && ch == key::kEsc) {
      pending_.push_back(key::kEsc);
      keys_act_unseen_ = true;
      return;
    }
    // Any other key would act on a screen the user cannot see.
  }
}

void Terminal::show() {
  if (too_small()) {
    if (!keys_act_unseen_)
      wait_for_room();
    else if (notice_rows_ != LINES || notice_cols_ != COLS)
      show_size_notice();
    if (too_small()) return;
  }
  keys_act_unseen_ = false;
  if (notice_rows_ != 0) {  // the notice is still on the terminal
    clear();
    notice_rows_ = notice_cols_ = 0;
  }
  bool big = screen_.cursor_start() <= 2;
  int cursor_mode = screen_.cursor_visible() ? (big ? 2 : 1) : 0;
  bool cells_changed = full_redraw_ || shown_generation_ != screen_.generation();
  // The cursor may change alone (its shape in the form's insert mode).
  if (!cells_changed && cursor_mode == shown_cursor_mode_) return;
  if (cells_changed) draw_changed_cells();
  curs_set(cursor_mode);
  shown_cursor_mode_ = cursor_mode;
  move(screen_.row() - 1, screen_.column() - 1);
  refresh();
}

void Terminal::draw_changed_cells() {
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= kCols; ++c) {
      const Cell& cell = screen_.cell(r, c);
      Cell& was = shown_[(r - 1) * kCols + (c - 1)];
      if (full_redraw_ || cell.code != was.code || cell.attribute != was.attribute) {
        draw_cell(r, c, cell);
        was = cell;
      }
    }
  full_redraw_ = false;
  shown_generation_ = screen_.generation();
}

void Terminal::suspend() {
  endwin();
}

void Terminal::resume() {
  refresh();
  full_redraw_ = true;
  show();
}

void Terminal::beep() {
  ::beep();
}

std::optional<Key> Terminal::next(bool wait) {
  for (;;) {
    if (wait) show();
    if (!pending_.empty()) {
      Key k = pending_.front();
      pending_.pop_front();
      return k;
    }
    nodelay(stdscr, wait ? FALSE : TRUE);
    wint_t ch;
    int kind = get_wch(&ch);
    if (kind == ERR) {
      if (!wait) return std::nullopt;
      // A blocking read fails when a signal interrupts it, when the bytes
      // typed are no character of the locale (a stray byte that is no
      // UTF-8: the keys after it still come), or when the terminal is gone;
      // without a terminal no key can ever come.
      if (terminal_gone()) throw ProgramExit{1};
      continue;
    }
    if (kind == KEY_CODE_YES) {
      int code = static_cast<int>(ch);
      if (code >= KEY_F(1) && code <= KEY_F(10)) return key::kF1 + (code - KEY_F(1));
      switch (code) {
        case KEY_UP:
          return key::kUp;
        case KEY_DOWN:
          return key::kDown;
        case KEY_LEFT:
          return key::kLeft;
        case KEY_RIGHT:
          return key::kRight;
        case KEY_HOME:
          return key::kHome;
        case KEY_END:
          return key::kEnd;
        case KEY_PPAGE:
          return key::kPgUp;
        case KEY_NPAGE:
          return key::kPgDn;
        case KEY_IC:
          return key::kIns;
        case KEY_DC:
          return key::kDel;
        case KEY_BTAB:
          return key::kShiftTab;
        case KEY_BACKSPACE:
          return key::kBackspace;
        case KEY_ENTER:
          return key::kEnter;
        case KEY_RESIZE:
          full_redraw_ = true;
          clear();
          show();
          continue;
        default:
          break;
      }
      if (code != 0 && code == ctrl_left_) return key::kCtrlLeft;
      if (code != 0 && code == ctrl_right_) return key::kCtrlRight;
      if (code != 0 && code == ctrl_end_) return key::kCtrlEnd;
      continue;  // a key the programs do not know
    }
    if (ch == '\r' || ch == '\n') return key::kEnter;
    if (ch == 127 || ch == 8) return key::kBackspace;
    if (ch < 128) return static_cast<Key>(ch);
    unsigned char code = unicode_to_cp437(static_cast<char32_t>(ch));
    if (code != 0) return code;
  }
}

}  // namespace platform
