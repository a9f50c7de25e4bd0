/*
 * Maps each 8-bit print code to its shape, glyph and meaning, and each box line code to the arms
 * that make it up. print_code searches the first table, which must stay in ascending code order.
 * box_arms asks print_code first, because a row there can give a box code another shape, and then
 * takes the arms from the second table by position. Both tables are constants, so the pointers and
 * spans handed out stay valid for the whole run.
 */
#include "planprint/print_codes.h"

#include <algorithm>
#include <array>

namespace planprint {

namespace {

using enum Shape;

// One row per code the planner files and natal chart pages use, in code
// order. Shapes of our own choice where no standard symbol exists.
constexpr PrintCode kCodes[] = {
    {160, symbol, "\u25CF", "new Moon"},
    {161, symbol, "\u25D0", "Moon at first quarter"},
    {162, symbol, "\u25CB", "full Moon"},
    {163, symbol, "\u25D1", "Moon at last quarter"},
    {166, small, "AC", "Ascendant"},
    {167, small, "MC", "Midheaven"},
    {168, symbol, "\u2609", "Sun"},
    {169, symbol, "\u263D", "Moon"},
    {170, symbol, "\u263F", "Mercury"},
    {171, symbol, "\u2640", "Venus"},
    {172, symbol, "\u2642", "Mars"},
    {173, symbol, "\u2643", "Jupiter"},
    {174, symbol, "\u2644", "Saturn"},
    {175, symbol, "\u2645", "Uranus"},
    {176, symbol, "\u2646", "Neptune"},
    {177, symbol, "\u2647", "Pluto"},
    {179, box, "", "box line: vertical"},
    {180, box, "", "box line: right tee"},
    {186, box, "", "double vertical line: the binding edge"},
    {188, symbol, "\u2192", "the Moon enters the sign that follows"},
    {191, box, "", "box line: top right corner"},
    {192, box, "", "box line: bottom left corner"},
    {193, box, "", "box line: bottom tee"},
    {194, box, "", "box line: top tee"},
    {195, box, "", "box line: left tee"},
    {196, box, "", "box line: horizontal"},
    {197, box, "", "box line: cross"},
    {200, symbol, "\u25B2", "intensity curve 1 (carnal)"},
    {201, symbol, "\u25BC", "intensity curve 2 (emotion)"},
    {202, symbol, "\u25A0", "intensity curve 3 (mental)"},
    {203, symbol, "\u211E", "retrograde (Mercury retrograde that day)"},
    {205, box, "", "double horizontal line: top of the notes box"},
    {206, small, "D", "Mercury turns direct that day"},
    {210, symbol, "\u00A9", "copyright mark of the page notice"},
    {211, text, "\u00B7", "separator: body and aspect"},
    {217, box, "", "box line: bottom right corner"},
    {218, box, "", "box line: top left corner"},
    {219, quincunx, "", "quincunx"},
    {222, text, "\u00B7", "separator: aspect and natal point"},
    {223, symbol, "\u2610", "tick box"},
    {224, symbol, "\u2648", "Aries"},
    {225, symbol, "\u2649", "Taurus"},
    {226, symbol, "\u264A", "Gemini"},
    {227, symbol, "\u264B", "Cancer"},
    {228, symbol, "\u264C", "Leo"},
    {229, symbol, "\u264D", "Virgo"},
    {230, symbol, "\u264E", "Libra"},
    {231, symbol, "\u264F", "Scorpio"},
    {232, symbol, "\u2650", "Sagittarius"},
    {233, symbol, "\u2651", "Capricorn"},
    {234, symbol, "\u2652", "Aquarius"},
    {235, symbol, "\u2653", "Pisces"},
    {236, symbol, "\u260C", "conjunction"},
    {237, sextile, "", "sextile"},
    {238, symbol, "\u25A1", "square"},
    {239, symbol, "\u25B3", "trine"},
    {240, symbol, "\u260D", "opposition"},
    {241, symbol, "\u25C6", "exact moment"},
    {242, symbol, "\u2191", "in force before the first row"},
    {243, symbol, "\u2193", "goes on after the last row"},
    {244, tab_left, "", "page tab edge (left-hand pages)"},
    {245, tab_right, "", "page tab edge (right-hand pages)"},
    {247, symbol, "\u2726", "product mark"},
    {248, text, "\u00B0", "degree"},
    {249, symbol, "\u2205", "Moon void of course"},
    {250, text, "\u00B7", "empty place of a field"},
    {251, symbol, "\u2122", "trademark"},
    {252, symbol, "\u2297", "Part of Fortune"},
    {253, symbol, "\u260A", "north node"},
    {254, symbol, "\u260B", "south node"},
};

// Arms of the code page 437 box codes 179 to 218, as up, down, left, right.
constexpr std::array<BoxArms, 40> kBoxArms = {{
    {1, 1, 0, 0}, {1, 1, 1, 0}, {1, 1, 2, 0}, {2, 2, 1, 0},  // 179-182
    {0, 2, 1, 0}, {0, 1, 2, 0}, {2, 2, 2, 0}, {2, 2, 0, 0},  // 183-186
    {0, 2, 2, 0}, {2, 0, 2, 0}, {2, 0, 1, 0}, {1, 0, 2, 0},  // 187-190
    {0, 1, 1, 0}, {1, 0, 0, 1}, {1, 0, 1, 1}, {0, 1, 1, 1},  // 191-194
    {1, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 1}, {1, 1, 0, 2},  // 195-198
    {2, 2, 0, 1}, {2, 0, 0, 2}, {0, 2, 0, 2}, {2, 0, 2, 2},  // 199-202
    {0, 2, 2, 2}, {2, 2, 0, 2}, {0, 0, 2, 2}, {2, 2, 2, 2},  // 203-206
    {1, 0, 2, 2}, {2, 0, 1, 1}, {0, 1, 2, 2}, {0, 2, 1, 1},  // 207-210
    {2, 0, 0, 1}, {1, 0, 0, 2}, {0, 1, 0, 2}, {0, 2, 0, 1},  // 211-214
    {2, 2, 1, 1}, {1, 1, 2, 2}, {1, 0, 1, 0}, {0, 1, 0, 1},  // 215-218
}};

}  // namespace

// A code without a row gives nullptr. For 164 the search stops at the row of 166, the first one
// not below it, and the codes differ; for 255 it runs off the end of the table.
const PrintCode* print_code(unsigned char code) {
  // A binary search: a row put in out of order could make its own code or others impossible to
  // find.
  auto it = std::lower_bound(std::begin(kCodes), std::end(kCodes), code,
                             [](const PrintCode& row, unsigned char c) { return row.code < c; });
  // The end test has to come first, since there is no row to read when the code is above the last
  // one.
  return it != std::end(kCodes) && it->code == code ? &*it : nullptr;
}

// Covers codes 179 to 218. For 191 the index is 12, whose arms {0, 1, 1, 0} go down and left: a
// top right corner.
BoxArms box_arms(unsigned char code) {
  // Must come before the subtraction below, which would otherwise index outside the 40 entries.
  if (code < 179 || code > 218) return {};
  const PrintCode* row = print_code(code);
  // Codes such as 188, 200 and 219's neighbour 211 lie in the box range but are drawn as something
  // else, so they get no arms. A code without any row, such as 181, passes this test and keeps its
  // code page 437 lines.
  if (row && row->shape != Shape::box) return {};
  // Code 179 takes entry 0 and code 218 takes entry 39, the last one.
  return kBoxArms[code - 179];
}

// A view of the table itself, not a copy, so the legend follows any row added or changed there.
std::span<const PrintCode> print_codes() {
  return kCodes;
}

}  // namespace planprint
