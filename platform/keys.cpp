#include "platform/keys.h"

#include <array>

#include "platform/screen.h"

namespace platform {

namespace {

struct NamedKey {
  std::string_view name;
  Key key;
};

constexpr std::array<NamedKey, 29> kNamedKeys = {{
    {"ENTER", key::kEnter},
    {"ESC", key::kEsc},
    {"TAB", key::kTab},
    {"S-TAB", key::kShiftTab},
    {"BS", key::kBackspace},
    {"DEL", key::kDel},
    {"INS", key::kIns},
    {"HOME", key::kHome},
    {"END", key::kEnd},
    {"PGUP", key::kPgUp},
    {"PGDN", key::kPgDn},
    {"UP", key::kUp},
    {"DOWN", key::kDown},
    {"LEFT", key::kLeft},
    {"RIGHT", key::kRight},
    {"C-LEFT", key::kCtrlLeft},
    {"C-RIGHT", key::kCtrlRight},
    {"C-END", key::kCtrlEnd},
    {"LT", '<'},
    {"F1", key::kF1},
    {"F2", key::kF2},
    {"F3", key::kF3},
    {"F4", key::kF4},
    {"F5", key::kF5},
    {"F6", key::kF6},
    {"F7", key::kF7},
    {"F8", key::kF8},
    {"F9", key::kF9},
    {"F10", key::kF10},
}};

// Length of the UTF-8 sequence that starts with byte b, 1 when b starts none.
std::size_t utf8_length(unsigned char b) {
  if (b >= 0xF0 && b < 0xF8) return 4;
  if (b >= 0xE0) return b < 0xF0 ? 3 : 1;
  if (b >= 0xC2) return 2;
  return 1;
}

// The key that starts at byte i of the script, moving i past it; none for
// a line break or a character without a code page 437 code.
std::optional<Key> next_script_key(std::string_view script, std::size_t& i) {
  unsigned char c = static_cast<unsigned char>(script[i]);
  if (c == '\n' || c == '\r') {
    ++i;
    return std::nullopt;
  }
  if (c == '<') {
    std::size_t close = script.find('>', i + 1);
    if (close != std::string_view::npos) {
      std::string_view name = script.substr(i + 1, close - i - 1);
      for (const auto& named : kNamedKeys) {
        if (named.name == name) {
          i = close + 1;
          return named.key;
        }
      }
    }
    ++i;
    return '<';
  }
  std::size_t n = utf8_length(c);
  if (n > 1 && i + n <= script.size()) {
    bool valid = true;
    for (std::size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(script[i + k]) & 0xC0) != 0x80) valid = false;
    if (valid) {
      unsigned char code = unicode_to_cp437(decode_utf8(script.substr(i, n)));
      i += n;
      if (code == 0) return std::nullopt;
      return code;
    }
  }
  ++i;
  return c;
}

}  // namespace

std::vector<ScriptKey> parse_key_script_positions(std::string_view script) {
  std::vector<ScriptKey> keys;
  std::size_t i = 0;
  while (i < script.size())
    if (std::optional<Key> k = next_script_key(script, i)) keys.push_back({*k, i});
  return keys;
}

std::vector<Key> parse_key_script(std::string_view script) {
  std::vector<Key> keys;
  for (const ScriptKey& k : parse_key_script_positions(script)) keys.push_back(k.key);
  return keys;
}

std::string key_name(Key k) {
  for (const auto& named : kNamedKeys)
    if (named.key == k) return "<" + std::string(named.name) + ">";
  if (k > 0 && k < 256) return std::string(1, static_cast<char>(k));
  return "<?" + std::to_string(k) + ">";
}

}  // namespace platform
