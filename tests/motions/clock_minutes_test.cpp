#include "motions/clock_minutes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace motions {
namespace {

// Daylight time of 1992 in the United States: from 2 AM on 920405 to 2 AM
// on 921025.
const std::vector<shared::DaylightRecord> k1992 = {{"920405", true}, {"921025", false}};

TEST(ClockMinutes, DayLengths) {
  const ClockChanges changes(k1992);
  struct {
    const char* date;
    int minutes;
  } cases[] = {{"920404", 1440}, {"920405", 1380}, {"920406", 1440}, {"920701", 1440},
               {"921024", 1440}, {"921025", 1500}, {"921026", 1440}, {"991299", 1440}};
  for (const auto& c : cases) EXPECT_EQ(changes.day_length(c.date), c.minutes) << c.date;
}

TEST(ClockMinutes, MinutesOfTheDayScaleAsTheClockReadsThem) {
  struct {
    int minute, day_length, clock;
  } cases[] = {
      {437, 1440, 437},    // no change that day
      {-1, 1380, -1},      // in force from the day's start
      {1441, 1500, 1441},  // still in force at its end
      {0, 1380, 0},        // none
      {1440, 1380, 1440},  // the day's end is midnight either way
      {1440, 1500, 1440},
      // Spring: 23 hours; before 2:00 standard time, then daylight time.
      {125, 1380, 119},  // 1:59 standard time
      {126, 1380, 180},  // 2:00 standard time is 3:00 daylight time
      {135, 1380, 189},
      {437, 1380, 478},
      // Autumn: 25 hours; the hour from 1:00 comes twice.
      {115, 1500, 119},  // 1:59 daylight time
      {116, 1500, 60},   // 2:00 daylight time is 1:00 standard time
      {135, 1500, 80},
      {173, 1500, 120},  // 2:00 standard time
  };
  for (const auto& c : cases) {
    EXPECT_EQ(clock_minute(c.minute, c.day_length), c.clock)
        << c.minute << " of a day of " << c.day_length;
  }
}

struct Lines : LineSink {
  std::vector<std::string> lines;
  void write_line(std::string_view line) override { lines.emplace_back(line); }
};

TEST(ClockMinutes, LunarEventLinesOfTheChangeDaysInClockMinutes) {
  const ClockChanges changes(k1992);
  Lines file;
  ClockMinuteSink sink(file, changes);
  const std::vector<std::string> written = {
      "920404,0,0437,0,L0P", "920405,0,0437,0,L0P",    "920405,1300,0,1441,LVA",
      "920405,0,-001,0,MRS", "921025,-001,0,0100,LVA", "921025,0,0130,0,L@G",
      "921025,0,0000,0,L)G", "921026,-1,0,0200,LVA",   "991299,0,0,0,0",
  };
  for (const std::string& line : written) sink.write_line(line);
  const std::vector<std::string> expected = {
      "920404,0,0437,0,L0P",     // the day before: as computed
      "920405,0,0478,0,L0P",     // 7:58 daylight time
      "920405,1305,0,1441,LVA",  // 21:45 daylight time; 1441 stays
      "920405,0,-001,0,MRS",     // the marks stay
      "921025,-001,0,0104,LVA",  // 1:44 daylight time
      "921025,0,0075,0,L@G",     // 1:15 standard time: later, though the clock steps back
      "921025,0,0000,0,L)G",
      "921026,-1,0,0200,LVA",  // the day after: as computed
      "991299,0,0,0,0",
  };
  EXPECT_EQ(file.lines, expected);
}

}  // namespace
}  // namespace motions
