// One date type for every stored date, so that the century of a year is
// decided in one place. A stored date is six digits YYMMDD for the years
// 1900 to 1999 (the year is 19YY) or eight digits YYYYMMDD for any year
// 1900 to 2099. Readers take both forms; a writer always uses text(), which
// keeps six digits for the nineteen hundreds, so that every file of those
// years stays as it always was. Dates are compared as values, never as
// texts: "991231" is before "20000101".
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace shared {

// The years the system covers.
inline constexpr int kFirstYear = 1900;
inline constexpr int kLastYear = 2099;

// The sentinels of the date lists: before and after every date.
inline constexpr std::string_view kBeforeEveryDate = "000000";
inline constexpr std::string_view kAfterEveryDate = "999999";

struct DateText {
  int year = 1900;  // full year
  int month = 1;    // 1 to 12
  int day = 1;      // 1 to 31

  // A real Gregorian date from a YYMMDD or YYYYMMDD text of the years 1900
  // to 2099; empty when the text is not all digits of one of these lengths,
  // lies outside those years or names no real day.
  static std::optional<DateText> parse(std::string_view text);
  // The last day the system covers, 31 December 2099.
  static constexpr DateText last_day() { return {kLastYear, 12, 31}; }

  // The stored form: YYMMDD for 1900 to 1999, YYYYMMDD otherwise.
  std::string text() const;
  // MMDD, which the birthday test compares.
  std::string mmdd() const;
  // The following day (Gregorian calendar: 1900 is no leap year, 2000 is).
  DateText next() const;

  friend bool operator==(const DateText&, const DateText&) = default;
  friend auto operator<=>(const DateText&, const DateText&) = default;
};

// The order of a stored date text of either form as the number YYYYMMDD,
// for lists whose texts need not all be real days: a real date gives its
// value (910312 and 19910312 give 19910312), "000000" gives 0 and sorts
// before every date, "999999" and the lunar event file's end date "991299"
// give 99999999 and sort after every date. Any other text of six digits
// reads as 19 + its digits, as it always did; anything else gives -1.
long date_order(std::string_view text);

// The file form of the day after a stored date text; empty when the text
// is no real date or the last day the system covers.
std::string next_date_text(std::string_view text);

// A month of use as the planner options hold it: YYMM (19YY) or YYYYMM, a
// year 1900 to 2099 and a month 1 to 12.
struct UseMonth {
  int year = 1900;
  int month = 1;

  static std::optional<UseMonth> parse(std::string_view text);
  // The month of an "I(" tag's value (up to its ")"): the whole value, or,
  // as records have always been read, its first four characters.
  static std::optional<UseMonth> from_tag(std::string_view value);
  // YYMM for 1900 to 1999, YYYYMM otherwise.
  std::string text() const;

  friend bool operator==(const UseMonth&, const UseMonth&) = default;
  friend auto operator<=>(const UseMonth&, const UseMonth&) = default;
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
