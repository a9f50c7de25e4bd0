// The text screen as a model: 80 x 25 cells of (code page 437 code,
// attribute), a cursor, the current colours and a scrolling band. All
// drawing goes to the model; a terminal shows it, a test reads it back.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace platform {

constexpr int kRows = 25;
constexpr int kCols = 80;

// Text colours: 0 to 15 foreground (16 added makes the text blink), 0 to 7
// background, as on the DOS colour text screen.
enum Colour : int {
  kBlack = 0,
  kBlue = 1,
  kGreen = 2,
  kCyan = 3,
  kRed = 4,
  kMagenta = 5,
  kBrown = 6,
  kGrey = 7,
  kDarkGrey = 8,
  kLightBlue = 9,
  kLightGreen = 10,
  kLightCyan = 11,
  kLightRed = 12,
  kLightMagenta = 13,
  kYellow = 14,
  kWhite = 15,
  kBlink = 16,
};

// An attribute byte: bits 0-3 foreground, 4-6 background, 7 blink.
constexpr unsigned char make_attribute(int foreground, int background) {
  return static_cast<unsigned char>((foreground & 15) | ((background & 7) << 4) |
                                    ((foreground & 16) ? 0x80 : 0));
}
constexpr int attribute_foreground(unsigned char a) {
  return (a & 15) | ((a & 0x80) ? 16 : 0);
}
constexpr int attribute_background(unsigned char a) {
  return (a >> 4) & 7;
}

struct Cell {
  unsigned char code = ' ';
  unsigned char attribute = make_attribute(kGrey, kBlack);
};

class Screen {
 public:
  Screen();

  // Colours of the text written from now on.
  void color(int foreground, int background);
  int foreground() const { return foreground_; }
  int background() const { return background_; }

  // Clears the whole screen in the current colours, ends any band and puts
  // the cursor at row 1, column 1.
  void clear();
  // Clears rows top to bottom (inclusive) in the current colours.
  void clear_rows(int top, int bottom);

  // Limits scrolling output to rows top to bottom; `whole_screen` ends it.
  // The cursor moves to the band's first row only when it lies outside it.
  void set_band(int top, int bottom);
  void whole_screen() { set_band(1, kRows); }
  int band_top() const { return band_top_; }
  int band_bottom() const { return band_bottom_; }

  // Cursor, rows and columns counted from 1.
  void locate(int row, int column);
  int row() const { return row_; }
  int column() const { return column_; }
  // The cursor as a whole, including a wrap that is still pending after a
  // write filled column 80, so that putting it back after drawing elsewhere
  // lets the next character continue on the next row, not overwrite column 80.
  struct CursorPlace {
    int row = 1, column = 1;
    bool wrap_pending = false;
  };
  CursorPlace cursor_place() const { return {row_, column_, wrap_pending_}; }
  void restore_cursor(const CursorPlace& place) {
    locate(place.row, place.column);
    wrap_pending_ = place.wrap_pending;
  }
  void show_cursor(bool visible) { cursor_visible_ = visible; }
  bool cursor_visible() const { return cursor_visible_; }
  // Cursor shape as the scan lines it covers (0 to 8 on this display).
  void cursor_shape(int start, int stop) {
    cursor_start_ = start;
    cursor_stop_ = stop;
  }
  int cursor_start() const { return cursor_start_; }
  int cursor_stop() const { return cursor_stop_; }

  // Writes the bytes at the cursor in the current colours, without a line
  // end. Past column 80 the text wraps to the next row; past the bottom of
  // the band the band scrolls up.
  void print(std::string_view text);
  // Writes the text, then a line end: the cursor goes to column 1 of the
  // next row, scrolling the band when it was on its last row.
  void print_line(std::string_view text = {});
  // Moves the cursor, then prints.
  void print_at(int row, int column, std::string_view text) {
    locate(row, column);
    print(text);
  }

  // Reading back.
  const Cell& cell(int row, int column) const { return cells_[index(row, column)]; }
  unsigned char code_at(int row, int column) const { return cell(row, column).code; }
  unsigned char attribute_at(int row, int column) const { return cell(row, column).attribute; }
  // The codes of `length` cells from (row, column) onwards on one row.
  std::string text(int row, int column, int length) const;
  // A whole row as UTF-8 with trailing blanks removed.
  std::string row_utf8(int row) const;
  // All 25 rows as UTF-8 lines, trailing blanks removed, each ended by "\n".
  std::string dump_utf8() const;

  // Counts every change, so a terminal can tell whether to redraw.
  unsigned long generation() const { return generation_; }

 private:
  static int index(int row, int column) { return (row - 1) * kCols + (column - 1); }
  void put(unsigned char code);
  void line_end();
  void scroll_band();

  std::array<Cell, kRows * kCols> cells_;
  int row_ = 1, column_ = 1;
  bool wrap_pending_ = false;  // the last write filled column 80
  int foreground_ = kGrey, background_ = kBlack;
  int band_top_ = 1, band_bottom_ = kRows;
  bool cursor_visible_ = true;
  int cursor_start_ = 7, cursor_stop_ = 8;
  unsigned long generation_ = 0;
};

// The UTF-8 text of a code page 437 code, with the shapes of codes 1 to 31
// and 127 to 255; code 0 shows as a blank.
std::string_view cp437_to_utf8(unsigned char code);
// The code point of one whole UTF-8 sequence of 1 to 4 bytes.
char32_t decode_utf8(std::string_view sequence);
// The code page 437 code of a Unicode character, or 0 when it has none.
unsigned char unicode_to_cp437(char32_t c);

}  // namespace platform
