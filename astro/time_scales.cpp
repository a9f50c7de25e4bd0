// Dates, clock times, sexagesimal numbers, Julian day, T, obliquity, sidereal time.
#include <charconv>
#include <cmath>
#include <cstdio>

#include "astro/astronomy.h"
#include "shared/date_text.h"

namespace astro {
namespace {

// SGN: -1, 0 or +1.
double sign_of(double x) {
  return x > 0 ? 1.0 : (x < 0 ? -1.0 : 0.0);
}

// The whole number formed by the leading digits of text, 0 when it starts otherwise.
int leading_digits_value(std::string_view text) {
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    value = value * 10 + (c - '0');
  }
  return value;
}

// Characters [first, first + count) of text, shorter or empty where the text ends.
std::string_view characters(std::string_view text, std::size_t first, std::size_t count) {
  if (first >= text.size()) return {};
  return text.substr(first, count);
}

}  // namespace

Date parse_date(std::string_view text) {
  if (const auto date = shared::DateText::parse(text))
    return {.year = date->year, .month = date->month, .day = date->day};
  // A damaged text reads as BASIC's VAL reads it; eight characters carry a
  // four-digit year, any other text a two-digit one of the 1900s.
  const std::size_t year_digits = text.size() == 8 ? 4 : 2;
  const int year = leading_digits_value(characters(text, 0, year_digits));
  return {.year = year_digits == 4 ? year : 1900 + year,
          .month = leading_digits_value(characters(text, year_digits, 2)),
          .day = leading_digits_value(characters(text, year_digits + 2, 2))};
}

std::string next_date(std::string_view date) {
  return shared::next_date_text(date);
}

double dms_to_decimal(double dd_mm) {
  const double magnitude = std::fabs(dd_mm);
  const double whole = std::floor(magnitude);
  return sign_of(dd_mm) * (whole + (magnitude - whole) * 10 / 6);
}

double decimal_to_dms(double decimal) {
  constexpr double minutes_per_tenth = 0.6f;  // held in single precision
  const double magnitude = std::fabs(decimal);
  const double whole = std::floor(magnitude);
  const double dd_mm = sign_of(decimal) * ((magnitude - whole) * minutes_per_tenth + whole);
  double hundredths = std::floor(dd_mm * 100 + 0.5);
  // A fraction just below a whole degree rounds to 60 minutes: carry them.
  if (std::fmod(std::fabs(hundredths), 100) >= 60) hundredths += sign_of(hundredths) * 40;
  return hundredths / 100;
}

double clock_hours(std::string_view hhmm) {
  while (!hhmm.empty() && hhmm.front() == ' ') hhmm.remove_prefix(1);
  double value = 0;
  const auto result = std::from_chars(hhmm.data(), hhmm.data() + hhmm.size(), value);
  if (result.ec != std::errc{}) value = 0;
  return dms_to_decimal(value / 100);
}

double julian_day_0h(int year, int month, int day) {
  const double y = year;
  const double m = month;
  return 367 * y - std::floor((std::floor((m + 9) / 12) + y) * 7 / 4) + std::floor(275 * m / 9) +
         day + 1721013.5 - 0.5 * sign_of(100 * y + m - 190002.5) + 0.5;
}

double universal_hours(double local_hours, double zone, int daylight_flag) {
  return local_hours + zone + daylight_flag;
}

DayAndHours roll_day(double jd0, double ut_hours) {
  if (ut_hours > 24) return {.jd0 = jd0 + 1, .ut_hours = ut_hours - 24};
  return {.jd0 = jd0, .ut_hours = ut_hours};
}

double centuries_since_epoch(double jd0, double ut_hours) {
  return (jd0 - 2415020 + ut_hours / 24) / 36525;
}

double obliquity(double t, Mode mode) {
  // Degrees of obliquity lost per century; natal holds it in single precision.
  const double rate = mode == Mode::natal ? static_cast<double>(0.0130125f) : 0.0130125;
  return (23.452294 - rate * t) * DR;
}

double sidereal_hours(double t, double ut_hours) {
  // T already holds the fraction of the day, so adding UT once more makes the clock
  // run at the sidereal rate.
  return 2400.0513 * t + 6.6460656 + 0.0000254 * (t * t) + ut_hours;
}

double ramc(double t, double ut_hours, double longitude_degrees) {
  return reduce((sidereal_hours(t, ut_hours) * 15 - longitude_degrees) * DR, 2 * pi);
}

}  // namespace astro
