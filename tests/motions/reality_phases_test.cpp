// The new and full Moons that motions writes into a year of lunar event file
// against the true times from an independent ephemeris
// (tests/data/moon_phases_1991.csv, from astronomy-engine). The run is the
// real main flow: a planner at Philadelphia (N40W75, zone 5) for the twelve
// months of 1991, with the shipped holidays file deciding daylight time.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "motions/motions_program.h"
#include "motions_fixture.h"
#include "platform/headless.h"

namespace {

// Tolerance of a phase time, minutes. Each day's motion of the Moon and
// the Sun is taken as even between the two midnights and the minute is
// cut to a whole one; the engine's Moon series adds its own error. Measured
// over 1991: 3.4 minutes.
constexpr double kToleranceMinutes = 6;

constexpr int kZoneHours = 5;  // Philadelphia, hours added to local standard time
// Daylight time in the United States in 1991: from the first Sunday of
// April to the last Sunday of October.
constexpr const char* kDaylightStart = "910407";
constexpr const char* kDaylightEnd = "911027";

using Minutes = std::chrono::minutes;

// Minutes since 1970 of a universal date and time.
double minutes_of(int year, int month, int day, double minute_of_day) {
  const std::chrono::sys_days days{std::chrono::year{year} / month / day};
  return static_cast<double>(std::chrono::duration_cast<Minutes>(days.time_since_epoch()).count()) +
         minute_of_day;
}

// Universal time of local midnight at the start of a YYMMDD date: the zone,
// less an hour on a day of daylight time (its midnight is a daylight one).
double midnight_in_universal_time(const std::string& date) {
  const bool daylight = date >= kDaylightStart && date < kDaylightEnd;
  return minutes_of(1900 + std::stoi(date.substr(0, 2)), std::stoi(date.substr(2, 2)),
                    std::stoi(date.substr(4, 2)), 60.0 * (kZoneHours - (daylight ? 1 : 0)));
}

// The minute of a lunar event counts 1440 minutes from the day's first
// midnight to its next, so on the days before the clock changes (23 and 25
// hours long) it stands for a little less or more than a clock minute.
double universal_time_of(const std::string& date, int minute) {
  const double first = midnight_in_universal_time(date);
  const double next = first + 1440 + 60.0 * (date == "910406") - 60.0 * (date == "911026");
  return first + (next - first) * minute / 1440.0;
}

struct Phase {
  char symbol;
  double minutes;  // since 1970, universal time
};

// A line of the table, "0,1991-01-15T23:50:27Z": the phase symbol and
// the moment; nothing for the header line.
std::optional<Phase> phase_in(const std::string& line) {
  char symbol = 0;
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (std::sscanf(line.c_str(), "%c,%d-%d-%dT%d:%d:%dZ", &symbol, &year, &month, &day, &hour,
                  &minute, &second) != 7) {
    return std::nullopt;
  }
  return Phase{symbol, minutes_of(year, month, day, hour * 60 + minute + second / 60.0)};
}

std::vector<Phase> true_new_and_full_moons() {
  std::ifstream table(MORAVEL_SOURCE_DIR "/tests/data/moon_phases_1991.csv");
  std::vector<Phase> phases;
  for (std::string line; std::getline(table, line);) {
    const std::optional<Phase> phase = phase_in(line);
    if (phase && (phase->symbol == '0' || phase->symbol == '@')) phases.push_back(*phase);
  }
  return phases;
}

TEST(RealityOfPhases, NewAndFullMoonsOfAYearOfLunarEvents) {
  test_support::TempDir dir;
  motions_fixture::copy_holidays();
  motions_fixture::write_subject("MARY", motions_fixture::options("9101", "Y"), "N40W75");
  motions_fixture::write_planners("MARY\r\n");
  platform::HeadlessPlatform p;
  ASSERT_EQ(motions::run(p, std::string(1, '\xf7')), 0);

  const std::vector<Phase> truth = true_new_and_full_moons();
  ASSERT_EQ(truth.size(), 24u);
  std::vector<int> found(truth.size(), 0);
  double largest = 0;
  int compared = 0;
  for (const std::string& line : motions_fixture::file_lines("N40W75.VOC")) {
    // date,0,minute,0,L<symbol><sign>; the period runs on into January 1992,
    // past the table.
    if (line.size() != 19 || line[16] != 'L' || line < "91" || line >= "92") continue;
    const char symbol = line[17];
    if (symbol != '0' && symbol != '@') continue;
    const double at = universal_time_of(line.substr(0, 6), std::stoi(line.substr(9, 4)));
    std::size_t nearest = truth.size();
    double error = 1e9;
    for (std::size_t i = 0; i < truth.size(); ++i) {
      if (truth[i].symbol == symbol && std::fabs(truth[i].minutes - at) < error) {
        nearest = i;
        error = std::fabs(truth[i].minutes - at);
      }
    }
    ASSERT_LT(nearest, truth.size()) << line;
    EXPECT_LE(error, kToleranceMinutes) << line;
    largest = std::max(largest, error);
    ++found[nearest];
    ++compared;
  }
  // Every true new and full Moon of the year, once.
  for (std::size_t i = 0; i < truth.size(); ++i) EXPECT_EQ(found[i], 1) << "true phase " << i;
  std::printf(
      "new and full Moons of 1991 at N40W75: %d compared, largest error %.1f minutes "
      "(tolerance %.0f)\n",
      compared, largest, kToleranceMinutes);
}

}  // namespace
