// The holidays file (name + ".DAT"): dated records, some of which mark the
// start or the end of daylight saving time.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace shared {

// A record whose description holds "DAYLIGHT" in any case: dated in a month
// before July it starts daylight time, after July it ends it. July records
// are never daylight records.
struct DaylightRecord {
  std::string date;  // YYMMDD or YYYYMMDD
  bool starts = false;
  // The date's place in the order of dates, kept by the reader so that the
  // daylight test of every day need not read the dates again; -1 when not
  // kept (the test then reads the date).
  long order = -1;
};

struct DaylightDates {
  // -1 when the file holds at least one start and one end dated on or after
  // the period start, else 0 (the caller then warns once).
  int found = 0;
  std::vector<DaylightRecord> records;  // every daylight record, in file order
};

// Reads every record of `holidays_name` + ".DAT". Empty optional when the
// file cannot be opened or the name is no DOS base name.
std::optional<DaylightDates> read_daylight_dates(const std::string& holidays_name,
                                                 std::string_view period_start);

// Whether daylight time is in effect on `date` (either stored form; dates
// compare as values): the latest daylight
// record dated on or before the date decides (a start: daylight, an end:
// standard time); before the first record, the first one after the date
// decides the opposite; without daylight records every date is standard.
// The start date itself is daylight, the end date standard time.
bool is_daylight(std::string_view date, const std::vector<DaylightRecord>& records);

// Whether the clock reads daylight time at the midnight that starts `date`.
// The clock changes at 2 AM, so that midnight still keeps the time of the
// day before: on the first day of daylight time it is a standard midnight,
// on its end date a daylight one. This is is_daylight of the previous date.
bool is_daylight_at_midnight(std::string_view date, const std::vector<DaylightRecord>& records);

// The daylight flag of a day as the zone arithmetic adds it: -1 or 0.
inline int daylight_flag(std::string_view date, const std::vector<DaylightRecord>& records) {
  return is_daylight(date, records) ? -1 : 0;
}

// The daylight flag of the midnight that starts `date`: -1 or 0.
inline int midnight_daylight_flag(std::string_view date,
                                  const std::vector<DaylightRecord>& records) {
  return is_daylight_at_midnight(date, records) ? -1 : 0;
}

// The text of the failure when the holidays file cannot be opened.
inline std::string holidays_action(const std::string& holidays_name) {
  return "read holidays file " + holidays_name + ".DAT,";
}

}  // namespace shared
