#include "astro/number_text.h"

#include <array>
#include <charconv>

namespace astro {
namespace {

// The sign column holds a blank for positive numbers; a blank always ends the number.
template <typename Number>
std::string signed_with_blanks(Number value) {
  std::array<char, 64> digits{};
  const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value);
  std::string text(digits.data(), result.ptr);
  if (text.empty() || text.front() != '-') text.insert(text.begin(), ' ');
  text.push_back(' ');
  return text;
}

}  // namespace

std::string number_text(float value) {
  return signed_with_blanks(value);
}
std::string number_text(double value) {
  return signed_with_blanks(value);
}
std::string number_text(long long value) {
  return signed_with_blanks(value);
}

}  // namespace astro
