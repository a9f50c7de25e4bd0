// The intensity graph: a nine-line chart of one month with the three
// curves of 23, 28 and 33 days counted from the birth date.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace builder {

// Lines 1 to 9 (index 0 to 8): the month part (one character a day), then
// code 179 and the row label.
std::array<std::string, 9> intensity_graph(long birth_day_number, int year, int month);

// The row (2 to 8) of a curve value from -1 to 1: 5 - 2.5 (v + e) with
// e = 0.05 carrying the sign of v (0.05 for 0), to the nearest whole number
// with halves to even; v = 1 gives row 2, v = 0 row 5, v = -1 row 8.
int intensity_row(float value);

// Thins one curve's marks on one row, indexed by day 0 to D + 2, over days
// 1 to D in order, so that a flat stretch shows as a dotted line: of three
// marks in a row the middle one stays, of two the first.
void thin_marks(std::vector<bool>& marks);

}  // namespace builder
