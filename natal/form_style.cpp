#include "natal/form_style.h"

#include "shared/program_frame.h"

namespace natal {

void click(platform::Sound& sound) {
  sound.tone(1000, 0.3);
}

void chime(platform::Sound& sound) {
  sound.tone(2000, 0.7);
  sound.rest(1.5);
  sound.tone(1000, 0.3);
}

void buzz(platform::Sound& sound) {
  for (int i = 0; i < 7; ++i) {
    sound.tone(77, 0.3);
    sound.rest(0.3);
  }
}

void working_note(platform::Screen& s, const Look& look) {
  s.show_cursor(false);
  look.use(s, &Palette::blink, &Palette::alert);
  s.print_at(25, 1, shared::centred("... working ...", platform::kCols));
}

}  // namespace natal
