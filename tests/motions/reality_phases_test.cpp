// The Moon's timing in a year of motions output against an independent
// ephemeris (astronomy-engine): the Moon phases of the lunar event file
// against their true times (tests/data/moon_phases_1991.csv, and for the
// Chebyshev series the new and full Moons of 2027), and the exact
// moments of the Moon's aspects to the natal points in the planner transit
// file against the true Moon (tests/data/moon_longitudes_1991.csv). The run
// is the real main flow: a planner at Philadelphia (N40W75, zone 5) for the
// twelve months of 1991, with the shipped holidays file deciding daylight
// time. Every minute is read as a user reads it, as local clock time, so the
// days around the two clock changes are checked like every other day.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "motions/motions_program.h"
#include "motions/transits.h"
#include "motions_fixture.h"
#include "platform/headless.h"

namespace {

// Tolerance of a phase time, minutes. Each day's motion of the Moon and
// the Sun is taken as even between the two midnights and the minute is
// cut to a whole one (on the days the clock changes, cut once more to a
// whole clock minute); the engine's Moon series adds its own error.
// Measured over 1991: 5.6 minutes (3.4 for the new and full Moons).
constexpr double kPhaseToleranceMinutes = 6;
// Tolerance of the exact moment of a Moon transit, minutes. The crossing is
// dated at the middle of its 30-minute step (up to 15 minutes off by
// itself), the Moon is taken as moving evenly between the two midnights and
// the engine's Moon series adds its own error. Measured over 1991: 22.5
// minutes.
constexpr double kTransitToleranceMinutes = 24;

constexpr int kZoneHours = 5;  // Philadelphia, hours added to local standard time
// Daylight time in the United States in 1991: from 2 AM on the first Sunday
// of April to 2 AM on the last Sunday of October.
constexpr const char* kDaylightStart = "910407";
constexpr const char* kDaylightEnd = "911027";
// The days whose timing the clock changes touch, each shown on its own.
constexpr std::array<const char*, 4> kChangeDays = {"910406", kDaylightStart, "911026",
                                                    kDaylightEnd};

using Minutes = std::chrono::minutes;

// Minutes since 1970 of a universal date and time.
double minutes_of(int year, int month, int day, double minute_of_day) {
  const std::chrono::sys_days days{std::chrono::year{year} / month / day};
  return static_cast<double>(std::chrono::duration_cast<Minutes>(days.time_since_epoch()).count()) +
         minute_of_day;
}

// The universal times a clock minute of a YYMMDD date can stand for: one,
// except in the hour the clock repeats. The clock jumps from 2:00 standard
// time to 3:00 daylight time on the spring day (a minute of the hour it
// skips is no clock time; it is read as standard time, as on a clock not
// yet moved on) and from 2:00 daylight time back to 1:00 on the autumn day
// (a minute of the hour it repeats is both).
std::vector<double> universal_times_of(const std::string& date, int clock_minute) {
  const double at_zero =
      minutes_of(1900 + std::stoi(date.substr(0, 2)), std::stoi(date.substr(2, 2)),
                 std::stoi(date.substr(4, 2)), clock_minute + 60.0 * kZoneHours);
  const double standard = at_zero;
  const double daylight = at_zero - 60;
  if (date == kDaylightStart) return {clock_minute < 180 ? standard : daylight};
  if (date == kDaylightEnd) {
    if (clock_minute < 60) return {daylight};
    if (clock_minute >= 120) return {standard};
    return {daylight, standard};
  }
  const bool in_daylight = date > kDaylightStart && date < kDaylightEnd;
  return {in_daylight ? daylight : standard};
}

// The largest error seen on ordinary days and on each day the clock
// changes touch.
class LargestErrors {
 public:
  void add(const std::string& date, double error) {
    const bool change_day =
        std::find(kChangeDays.begin(), kChangeDays.end(), date) != kChangeDays.end();
    double& largest = by_day_[change_day ? date : "other days"];
    largest = std::max(largest, error);
  }
  void print(const char* what, double tolerance) const {
    std::printf("%s, largest error (tolerance %.0f minutes):", what, tolerance);
    for (const auto& [day, error] : by_day_) std::printf(" %s %.1f", day.c_str(), error);
    std::printf("\n");
  }

