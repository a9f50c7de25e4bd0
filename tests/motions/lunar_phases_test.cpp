// Accuracy of the Moon phases of the lunar event file against the true
// phases from an independent ephemeris (tests/data/moon_phases_1991.csv,
// made by tools/moon_phases). The events come from the engine's positions at
// each Greenwich midnight of 1991 (zone 0), timed by the lunar event step as
// the place ephemerides time them.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "astro/astronomy.h"
#include "motions/lunar_events.h"

namespace motions {
namespace {

// Tolerance of a phase time, minutes. The day's motions are taken as even
// between two midnights and the minute is cut to a whole one; the engine's
// Moon series adds its own error (a tenth of a degree is 12 minutes of the
// Moon's motion relative to the Sun). Measured in 1991: 5.1 minutes.
constexpr double kToleranceMinutes = 10;

using Minutes = std::chrono::minutes;

Minutes minutes_of(int year, int month, int day, int hour, int minute) {
  const std::chrono::sys_days days{std::chrono::year{year} / month / day};
  return std::chrono::duration_cast<Minutes>(days.time_since_epoch()) + Minutes(hour * 60 + minute);
}

struct Phase {
  char symbol;
  double minutes;  // since 1970, universal time
};

std::vector<Phase> reference_phases() {
  std::ifstream file(MORAVEL_SOURCE_DIR "/tests/data/moon_phases_1991.csv");
  std::vector<Phase> phases;
  std::string line;
  std::getline(file, line);  // header
  while (std::getline(file, line)) {
    int y, mo, d, h, mi, s;
    if (std::sscanf(line.c_str() + 2, "%d-%d-%dT%d:%d:%dZ", &y, &mo, &d, &h, &mi, &s) != 6) {
      continue;
    }
    phases.push_back({line[0], minutes_of(y, mo, d, h, mi).count() + s / 60.0});
  }
  return phases;
}

astro::Moment greenwich_midnight(const std::string& date) {
  return astro::compute_moment({.date = date,
                                .clock = "0000",
                                .zone = 0,
                                .daylight_flag = 0,
                                .longitude = 0,
                                .latitude = 51.29},
                               astro::Mode::motions);
}

// The day's first and last values, as the daily record holds them: the
// previous midnight's value, and today's carrying the previous sign.
DayRecord day_between(const astro::Moment& previous, const astro::Moment& today) {
  DayRecord day;
  day.moon.front() = previous.longitude[astro::body::moon];
  day.moon.back() = today.longitude[astro::body::moon];
  constexpr int kBodies[] = {astro::body::sun,    astro::body::mercury, astro::body::venus,
                             astro::body::mars,   astro::body::jupiter, astro::body::saturn,
                             astro::body::uranus, astro::body::neptune, astro::body::pluto};
  for (std::size_t i = 0; i < std::size(kBodies); ++i) {
    const float first = previous.longitude[kBodies[i]];
    const float last = std::copysign(std::fabs(today.longitude[kBodies[i]]), first);
    const auto fill = [&](auto& values) {
      values.fill(first);
      values.back() = last;
    };
    if (i < kFastPlanets) {
      fill(day.fast[i]);
    } else {
      fill(day.slow[i - kFastPlanets]);
    }
  }
  return day;
}

struct CapturedLines : LineSink {
  std::vector<std::string> lines;
  void write_line(std::string_view line) override { lines.emplace_back(line); }
};

TEST(LunarPhases, WithinToleranceOfTheTruePhasesOf1991) {
  CapturedLines sink;
  LunarEvents events;
  events.start_place("910101", sink);
  std::string date = "910101";
  astro::Moment previous = greenwich_midnight(date);
  while (date < "920101") {
    const std::string next = astro::next_date(date);
    const astro::Moment today = greenwich_midnight(next);
    events.add_day(date, day_between(previous, today));
    previous = today;
    date = next;
  }
  events.finish_place(date);

  const std::vector<Phase> truth = reference_phases();
  ASSERT_EQ(truth.size(), 49u);
  std::map<char, int> found;
  double largest = 0;
  for (const std::string& line : sink.lines) {
    // date,0,HHMM-minutes,0,L<symbol><sign>
    if (line.size() != kQueuedEventLength || line[16] != 'L' || line[17] == 'V') continue;
    const int year = 1900 + std::stoi(line.substr(0, 2));
    const double at = minutes_of(year, std::stoi(line.substr(2, 2)), std::stoi(line.substr(4, 2)),
                                 0, std::stoi(line.substr(9, 4)))
                          .count();
    double nearest = 1e9;
    for (const Phase& phase : truth) {
      if (phase.symbol == line[17]) nearest = std::min(nearest, std::fabs(phase.minutes - at));
    }
    EXPECT_LE(nearest, kToleranceMinutes) << line;
    largest = std::max(largest, nearest);
    ++found[line[17]];
  }
  for (char symbol : kPhaseSymbols) {
    int expected = 0;
    for (const Phase& phase : truth) expected += phase.symbol == symbol;
    EXPECT_EQ(found[symbol], expected) << "phases " << symbol;
  }
  std::printf("largest phase time error in 1991: %.1f minutes (tolerance %.0f)\n", largest,
              kToleranceMinutes);
}

}  // namespace
}  // namespace motions
