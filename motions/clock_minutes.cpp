#include "motions/clock_minutes.h"

#include <algorithm>
#include <array>

namespace motions {
namespace {

constexpr int kHourMinutes = 60;
constexpr int kChangeMinute = 120;  // the clock changes at 2 AM

bool all_digits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

int ClockChanges::day_length(std::string_view date) const {
  // The flag at the next midnight is the date's own one.
  const int starts = shared::midnight_daylight_flag(date, records_);
  const int ends = shared::daylight_flag(date, records_);
  return kDayScaleMinutes + kHourMinutes * (ends - starts);
}

int clock_minute(int minute, int day_length) {
  if (day_length == kDayScaleMinutes || minute < 0 || minute > kDayScaleMinutes) return minute;
  const int elapsed = minute * day_length / kDayScaleMinutes;
  if (elapsed < kChangeMinute) return elapsed;
  return day_length < kDayScaleMinutes ? elapsed + kHourMinutes : elapsed - kHourMinutes;
}

std::string clock_time_field(std::string_view field, int day_length) {
  // "1441" is four digits too, and clock_minute keeps it.
  if (field.size() != 4 || !all_digits(field)) return std::string(field);
  const int minute =
      (field[0] - '0') * 1000 + (field[1] - '0') * 100 + (field[2] - '0') * 10 + (field[3] - '0');
  return time_text(clock_minute(minute, day_length));
}

void ClockMinuteSink::write_line(std::string_view line) {
  const int day_length = changes_.day_length(line.substr(0, line.find(',')));
  if (day_length == kDayScaleMinutes) {
    out_.write_line(line);
    return;
  }
  // date, start, exact, end, code: the three minutes between the first comma
  // and the fourth.
  std::array<std::size_t, 4> commas{};
  std::size_t from = 0;
  for (std::size_t& comma : commas) {
    comma = line.find(',', from);
    if (comma == std::string_view::npos) {
      out_.write_line(line);
      return;
    }
    from = comma + 1;
  }
  std::string converted(line.substr(0, commas[0] + 1));
  for (std::size_t k = 0; k + 1 < commas.size(); ++k) {
    converted +=
        clock_time_field(line.substr(commas[k] + 1, commas[k + 1] - commas[k] - 1), day_length);
    converted += ',';
  }
  converted += line.substr(commas[3] + 1);
  out_.write_line(converted);
}

}  // namespace motions
