// Personal transits and the planner transit file `<name>.PLN` (part 2 of 2).
//
// For every day of a planner's period the file holds a day line ":YYMMDD",
// the place's lunar events of that day with their considerations texts, and
// the minutes at which the Moon, the Sun and the planets enter, perfect and
// leave their aspects to the subject's natal points:
//
//   :910301
//   0,0437,0,L0P<phase text>          lunar line, copied from <code>.VOC
//   -1, 0, 720,pcr                    start, exact, end, body aspect point
//
// Minutes run from local midnight as the clock reads them, also on the days
// the clock changes (the holidays file named in the daily place file tells
// which); start -1 means already in orb at the first midnight, end 1441
// still in orb at the next, 0 no crossing that day.
// No astronomy is computed here: the times come from the daily place file.
//
// Positions are whole thousandths of a degree (round(|degrees|·1000), halves
// to even; the retrograde sign is dropped), in 32-bit integers.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "motions/lunar_texts.h"

namespace motions {

using Thousandths = std::int32_t;
inline constexpr Thousandths kFullCircle = 360000;

// round(|degrees|·1000), halves to even.
Thousandths to_thousandths(double degrees);

// The five aspects, numbered 1 to 5 as in "cxsto".
enum class Aspect { conjunction = 1, sextile, square, trine, opposition };
inline constexpr std::string_view kAspectLetters = "cxsto";

// The levels at which a transit enters, perfects and leaves its orb, on the
// scale of normalise_wide and normalise_narrow (the conjunction at 360000).
struct AspectLevels {
  Thousandths entry;  // angle - 1000
  Thousandths exact;  // angle
  Thousandths exit;   // angle + 2000
};
AspectLevels aspect_levels(Aspect aspect);

// x = natal point - moving body, in thousandths (-360000 < x <= 360000).
// x is first brought into [0, 360000) and, for the conjunction, carried to
// [180000, 540000) so that its window runs on across 0 Aries. The result is
// x when it lies inside the aspect's window (wide: 10 degrees below to 9
// above the angle; narrow: 3 either side; ends excluded), x shifted onto
// that window when it lies in the window around 360 minus the angle, and 0
// otherwise.
Thousandths normalise_wide(Thousandths x, Aspect aspect);
Thousandths normalise_narrow(Thousandths x, Aspect aspect);

// The times of one transit during one day.
struct TransitTimes {
  int start = 0;  // -1, 0 or the minute of the crossing
  int exact = 0;
  int end = 0;  // 1441, 0 or the minute of the crossing
  bool written() const { return start + exact + end != 0; }
};

// One moving body over one day: its values at the day's sample times, the
// length of a step between them, and whether it moved forward (its first
// value of the day in the daily place file was not negative).
struct BodyDay {
  std::span<const Thousandths> values;  // n + 1 values for n steps
  int step_minutes;
  bool direct;
};

// Times the aspect of the body to the natal point during the day. A day
// where the body is not near the aspect at either midnight gives all zeros.
TransitTimes time_transit(Thousandths natal_point, const BodyDay& body, Aspect aspect);

// Natal points 1 to 12 ("rlmvwjsunpha"), thousandths in [0, 360000).
inline constexpr std::string_view kNatalPointLetters = "rlmvwjsunpha";
using NatalPoints = std::array<Thousandths, 12>;

// From the subject's chart: the cusps C(1) and C(4), the longitudes of the
// Sun to Pluto, and the precession since birth, round((usage year - birth
// year)·5000/360) thousandths. The Midheaven is C(4) + 180 degrees.
NatalPoints natal_points(double cusp1, double cusp4, const std::array<double, 10>& longitudes,
                         int usage_year, int birth_year);

// What part 2 shows on the screen while it writes a planner transit file.
// Every function has an empty default, so tests override only what they need.
class TransitProgress {
 public:
  virtual ~TransitProgress() = default;
  // An empty line and the line "Building: " + name.
  virtual void planner_started(std::string_view /*name*/) {}
  // The date of a processed day, without a line end.
  virtual void day_processed(std::string_view /*date*/) {}
  // A "." for every transit line written.
  virtual void transit_written() {}
  // Once for every day read from the daily place file: the time estimate
  // (and the moment to serve the cancel key).
  virtual void day_counted() {}
};

// Nothing when the file was written; otherwise the action text of the
// failure screen ("read file MARY.NAT,", "read file N40W75.LOC,", "read file
// N40W75.VOC,", "read holidays file HOLIDAYS.DAT," or "build file
// MARY.PLN,").
struct PlannerFileResult {
  std::string failed_action;
  bool ok() const { return failed_action.empty(); }
};

// Writes `<name>.PLN` in the current directory from `<name>.NAT` and the
// place files `<code>.LOC` and `<code>.VOC` of the subject's place code.
// A damaged subject record or place file (a missing or impossible field, a
// record cut short, a number that is not one) is a failure naming the file.
PlannerFileResult build_planner_file(const std::string& name, LunarTexts& texts,
                                     TransitProgress& progress);

}  // namespace motions