 private:
  std::map<std::string, double> by_day_;
};

// A real run of the main flow in the current directory: one planner at
// N40W75 for the twelve months from the use date (YYMM or YYYYMM).
void run_a_year_of_motions(const std::string& use_date) {
  motions_fixture::copy_holidays();
  motions_fixture::write_subject("MARY", motions_fixture::options(use_date, "Y"), "N40W75");
  motions_fixture::write_planners("MARY\r\n");
  platform::HeadlessPlatform p;
  ASSERT_EQ(motions::run(p, std::string(1, '\xf7')), 0);
}

// One run of the main flow for the whole test: the lunar event file and the
// planner transit file of the year.
class RealityOfMoonTimes : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    test_support::TempDir dir;
    run_a_year_of_motions("9101");
    events_ = motions_fixture::file_lines("N40W75.VOC");
    transits_ = motions_fixture::file_lines("MARY.PLN");
  }
  static std::vector<std::string> events_;
  static std::vector<std::string> transits_;
};
std::vector<std::string> RealityOfMoonTimes::events_;
std::vector<std::string> RealityOfMoonTimes::transits_;

// ---------------------------------------------------------------------------
// The Moon phases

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

std::vector<Phase> true_phases(const char* table_name = "moon_phases_1991.csv") {
  std::ifstream table(std::string(MORAVEL_SOURCE_DIR "/tests/data/") + table_name);
  std::vector<Phase> phases;
  for (std::string line; std::getline(table, line);) {
    if (const std::optional<Phase> phase = phase_in(line)) phases.push_back(*phase);
  }
  return phases;
}

TEST_F(RealityOfMoonTimes, PhasesOfAYearOfLunarEvents) {
  const std::vector<Phase> truth = true_phases();
  ASSERT_EQ(truth.size(), 49u);
  std::vector<int> found(truth.size(), 0);
  LargestErrors largest;
  int compared = 0;
  for (const std::string& line : events_) {
    // date,0,minute,0,L<symbol><sign>; the period runs on into January 1992,
    // past the table.
    if (line.size() != 19 || line[16] != 'L' || line[17] == 'V' || line < "91" || line >= "92") {
      continue;
    }
    const std::string date = line.substr(0, 6);
    const std::vector<double> readings = universal_times_of(date, std::stoi(line.substr(9, 4)));
    std::size_t nearest = truth.size();
    double error = 1e9;
    for (std::size_t i = 0; i < truth.size(); ++i) {
      if (truth[i].symbol != line[17]) continue;
      for (double at : readings) {
        if (std::fabs(truth[i].minutes - at) < error) {
          nearest = i;
          error = std::fabs(truth[i].minutes - at);
        }
      }
    }
    ASSERT_LT(nearest, truth.size()) << line;
    EXPECT_LE(error, kPhaseToleranceMinutes) << line;
    largest.add(date, error);
    ++found[nearest];
    ++compared;
  }
  // Every true phase of the year, once.
  for (std::size_t i = 0; i < truth.size(); ++i) EXPECT_EQ(found[i], 1) << "true phase " << i;
  std::printf("Moon phases of 1991 at N40W75: %d compared\n", compared);
  largest.print("phases", kPhaseToleranceMinutes);
}

// ---------------------------------------------------------------------------
// The new and full Moons of 2027, from the Chebyshev series

// Tolerance of a new or full Moon time in 2027, minutes: as above, the Moon and
// the Sun taken as moving evenly between two midnights and the minute cut to a
// whole one, now with positions from the series. Measured: 4.6 minutes.
constexpr double k2027ToleranceMinutes = 6;
// Daylight time in the United States in 2027: from 2 AM on the second Sunday of
// March to 2 AM on the first Sunday of November. No new or full Moon of 2027
// falls on either day.
constexpr const char* kDaylightStart2027 = "20270314";
constexpr const char* kDaylightEnd2027 = "20271107";

