// The terminal face of the screen model, through ncurses: the model shown in
// UTF-8 with the code page 437 shapes, the 16 colours and blinking; keys
// decoded into DOS key codes; the beep as the terminal bell (tones are
// silent on a terminal).
//
// A window smaller than the 80 x 25 model would show it clipped. In its
// place the terminal then shows, centred on what there is, that the suite
// needs 80 x 25 and the size it found, and the program waits at its next
// screen update: a resize to 80 x 25 or more shows the screen again and the
// work goes on. ESC is not held back: it goes to the program and does what
// it does on the full screen, and the keys after it reach the program too
// (a cancel prompt may want its answer), until the window is large enough.
#pragma once

#include <array>
#include <deque>

#include "platform/platform.h"

namespace platform {

// The curses colour pair of a DOS colour combination (foreground 0 to 15,
// background 0 to 7) on a terminal of 16 colours or of 8, where the bright
// foregrounds are drawn bold. One pair per combination; grey on black is
// pair 0, the pair curses keeps for itself (8-colour terminals have just 64).
int colour_pair(int foreground, int background, bool sixteen);

class Terminal : public KeySource, public Sound {
 public:
  explicit Terminal(Screen& screen);
  ~Terminal() override;
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  // Draws what changed in the model since the last call.
  void show();
  // Gives the terminal back (before another program runs) and takes it again.
  void suspend();
  void resume();
  bool has_colour() const { return colour_; }

  std::optional<Key> next(bool wait) override;
  bool typed_ahead() const override { return false; }

  void beep() override;
  void tone(double, double) override {}
  void rest(double) override {}

 private:
  int pair_for(int foreground, int background) const;
  bool too_small() const;
  void show_size_notice();
  void wait_for_room();
  void draw_changed_cells();
  void draw_cell(int row, int column, const Cell& cell);

  Screen& screen_;
  std::array<Cell, kRows * kCols> shown_{};
  bool full_redraw_ = true;
  bool colour_ = false;
  bool sixteen_ = false;
  unsigned long shown_generation_ = ~0UL;
  int shown_cursor_mode_ = -1;  // curs_set's 0 hidden, 1 normal, 2 block
  int ctrl_left_ = 0, ctrl_right_ = 0, ctrl_end_ = 0;
  std::deque<Key> pending_;                // keys read while waiting for room
  bool keys_act_unseen_ = false;           // an ESC came while the window was too small
  int notice_rows_ = 0, notice_cols_ = 0;  // the size the notice on show names
};

class TerminalPlatform : public Platform {
 public:
  TerminalPlatform(Screen& screen, Keyboard& keyboard, Sound& sound, Clock& clock,
                   Launcher& launcher, Terminal& terminal)
      : Platform(screen, keyboard, sound, clock, launcher), terminal_(terminal) {}
  bool colour_display() const override { return terminal_.has_colour(); }
  void present() override { terminal_.show(); }

 private:
  Terminal& terminal_;
};

}  // namespace platform
