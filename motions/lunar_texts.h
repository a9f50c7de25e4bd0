// Lunar considerations texts: a text for each Moon phase and, for every
// void-of-course period, a phrase chosen by the sign the Moon is leaving
// followed by a common closing sentence. They go onto the lunar lines of the
// planner transit files.
//
// The texts are kept with their words run together ("NewMoon.ThisBegins");
// prepared, every word start is marked by a byte of 128 or more, which the
// reader shows as a blank followed by the byte minus 128:
//   a capital after a full stop becomes its code + 128 (it stays a capital),
//   any other capital after the first character its code + 160 (the reader
//   shows its lower-case form). The first character, apostrophes, hyphens and
//   full stops are never changed.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace motions {

// The word-start marking of one text (bytes, as std::string).
std::string mark_word_starts(std::string_view text);

// The prepared texts and the per-sign rotation of the void-of-course phrases.
// The transit phase of a run creates one and keeps it from planner to
// planner: the rotation runs on, it is not reset between planners.
class LunarTexts {
 public:
  // Prepares all 53 texts; every rotation counter starts at 0.
  LunarTexts();

  // The text of phase 1 new moon, 2 first quarter, 3 full moon, 4 last
  // quarter; empty for any other number.
  const std::string& phase_text(int phase) const;
  // Advances the rotation of the sign (a letter of "ATGMLVBWSCQP") and gives
  // its phrase of that turn followed by the closing sentence; empty for a
  // letter that names no sign (the rotation is then untouched).
  std::string void_text(char sign_letter);

 private:
  std::array<std::string, 4> phases_;
  std::array<std::array<std::string, 4>, 12> void_phrases_;
  std::string closing_;
  std::array<int, 12> turns_{};  // variant last used per sign, 0 before the first
};

}  // namespace motions