TEST(RealityOfMoonTimes2027, NewAndFullMoonsOfAYearOfTheSeries) {
  test_support::TempDir dir;
  run_a_year_of_motions("202701");
  ASSERT_FALSE(HasFatalFailure());

  std::vector<Phase> truth;
  for (const Phase& phase : true_phases("moon_phases_2027.csv")) {
    if (phase.symbol == '0' || phase.symbol == '@') truth.push_back(phase);
  }
  ASSERT_EQ(truth.size(), 25u);  // 13 new Moons and 12 full Moons
  std::vector<int> found(truth.size(), 0);
  double largest = 0;
  for (const std::string& line : motions_fixture::file_lines("N40W75.VOC")) {
    // YYYYMMDD,0,minute,0,L<symbol><sign>; the period ends with 2027.
    const std::string date = line.substr(0, line.find(','));
    const std::string code = line.substr(line.rfind(',') + 1);
    if (date.size() != 8 || code.size() != 3 || code[0] != 'L' ||
        (code[1] != '0' && code[1] != '@'))
      continue;
    const int clock_minute = std::stoi(line.substr(date.size() + 3, 4));
    const bool in_daylight = date > kDaylightStart2027 && date < kDaylightEnd2027;
    const double at = minutes_of(std::stoi(date.substr(0, 4)), std::stoi(date.substr(4, 2)),
                                 std::stoi(date.substr(6, 2)),
                                 clock_minute + 60.0 * kZoneHours - (in_daylight ? 60 : 0));
    std::size_t nearest = truth.size();
    double error = 1e9;
    for (std::size_t i = 0; i < truth.size(); ++i) {
      if (truth[i].symbol == code[1] && std::fabs(truth[i].minutes - at) < error) {
        nearest = i;
        error = std::fabs(truth[i].minutes - at);
      }
    }
    ASSERT_LT(nearest, truth.size()) << line;
    EXPECT_LE(error, k2027ToleranceMinutes) << line;
    largest = std::max(largest, error);
    ++found[nearest];
  }
  for (std::size_t i = 0; i < truth.size(); ++i) EXPECT_EQ(found[i], 1) << "true phase " << i;
  std::printf("new and full Moons of 2027 at N40W75, largest error %.1f minutes (tolerance %.0f)\n",
              largest, k2027ToleranceMinutes);
}

// ---------------------------------------------------------------------------
// The Moon's aspects to the natal points

// The true Moon: its longitude every 6 hours of universal time.
class TrueMoon {
 public:
  TrueMoon() {
    std::ifstream table(MORAVEL_SOURCE_DIR "/tests/data/moon_longitudes_1991.csv");
    for (std::string line; std::getline(table, line);) {
      int year = 0, month = 0, day = 0, hour = 0, minute = 0;
      double longitude = 0;
      if (std::sscanf(line.c_str(), "%d-%d-%dT%d:%dZ,%lf", &year, &month, &day, &hour, &minute,
                      &longitude) != 6) {
        continue;
      }
      if (times_.empty()) first_ = minutes_of(year, month, day, hour * 60 + minute);
      times_.push_back(longitude);
    }
  }
  std::size_t size() const { return times_.size(); }

  // Longitude in degrees at a universal time (minutes since 1970), by
  // four-point interpolation between the table lines.
  double longitude(double minutes) const {
    const double position = (minutes - first_) / kStepMinutes;
    const auto i = static_cast<std::size_t>(
        std::clamp(std::floor(position) - 1, 0.0, static_cast<double>(times_.size() - 4)));
    std::array<double, 4> value{};
    for (std::size_t k = 0; k < 4; ++k) {
      value[k] = times_[i + k];
      while (k > 0 && value[k] < value[k - 1]) value[k] += 360;  // through 0 Aries
    }
    const double x = position - static_cast<double>(i);  // 0 to 3 between the four
    double sum = 0;
    for (std::size_t k = 0; k < 4; ++k) {
      double weight = 1;
      for (std::size_t j = 0; j < 4; ++j) {
        if (j != k) {
          weight *=
              (x - static_cast<double>(j)) / (static_cast<double>(k) - static_cast<double>(j));
        }
      }
      sum += weight * value[k];
    }
    return std::fmod(sum, 360.0);
  }

