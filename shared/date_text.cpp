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
  n = ((n % 100) + 100) % 100;
  return {static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
}

}  // namespace

std::optional<DateText> DateText::parse(std::string_view text) {
  if (!all_digits(text)) return std::nullopt;
  DateText d;
  if (text.size() == 6) {
    d.year = 1900 + number(text.substr(0, 2));
    text.remove_prefix(2);
  } else if (text.size() == 8 && text.substr(0, 2) == "19") {
    d.year = number(text.substr(0, 4));
    text.remove_prefix(4);
  } else {
    return std::nullopt;
  }
  d.month = number(text.substr(0, 2));
  d.day = number(text.substr(2, 2));
  if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > days_in_month(d.year, d.month))
    return std::nullopt;
  return d;
}

std::string DateText::text() const {
  return yy() + mmdd();
}
std::string DateText::yy() const {
  return two_digits(year);
}
std::string DateText::mmdd() const {
  return two_digits(month) + two_digits(day);
}

long day_number(int year, int month, int day) {
  long m = month - 2, y = year;
  if (m < 1) {
    m += 12;
    y -= 1;
  }
  return y * 1461 / 4 + m * 367 / 12 + day - (3 * (y / 100) + 3) / 4 + 15;
}

int weekday(long n) {
  return static_cast<int>((n + 6) % 7) + 1;
}

int days_in_month(int year, int month) {
  return static_cast<int>(day_number(year, month + 1, 1) - day_number(year, month, 1));
}

int day_of_year(const DateText& d) {
  return static_cast<int>(day_number(d.year, d.month, d.day) - day_number(d.year, 1, 1)) + 1;
}

int days_in_year(int year) {
  return static_cast<int>(day_number(year + 1, 1, 1) - day_number(year, 1, 1));
}

}  // namespace shared
