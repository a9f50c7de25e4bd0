#include "shared/holidays.h"

#include <algorithm>

#include "platform/files.h"
#include "shared/date_text.h"
#include "shared/text.h"

namespace shared {

static bool is_daylight_description(std::string_view text) {
  return upper_case(text).find("DAYLIGHT") != std::string::npos;
}

std::string holidays_file_name(std::string_view holidays_name) {
  std::string as_given = std::string(holidays_name) + ".DAT";
  if (platform::file_exists(as_given)) return as_given;
  return upper_case(holidays_name) + ".DAT";
}

std::optional<DaylightDates> read_daylight_dates(const std::string& holidays_name,
                                                 std::string_view period_start) {
  // The name comes from a subject record: only a base name in the current
  // directory is opened.
  platform::TextReader reader;
  if (!platform::is_dos_base_name(holidays_name) || !reader.open(holidays_file_name(holidays_name)))
    return std::nullopt;
  DaylightDates dates;
  bool start_after = false, end_after = false;
  while (!reader.eof()) {
    // A record is a date, a comma and its description. Each line is taken
    // on its own, so a damaged line (no comma, or empty) costs only itself.
    std::string line = reader.read_line();
    std::size_t comma = line.find(',');
    if (comma == std::string::npos) continue;
    std::string date(trim(std::string_view(line).substr(0, comma)));
    std::string description = line.substr(comma + 1);
    if (date.size() < 4 || !is_daylight_description(description)) continue;
    // The month follows the year: two digits of it, or four in an
    // eight-digit date.
    std::string month = date.substr(date.size() == 8 ? 4 : 2, 2);
    if (month == "07") continue;
    DaylightRecord record{date, month < "07", date_order(date)};
    bool after = record.order >= date_order(period_start);
    (record.starts ? start_after : end_after) |= after;
    dates.records.push_back(record);
  }
  dates.found = start_after && end_after ? -1 : 0;
  return dates;
}

// The latest daylight record dated before the date (or on it too, when
// `on_the_date_counts`) decides; before the first record, the first one
// after decides the opposite; without daylight records it is standard time.
static bool daylight_in_force(std::string_view date, const std::vector<DaylightRecord>& records,
                              bool on_the_date_counts) {
  const DaylightRecord* latest = nullptr;  // the latest that is in force
  const DaylightRecord* first_after = nullptr;
  const long day = date_order(date);
  long latest_day = 0, first_after_day = 0;
  for (const auto& r : records) {
    const long record_day = r.order >= 0 ? r.order : date_order(r.date);
    const bool in_force = on_the_date_counts ? record_day <= day : record_day < day;
    if (in_force) {
      if (!latest || record_day >= latest_day) {
        latest = &r;
        latest_day = record_day;
      }
    } else if (!first_after || record_day < first_after_day) {
      first_after = &r;
      first_after_day = record_day;
    }
  }
  if (latest) return latest->starts;
  if (first_after) return !first_after->starts;
  return false;
}

bool is_daylight(std::string_view date, const std::vector<DaylightRecord>& records) {
  return daylight_in_force(date, records, true);
}

// A record dated before the date is one dated on or before the day before:
// no date of the day before is needed, not even before 1 January 1900.
bool is_daylight_at_midnight(std::string_view date, const std::vector<DaylightRecord>& records) {
  return daylight_in_force(date, records, false);
}

}  // namespace shared
