// The calendar pages: the first calendar (one month large, with the months
// before and after it small) and the second calendar (two years of small
// month blocks).
#pragma once

#include <string>
#include <vector>

namespace builder {

// The 46 lines of the first calendar for month M of year Y.
std::vector<std::string> first_calendar(int year, int month);

// The second calendar for years Y and Y + 1: 67 lines, or 68 when either
// year needs 65 week lines (a leap year that begins on a Saturday).
std::vector<std::string> second_calendar(int year);

}  // namespace builder
