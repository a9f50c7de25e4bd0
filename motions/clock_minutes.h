// Minutes of the day as the clock shows them on the days the clock changes.
//
// Motions measures every day on one scale: 1440 minutes from the midnight
// that starts it to the next. The clock changes at 2 AM, so on the first
// day of daylight time only 23 hours (1380 minutes) pass between the two
// midnights, and on its end date 25 hours (1500). Everything is computed on
// the 1440 scale as on any other day; only the minutes written for such a
// day are turned into what the clock reads then, once, where they are
// written: the lunar event file through a ClockMinuteSink, the transit lines
// of the planner transit file at their write. The lunar lines copied from
// the lunar event file into the planner transit file already read clock
// minutes.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "motions/lunar_events.h"
#include "shared/holidays.h"

namespace motions {

// Minutes between the two midnights of an ordinary day.
inline constexpr int kDayScaleMinutes = 1440;

// The days of a place on which the clock changes, from the daylight records
// of its holidays file.
class ClockChanges {
 public:
  explicit ClockChanges(std::vector<shared::DaylightRecord> records)
      : records_(std::move(records)) {}
  // Minutes between the midnight that starts `date` and the next: 1380 on
  // the first day of daylight time, 1500 on its end date, else 1440.
  int day_length(std::string_view date) const;

 private:
  std::vector<shared::DaylightRecord> records_;
};

// A minute of the 1440 scale of a day `day_length` minutes long as the clock
// reads it, in whole minutes: e = floor(minute·day_length/1440); from 2:00
// on, the clock reads an hour more in the spring (from 2:00 standard time it
// shows daylight time) and an hour less in the autumn (from 2:00 daylight
// time it shows standard time again, so the hour from 1:00 comes twice).
// The marks -1 (in force from the start of the day) and 1441 (still in force
// at its end) stay, and so does 0; 1440 stays the end of the day.
int clock_minute(int minute, int day_length);

// A time field of a lunar event line as the clock reads it: a four-digit
// time text ("0437") gives four digits again; "0", "-1", "-001" and "1441"
// stay as they are.
std::string clock_time_field(std::string_view field, int day_length);

// Passes lunar event lines ("date,start,exact,end,code") on to another sink,
// with the three minutes of a line dated on a day the clock changes read as
// the clock reads them. Lines of other days pass unchanged.
class ClockMinuteSink : public LineSink {
 public:
  ClockMinuteSink(LineSink& out, const ClockChanges& changes) : out_(out), changes_(changes) {}
  void write_line(std::string_view line) override;

 private:
  LineSink& out_;
  const ClockChanges& changes_;
};

}  // namespace motions
