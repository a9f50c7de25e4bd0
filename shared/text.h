// Small text helpers that every program's readers share.
#pragma once

#include <string>
#include <string_view>

namespace shared {

// The text without the blanks before it.
constexpr std::string_view trim_left(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return text;
}

// The text without the blanks before and after it.
constexpr std::string_view trim(std::string_view text) {
  text = trim_left(text);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// The text with the letters a to z in capitals; every other byte as it is.
inline std::string upper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

}  // namespace shared
