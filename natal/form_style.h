// The look and sound of the natal program's screens: the two palettes, the
// colour mode that F9 switches, the click, chime and buzz, and the working
// note on the status line. The entry form, the city list and the main flow
// all draw with these, so that F9 changes whatever any of them draws next.
#pragma once

#include "platform/platform.h"

namespace natal {

// The nine colour slots of the natal screens, as text colours (0 to 15,
// 16 added for blinking) used as foreground or background.
struct Palette {
  int black;      // background of the form; text on the field fill
  int grey;       // normal text; field fill background
  int shadow;     // shadow beside the keyboard help box
  int label;      // form labels (on black); help area and status line background
  int alert;      // background of prompts and messages
  int highlight;  // the field being edited (on grey); prompts and messages (on alert)
  int blink;      // blinking highlight on alert: working notes, prompt key words
  int bright;     // "help" on the status line while the keyboard help box is open
  int blank_row;  // foreground when row 24 is blanked (on black)
};

inline constexpr Palette kColourPalette{.black = 0,
                                        .grey = 7,
                                        .shadow = 8,
                                        .label = 2,
                                        .alert = 4,
                                        .highlight = 14,
                                        .blink = 30,
                                        .bright = 15,
                                        .blank_row = 1};
inline constexpr Palette kMonochromePalette{.black = 0,
                                            .grey = 7,
                                            .shadow = 8,
                                            .label = 7,
                                            .alert = 7,
                                            .highlight = 14,
                                            .blink = 30,
                                            .bright = 14,
                                            .blank_row = 7};

// The colour mode and its palette, for the whole run. What is already on
// the screen keeps its colours when the mode changes; only what is drawn
// afterwards takes the new palette.
class Look {
 public:
  void set_colour(bool colour) {
    colour_ = colour;
    palette_ = colour ? kColourPalette : kMonochromePalette;
  }
  void toggle() { set_colour(!colour_); }
  bool colour() const { return colour_; }
  const Palette& palette() const { return palette_; }

  // Sets the screen's colours to palette slots, e.g. use(s, &Palette::black,
  // &Palette::label) for "black on label".
  void use(platform::Screen& s, int Palette::*foreground, int Palette::*background) const {
    s.color(palette_.*foreground, palette_.*background);
  }

 private:
  bool colour_ = true;
  Palette palette_ = kColourPalette;
};

// The three sounds (durations in clock ticks of 1/18.2 second).
void click(platform::Sound& sound);  // 1000 Hz, 0.3 ticks
void chime(platform::Sound& sound);  // 2000 Hz 0.7, silence 1.5, 1000 Hz 0.3
void buzz(platform::Sound& sound);   // seven times 77 Hz 0.3 and silence 0.3

// "... working ..." centred on row 25 in blink colours, the cursor hidden.
void working_note(platform::Screen& s, const Look& look);

}  // namespace natal
