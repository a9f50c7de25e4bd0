// The intensity graph: a nine-line chart of one month with the three
// curves of 23, 28 and 33 days counted from the birth date.
#pragma once

#include <array>
#include <string>

namespace builder {

// Lines 1 to 9 (index 0 to 8): the month part (one character a day), then
// code 179 and the row label.
std::array<std::string, 9> intensity_graph(long birth_day_number, int year, int month);

}  // namespace builder