  // The universal time nearest to `guess` at which the Moon stands at
  // `target` degrees.
  double time_at(double target, double guess) const {
    double t = guess;
    for (int i = 0; i < 4; ++i) {
      const double per_minute = (unwrap(longitude(t + 30) - longitude(t - 30))) / 60;
      t -= unwrap(longitude(t) - target) / per_minute;
    }
    return t;
  }

  // An angle difference brought to -180 to 180 degrees.
  static double unwrap(double degrees) {
    degrees = std::fmod(degrees, 360.0);
    if (degrees > 180) degrees -= 360;
    if (degrees < -180) degrees += 360;
    return degrees;
  }

 private:
  static constexpr double kStepMinutes = 360;
  double first_ = 0;
  std::vector<double> times_;
};

constexpr std::array<double, 5> kAspectDegrees = {0, 60, 90, 120, 180};

// A Moon transit line " 405, 645, 765,lcr" with an exact moment: the
// minute, the aspect (from 0) and the natal point (from 0).
struct MoonTransit {
  int exact;
  std::size_t aspect;
  std::size_t point;
};

std::optional<MoonTransit> moon_transit_in(const std::string& line) {
  int start = 0, exact = 0, end = 0;
  char code[4] = {};
  if (std::sscanf(line.c_str(), "%d,%d,%d,%3c", &start, &exact, &end, code) != 4) {
    return std::nullopt;
  }
  const std::size_t aspect = motions::kAspectLetters.find(code[1]);
  const std::size_t point = motions::kNatalPointLetters.find(code[2]);
  if (code[0] != 'l' || exact == 0 || aspect == std::string::npos || point == std::string::npos) {
    return std::nullopt;
  }
  return MoonTransit{exact, aspect, point};
}

TEST_F(RealityOfMoonTimes, MoonTransitsOfAYearOfPlannerTransits) {
  const TrueMoon moon;
  ASSERT_EQ(moon.size(), 1469u);
  // The natal points of the sample subject (born 1955, cusps 15.5 to 165.5,
  // Sun to Pluto at 25.25, 50.25 ... 250.25) in the 1991 planner, in degrees.
  std::array<double, 10> longitudes{};
  for (std::size_t b = 0; b < longitudes.size(); ++b) longitudes[b] = 25.0 * (b + 1.0) + 0.25;
  const motions::NatalPoints points = motions::natal_points(15.5, 105.5, longitudes, 91, 55);

  LargestErrors largest;
  int compared = 0;
  std::string date;
  for (const std::string& line : transits_) {
    if (line.starts_with(':')) {
      date = line.substr(1);
      continue;
    }
    const std::optional<MoonTransit> transit = moon_transit_in(line);
    if (!transit || date < "91" || date >= "92") continue;
    const double point = points[transit->point] / 1000.0;
    const double angle = kAspectDegrees[transit->aspect];
    double error = 1e9;
    for (double at : universal_times_of(date, transit->exact)) {
      // The Moon perfects the aspect at the natal point minus the angle or,
      // the other way round the circle, plus it: the nearer of the two.
      for (double target : {point - angle, point + angle}) {
        if (std::fabs(TrueMoon::unwrap(moon.longitude(at) - target)) > 10) continue;
        error = std::min(error, std::fabs(moon.time_at(target, at) - at));
      }
    }
    EXPECT_LE(error, kTransitToleranceMinutes) << date << " " << line;
    largest.add(date, error);
    ++compared;
  }
  EXPECT_GT(compared, 1000);
  std::printf("Moon transits of 1991 at N40W75: %d compared\n", compared);
  largest.print("Moon transits", kTransitToleranceMinutes);
}

}  // namespace
