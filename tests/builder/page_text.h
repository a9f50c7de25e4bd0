// Page lines in a readable form for the builder's tests: a code above 127
// is shown as its number in angle brackets ("<179>"), so that expected
// lines can be written in the test source and a failing page reads as text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace page_text {

// "<179>" for each code above 127; other characters as they are.
inline std::string readable(std::string_view bytes) {
  std::string out;
  for (char c : bytes) {
    const unsigned char code = static_cast<unsigned char>(c);
    if (code > 127)
      out += "<" + std::to_string(code) + ">";
    else
      out += c;
  }
  return out;
}

// The bytes of a readable text: "<NNN>" becomes the character of code NNN.
inline std::string bytes(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '<') {
      const std::size_t close = text.find('>', i);
      if (close != std::string_view::npos && close - i == 4) {
        out += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 3))));
        i = close;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

inline std::string blanks(std::size_t count) {
  return std::string(count, ' ');
}

// `text` repeated `count` times: times("<196>", 37) for a box line.
inline std::string times(std::string_view text, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += text;
  return out;
}

// One readable line per page line, each ended by a newline.
inline std::string readable(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += readable(line) + "\n";
  return out;
}

}  // namespace page_text
