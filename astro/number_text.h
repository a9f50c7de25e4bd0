// The plain number format of every file the suite writes: the shortest decimal text
// that reads back to the same value, with a blank (or the minus sign) first and a
// blank last, as " 12.5 " or "-3.25 ".
#pragma once

#include <concepts>
#include <string>

namespace astro {

// Shortest text that reads back to the same float: " 0.1 " for 0.1f, not " 0.100000001 ".
std::string number_text(float value);
// Shortest text that reads back to the same double.
std::string number_text(double value);
// Whole numbers: " 93 ", "-1 ".
std::string number_text(long long value);
template <std::integral Integer>
std::string number_text(Integer value) {
  return number_text(static_cast<long long>(value));
}

}  // namespace astro
