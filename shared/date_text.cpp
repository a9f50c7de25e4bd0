/*
 * Reads and writes dates and months stored as digit text, and does the calendar arithmetic behind
 * them. Parsing splits off a two- or four-digit year, checks it against the covered range, then
 * checks the month and day. Writing shortens nineteen-hundreds years, so a date read from eight
 * digits can come out in six. Month lengths, year lengths and weekdays all rest on the running day
 * count of day_number.
 */
#include "shared/date_text.h"

namespace shared {
namespace {

bool all_digits(std::string_view text) {
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return !text.empty();
}

int number(std::string_view digits) {
  int n = 0;
  for (char c : digits) n = n * 10 + (c - '0');
  return n;
}

std::string two_digits(int n) {
  // The second modulo brings a negative n into range, so both characters stay digits: 1987 gives
  // "87", -1 gives "99".
  n = ((n % 100) + 100) % 100;
  return {static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
}

// The year of a stored text: two digits are 19YY, four the year itself;
// empty for another length or a year the system does not cover.
std::optional<int> stored_year(std::string_view digits) {
  int year = 0;
  if (digits.size() == 2)
    year = 1900 + number(digits);
  else if (digits.size() == 4)
    year = number(digits);
  else
    return std::nullopt;
  if (year < kFirstYear || year > kLastYear) return std::nullopt;
  return year;
}

// The year as stored: two digits for the nineteen hundreds, else four.
std::string year_form(int year) {
  if (year >= 1900 && year <= 1999) return two_digits(year);
  return two_digits(year / 100) + two_digits(year);
}

}  // namespace

std::optional<DateText> DateText::parse(std::string_view text) {
  if (!all_digits(text) || (text.size() != 6 && text.size() != 8)) return std::nullopt;
  const std::optional<int> year = stored_year(text.substr(0, text.size() - 4));
  if (!year) return std::nullopt;
  text.remove_prefix(text.size() - 4);
  DateText d;
  d.year = *year;
  d.month = number(text.substr(0, 2));
  d.day = number(text.substr(2, 2));
  if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > days_in_month(d.year, d.month))
    return std::nullopt;
  return d;
}

std::string DateText::text() const {
  return year_form(year) + mmdd();
}
std::string DateText::mmdd() const {
  return two_digits(month) + two_digits(day);
}

DateText DateText::next() const {
  if (day < days_in_month(year, month)) return {year, month, day + 1};
  if (month < 12) return {year, month + 1, 1};
  return {year + 1, 1, 1};
}

long date_order(std::string_view text) {
  if (const auto d = DateText::parse(text)) return d->year * 10000L + d->month * 100 + d->day;
  if (text == kBeforeEveryDate) return 0;
  if (text == kAfterEveryDate || text == "991299") return 99999999;
  // Six digits that are no real date still get a place in the order: "870231" gives 19870231,
  // between 28 February and 1 March.
  if (text.size() == 6 && all_digits(text)) return 19000000L + number(text);
  return -1;
}

std::string next_date_text(std::string_view text) {
  const auto d = DateText::parse(text);
  // The last day is turned away here because next() has no upper limit of its own.
  if (!d || *d == DateText::last_day()) return {};
  return d->next().text();
}

std::optional<UseMonth> UseMonth::parse(std::string_view text) {
  if (!all_digits(text) || (text.size() != 4 && text.size() != 6)) return std::nullopt;
  const std::optional<int> year = stored_year(text.substr(0, text.size() - 2));
  const int month = number(text.substr(text.size() - 2));
  if (!year || month < 1 || month > 12) return std::nullopt;
  return UseMonth{*year, month};
}

std::optional<UseMonth> UseMonth::from_tag(std::string_view value) {
  // The whole value goes first, so that six digits can be read as a four-digit year and month
  // before being cut to four.
  if (auto whole = parse(value)) return whole;
  return parse(value.substr(0, 4));
}

std::string UseMonth::text() const {
  return year_form(year) + two_digits(month);
}

long day_number(int year, int month, int day) {
  // January and February count as months 11 and 12 of the year before, which puts the leap day at
  // the end of the counted year.
  long m = month - 2, y = year;
  if (m < 1) {
    m += 12;
    y -= 1;
  }
  return y * 1461 / 4 + m * 367 / 12 + day - (3 * (y / 100) + 3) / 4 + 15;
}

int weekday(long n) {
  // 1 January 2000, a Saturday, is day 730471 and gives 7; Sunday is 1.
  return static_cast<int>((n + 6) % 7) + 1;
}

int days_in_month(int year, int month) {
  // December asks for month 13, which day_number counts exactly as January of the next year.
  return static_cast<int>(day_number(year, month + 1, 1) - day_number(year, month, 1));
}

int day_of_year(const DateText& d) {
  return static_cast<int>(day_number(d.year, d.month, d.day) - day_number(d.year, 1, 1)) + 1;
}

int days_in_year(int year) {
  return static_cast<int>(day_number(year + 1, 1, 1) - day_number(year, 1, 1));
}

}  // namespace shared
