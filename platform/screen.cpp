#include "platform/screen.h"

#include <algorithm>

namespace platform {

Screen::Screen() {
  clear();
}

void Screen::color(int foreground, int background) {
  foreground_ = foreground & 31;
  background_ = background & 15;
}

void Screen::clear() {
  whole_screen();
  clear_rows(1, kRows);
  locate(1, 1);
}

void Screen::clear_rows(int top, int bottom) {
  top = std::clamp(top, 1, kRows);
  bottom = std::clamp(bottom, 1, kRows);
  Cell blank{' ', make_attribute(foreground_, background_)};
  for (int r = top; r <= bottom; ++r)
    for (int c = 1; c <= kCols; ++c) cells_[index(r, c)] = blank;
  ++generation_;
}

void Screen::set_band(int top, int bottom) {
  band_top_ = std::clamp(top, 1, kRows);
  band_bottom_ = std::clamp(bottom, band_top_, kRows);
  if (row_ < band_top_ || row_ > band_bottom_) locate(band_top_, 1);
}

void Screen::locate(int row, int column) {
  row_ = std::clamp(row, 1, kRows);
  column_ = std::clamp(column, 1, kCols);
  wrap_pending_ = false;
  ++generation_;
}

void Screen::scroll_band() {
  for (int r = band_top_; r < band_bottom_; ++r)
    for (int c = 1; c <= kCols; ++c) cells_[index(r, c)] = cells_[index(r + 1, c)];
  Cell blank{' ', make_attribute(foreground_, background_)};
  for (int c = 1; c <= kCols; ++c) cells_[index(band_bottom_, c)] = blank;
}

void Screen::line_end() {
  wrap_pending_ = false;
  column_ = 1;
  if (row_ == band_bottom_)
    scroll_band();
  else if (row_ < kRows)
    ++row_;
}

void Screen::put(unsigned char code) {
  if (wrap_pending_) line_end();
  cells_[index(row_, column_)] = Cell{code, make_attribute(foreground_, background_)};
  if (column_ == kCols)
    wrap_pending_ = true;
  else
    ++column_;
}

void Screen::print(std::string_view text) {
  for (char c : text) put(static_cast<unsigned char>(c));
  ++generation_;
}

void Screen::print_line(std::string_view text) {
  print(text);
  line_end();
  ++generation_;
}

std::string Screen::text(int row, int column, int length) const {
  std::string out;
  for (int c = column; c < column + length && c <= kCols; ++c)
    out += static_cast<char>(code_at(row, c));
  return out;
}

std::string Screen::row_utf8(int row) const {
  std::string out;
  int last = kCols;
  while (last >= 1 && (code_at(row, last) == ' ' || code_at(row, last) == 0)) --last;
  for (int c = 1; c <= last; ++c) out += cp437_to_utf8(code_at(row, c));
  return out;
}

std::string Screen::dump_utf8() const {
  std::string out;
  for (int r = 1; r <= kRows; ++r) out += row_utf8(r) + "\n";
  return out;
}

// Code page 437 shapes, by code.
// clang-format off
static constexpr std::string_view kCp437[256] = {
    " ", "☺", "☻", "♥", "♦", "♣", "♠", "•", "◘", "○", "◙", "♂", "♀", "♪", "♫", "☼",  // 0-15
    "►", "◄", "↕", "‼", "¶", "§", "▬", "↨", "↑", "↓", "→", "←", "∟", "↔", "▲", "▼",  // 16-31
    " ", "!", "\"", "#", "$", "%", "&", "'", "(", ")", "*", "+", ",", "-", ".", "/",  // 32-47
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", ":", ";", "<", "=", ">", "?",  // 48-63
    "@", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O",  // 64-79
    "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z", "[", "\\", "]", "^", "_",  // 80-95
    "`", "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o",  // 96-111
    "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z", "{", "|", "}", "~", "⌂",  // 112-127
    "Ç", "ü", "é", "â", "ä", "à", "å", "ç", "ê", "ë", "è", "ï", "î", "ì", "Ä", "Å",  // 128-143
    "É", "æ", "Æ", "ô", "ö", "ò", "û", "ù", "ÿ", "Ö", "Ü", "¢", "£", "¥", "₧", "ƒ",  // 144-159
    "á", "í", "ó", "ú", "ñ", "Ñ", "ª", "º", "¿", "⌐", "¬", "½", "¼", "¡", "«", "»",  // 160-175
    "░", "▒", "▓", "│", "┤", "╡", "╢", "╖", "╕", "╣", "║", "╗", "╝", "╜", "╛", "┐",  // 176-191
    "└", "┴", "┬", "├", "─", "┼", "╞", "╟", "╚", "╔", "╩", "╦", "╠", "═", "╬", "╧",  // 192-207
    "╨", "╤", "╥", "╙", "╘", "╒", "╓", "╫", "╪", "┘", "┌", "█", "▄", "▌", "▐", "▀",  // 208-223
    "α", "ß", "Γ", "π", "Σ", "σ", "µ", "τ", "Φ", "Θ", "Ω", "δ", "∞", "φ", "ε", "∩",  // 224-239
    "≡", "±", "≥", "≤", "⌠", "⌡", "÷", "≈", "°", "∙", "·", "√", "ⁿ", "²", "■", " ",  // 240-255
};
// clang-format on

std::string_view cp437_to_utf8(unsigned char code) {
  return kCp437[code];
}

char32_t decode_utf8(std::string_view s) {
  auto b = [&](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(s[i])); };
  if (s.size() == 1) return b(0);
  if (s.size() == 2) return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
  if (s.size() == 3) return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
  return ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
}

unsigned char unicode_to_cp437(char32_t c) {
  if (c >= 32 && c < 127) return static_cast<unsigned char>(c);
  for (int code = 1; code < 256; ++code)
    if (code != 32 && code != 255 && decode_utf8(kCp437[code]) == c)
      return static_cast<unsigned char>(code);
  return 0;
}

}  // namespace platform
