// Key codes as the DOS keyboard gives them: a plain key is its character
// code (1 to 255); an extended key is 256 plus its scan code.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

using Key = int;

namespace key {
constexpr Key kBackspace = 8;
constexpr Key kTab = 9;
constexpr Key kEnter = 13;
constexpr Key kEsc = 27;
constexpr Key kExtended = 256;
constexpr Key kShiftTab = kExtended + 15;
constexpr Key kF1 = kExtended + 59;  // F1 to F10 are kF1 + 0 to kF1 + 9
constexpr Key kF2 = kExtended + 60;
constexpr Key kF3 = kExtended + 61;
constexpr Key kF4 = kExtended + 62;
constexpr Key kF5 = kExtended + 63;
constexpr Key kF6 = kExtended + 64;
constexpr Key kF7 = kExtended + 65;
constexpr Key kF8 = kExtended + 66;
constexpr Key kF9 = kExtended + 67;
constexpr Key kF10 = kExtended + 68;
constexpr Key kHome = kExtended + 71;
constexpr Key kUp = kExtended + 72;
constexpr Key kPgUp = kExtended + 73;
constexpr Key kLeft = kExtended + 75;
constexpr Key kRight = kExtended + 77;
constexpr Key kEnd = kExtended + 79;
constexpr Key kDown = kExtended + 80;
constexpr Key kPgDn = kExtended + 81;
constexpr Key kIns = kExtended + 82;
constexpr Key kDel = kExtended + 83;
constexpr Key kCtrlLeft = kExtended + 115;
constexpr Key kCtrlRight = kExtended + 116;
constexpr Key kCtrlEnd = kExtended + 117;
}  // namespace key

// The scripted-key notation: a plain character is that key; <ENTER>, <ESC>,
// <TAB>, <S-TAB>, <BS>, <DEL>, <INS>, <HOME>, <END>, <PGUP>, <PGDN>, <UP>,
// <DOWN>, <LEFT>, <RIGHT>, <C-LEFT>, <C-RIGHT>, <C-END>, <F1> to <F10> are
// the named keys, <LT> is "<"; line breaks are ignored. Bytes of 128 and
// more are taken as code page 437 codes; UTF-8 sequences are decoded to
// their code page 437 code where one exists. A "<" that starts no known
// name stands for itself.
std::vector<Key> parse_key_script(std::string_view script);
// The same keys, each with the offset in the script just after it, so that
// a script can be handed on from the first key not used.
struct ScriptKey {
  Key key;
  std::size_t end;
};
std::vector<ScriptKey> parse_key_script_positions(std::string_view script);
// The notation of one key (the inverse of parse_key_script).
std::string key_name(Key k);

}  // namespace platform
