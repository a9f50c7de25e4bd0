// One date type for every stored YYMMDD text, so that the century of a
// two-digit year is decided in one place. A stored date is six digits
// YYMMDD of the years 1900 to 1999; an eight-digit 19YYMMDD text (as a
// birth date may be kept) reads as that year.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace shared {

struct DateText {
  int year = 1900;  // full year
  int month = 1;    // 1 to 12
  int day = 1;      // 1 to 31

  // A real Gregorian date from a YYMMDD or 19YYMMDD text; empty when the
  // text is not all digits of that length or names no real day.
  static std::optional<DateText> parse(std::string_view text);

  // The stored form: YYMMDD for 1900 to 1999.
  std::string text() const;
  // The two-digit year as stored ("91").
  std::string yy() const;
  // MMDD, which the birthday test compares.
  std::string mmdd() const;

  friend bool operator==(const DateText&, const DateText&) = default;
  friend auto operator<=>(const DateText&, const DateText&) = default;
};

// The day number of a Gregorian date, a long integer that counts days
// (1 January 1991 is 727184). Month 13 of year Y is January of Y + 1, so
// the first of the next month is always day_number(Y, M + 1, 1).
long day_number(int year, int month, int day);
inline long day_number(const DateText& d) {
  return day_number(d.year, d.month, d.day);
}

// The weekday of a day number, 1 = Sunday to 7 = Saturday.
int weekday(long day_number);
// Days in month M of year Y (28 to 31).
int days_in_month(int year, int month);
// Day of the year, 1 January = 1.
int day_of_year(const DateText& d);
int days_in_year(int year);

}  // namespace shared
