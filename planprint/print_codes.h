// What the print program draws for each 8-bit code of a planner file: the
// one table of printed shapes, shared by the page drawing and the legend.
//
// Codes 32 to 126 are plain text. Codes above 127 are the product's print
// codes: box lines of code page 437, astrological glyphs and page marks.
// A code that the table leaves out is drawn as its code page 437 character.
#pragma once

#include <span>
#include <string_view>

namespace planprint {

enum class Shape {
  text,       // `glyph` in the monospace text face
  symbol,     // `glyph` in the symbol face, fitted into its cell
  small,      // `glyph` (one or two letters) as small capitals in one cell
  box,        // lines from the cell centre to its edges (see BoxArms)
  tab_left,   // the page tab's edge: top right corner to bottom left corner
  tab_right,  // the page tab's edge: top left corner to bottom right corner
  sextile,    // drawn: a six-armed star
  quincunx,   // drawn: a bar over an inverted V
};

struct PrintCode {
  unsigned char code;
  Shape shape;
  std::string_view glyph;    // UTF-8 text for text, symbol and small shapes
  std::string_view meaning;  // for the legend
};

// Box line arms of a cell: 0 none, 1 single line, 2 double line.
struct BoxArms {
  unsigned char up = 0, down = 0, left = 0, right = 0;
  bool any() const { return up || down || left || right; }
};

// The shape of `code`, or nullptr for plain text and for codes drawn as
// their code page 437 character.
const PrintCode* print_code(unsigned char code);

// The box arms of a box code; all zero for every other code.
BoxArms box_arms(unsigned char code);

// Every row of the table in code order, for the legend.
std::span<const PrintCode> print_codes();

}  // namespace planprint
