#include "motions/transits.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "astro/astronomy.h"
#include "motions/clock_minutes.h"
#include "motions/daily_place_file.h"
#include "motions/lunar_events.h"
#include "motions/place_list.h"
#include "platform/files.h"
#include "shared/date_text.h"
#include "shared/holidays.h"
#include "shared/text.h"

namespace motions {
namespace {

// ---------------------------------------------------------------------------
// Aspects

// One row per aspect, in the order of "cxsto": its angle on the scale of the
// windows (the conjunction sits at 360000 so that its window runs across 0
// Aries) and how far the window around 360 minus the angle lies above it.
struct AspectRow {
  Thousandths angle;
  Thousandths mirror_offset;  // 0: no second window
};
constexpr std::array<AspectRow, 5> kAspectRows = {{
    {.angle = 360000, .mirror_offset = 0},       // conjunction
    {.angle = 60000, .mirror_offset = 240000},   // sextile, also near 300
    {.angle = 90000, .mirror_offset = 180000},   // square, also near 270
    {.angle = 120000, .mirror_offset = 120000},  // trine, also near 240
    {.angle = 180000, .mirror_offset = 0},       // opposition
}};

// Windows around the angle, ends excluded.
struct Window {
  Thousandths below;
  Thousandths above;
};
constexpr Window kWideWindow = {.below = 10000, .above = 9000};
constexpr Window kNarrowWindow = {.below = 3000, .above = 3000};

constexpr Thousandths kEntryBelow = 1000;  // the orb opens 1 degree below the angle
constexpr Thousandths kExitAbove = 2000;   // and closes 2 degrees above it
constexpr Thousandths kHalfCircle = 180000;

const AspectRow& row_of(Aspect aspect) {
  return kAspectRows[static_cast<std::size_t>(aspect) - 1];
}

bool inside(Thousandths x, Thousandths centre, Window window) {
  return centre - window.below < x && x < centre + window.above;
}

Thousandths normalise(Thousandths x, Aspect aspect, Window window) {
  if (x < 0) x += kFullCircle;
  if (aspect == Aspect::conjunction && x < kHalfCircle) x += kFullCircle;
  const AspectRow& row = row_of(aspect);
  if (inside(x, row.angle, window)) return x;
  if (row.mirror_offset != 0 && inside(x, row.angle + row.mirror_offset, window)) {
    return x - row.mirror_offset;
  }
  return 0;
}

// ---------------------------------------------------------------------------
// Text helpers

constexpr int kFirstMinute = -1;        // already in orb when the day began
constexpr int kAfterLastMinute = 1441;  // still in orb when the day ended

bool all_digits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool is_date(std::string_view text) {
  return shared::DateText::parse(text).has_value();
}

// Year and month of a real stored date as a YYYYMM number.
int month_of(const shared::DateText& date) {
  return date.year * 100 + date.month;
}

// A minute as the transit lines print it: " 435", " 0", "-1".
std::string minute_text(int minute) {
  return (minute < 0 ? "" : " ") + std::to_string(minute);
}

std::optional<double> longitude_in(std::string_view line) {
  line = shared::trim(line);
  float value = 0;  // the subject record holds its chart in single precision
  const auto result = std::from_chars(line.data(), line.data() + line.size(), value);
  if (line.empty() || result.ec != std::errc() || result.ptr != line.data() + line.size() ||
      !std::isfinite(value) || std::fabs(value) > 360) {
    return std::nullopt;
  }
  return value;
}

// ---------------------------------------------------------------------------
// The subject record: what the transits need of it

struct TransitSubject {
  std::string place_code;
  int months = 1;
  int first_month = 0;  // YYYYMM
  int birth_year = 0;   // full year
  double cusp1 = 0;
  double cusp4 = 0;
  std::array<double, 10> longitudes{};  // Sun to Pluto
};

// Record lines (from 1) of the chart block that the transits use.
constexpr std::size_t kOptionsLine = 2;
constexpr std::size_t kBirthLine = 3;
constexpr std::size_t kPlaceCodeLine = 5;
constexpr std::size_t kFirstCuspLine = 19;
constexpr std::size_t kFourthCuspLine = 22;
constexpr std::size_t kFirstLongitudeLine = 25;  // then every second line, Sun to Pluto
constexpr std::size_t kLastChartLine = 44;

std::optional<TransitSubject> read_transit_subject(const std::string& file_name) {
  const auto lines = platform::read_lines(file_name);
  if (!lines || lines->size() < kLastChartLine) return std::nullopt;
  const auto line = [&](std::size_t number) -> const std::string& { return (*lines)[number - 1]; };

  TransitSubject subject;
  const std::string options = "," + line(kOptionsLine);
  subject.months = planner_months(options, 1);
  const std::size_t use = options.find(",I(");
  if (use == std::string::npos) return std::nullopt;
  std::string_view tag = std::string_view(options).substr(use + 3);
  const auto first_month = shared::UseMonth::from_tag(tag.substr(0, tag.find(')')));
  if (!first_month) return std::nullopt;
  subject.first_month = first_month->year * 100 + first_month->month;

  // YYMMDD or YYYYMMDD.
  std::string_view birth_date = std::string_view(line(kBirthLine));
  const auto birth = shared::DateText::parse(birth_date.substr(0, birth_date.find(',')));
  if (!birth) return std::nullopt;
  subject.birth_year = birth->year;

  subject.place_code = line(kPlaceCodeLine);
  if (!platform::is_dos_base_name(subject.place_code)) return std::nullopt;

  const auto cusp1 = longitude_in(line(kFirstCuspLine));
  const auto cusp4 = longitude_in(line(kFourthCuspLine));
  if (!cusp1 || !cusp4) return std::nullopt;
  subject.cusp1 = *cusp1;
  subject.cusp4 = *cusp4;
  for (std::size_t i = 0; i < subject.longitudes.size(); ++i) {
    const auto longitude = longitude_in(line(kFirstLongitudeLine + 2 * i));
    if (!longitude) return std::nullopt;
    subject.longitudes[i] = *longitude;
  }
  return subject;
}

// Last month of use: first month + length - 1, carried into the next year
// when the month number passes 12 (199117 becomes 199205).
int last_month_of_use(int first_month, int months) {
  int last = first_month + months - 1;
  if (last % 100 > 12) last += 88;
  return last;
}

// ---------------------------------------------------------------------------
// One day of the daily place file in thousandths

// Moving bodies in the order they are examined, with their letters.
inline constexpr std::string_view kMovingLetters = "lrmvwjsunp";
constexpr int kMoonStepMinutes = 30;
constexpr int kFastStepMinutes = 180;
constexpr int kSlowStepMinutes = 480;

struct DayInThousandths {
  std::array<Thousandths, kMoonValues> moon{};
  std::array<std::array<Thousandths, kFastValues>, kFastPlanets> fast{};
  std::array<std::array<Thousandths, kSlowValues>, kSlowPlanets> slow{};
  std::array<bool, kPlanetCount> direct{};

  // Moon, Sun, Mercury ... Pluto, in the order of kMovingLetters.
  std::array<BodyDay, kPlanetCount + 1> bodies() const {
    std::array<BodyDay, kPlanetCount + 1> all{};
    all[0] = {moon, kMoonStepMinutes, true};
    for (std::size_t i = 0; i < fast.size(); ++i) {
      all[1 + i] = {fast[i], kFastStepMinutes, direct[i]};
    }
    for (std::size_t i = 0; i < slow.size(); ++i) {
      all[1 + kFastPlanets + i] = {slow[i], kSlowStepMinutes, direct[kFastPlanets + i]};
    }
    return all;
  }
};

template <std::size_t N>
void convert(const std::array<float, N>& degrees, std::array<Thousandths, N>& out) {
  for (std::size_t i = 0; i < N; ++i) out[i] = to_thousandths(degrees[i]);
}

DayInThousandths in_thousandths(const DayRecord& record) {
  DayInThousandths day;
  convert(record.moon, day.moon);
  for (std::size_t i = 0; i < record.fast.size(); ++i) {
    convert(record.fast[i], day.fast[i]);
    day.direct[i] = record.fast[i].front() >= 0;
  }
  for (std::size_t i = 0; i < record.slow.size(); ++i) {
    convert(record.slow[i], day.slow[i]);
    day.direct[kFastPlanets + i] = record.slow[i].front() >= 0;
  }
  return day;
}

// ---------------------------------------------------------------------------
// The planner transit file, written in blocks of about 8192 characters

class BufferedFile {
 public:
  static constexpr std::size_t kBlockSize = 8192;

  bool create(const std::string& name) { return file_.create(name); }
  void write_line(std::string_view line) {
    buffer_ += line;
    buffer_ += "\r\n";
    if (buffer_.size() > kBlockSize) flush();
  }
  bool close() {
    flush();
    return file_.close();
  }

 private:
  void flush() {
    file_.write(buffer_);
    buffer_.clear();
  }

  platform::TextWriter file_;
  std::string buffer_;
};

// Deletes the planner transit file unless it was written whole: a file cut
// short by a damaged place file, a failed write or a cancelled run must not
// be taken for a whole one by the builder.
class UnfinishedFile {
 public:
  UnfinishedFile(BufferedFile& file, std::string name) : file_(file), name_(std::move(name)) {}
  ~UnfinishedFile() {
    if (finished_) return;
    file_.close();
    platform::delete_file(name_);
  }
  UnfinishedFile(const UnfinishedFile&) = delete;
  UnfinishedFile& operator=(const UnfinishedFile&) = delete;
  void finished() { finished_ = true; }

 private:
  BufferedFile& file_;
  std::string name_;
  bool finished_ = false;
};

// ---------------------------------------------------------------------------
// The lunar event file, merged day by day

class LunarLines {
 public:
  // Reads the whole file; false when it cannot be read, when it does not end
  // with its end record, or when another line is not
  // "date,start,exact,end,code" with minutes and an event code.
  bool load(const std::string& file_name) {
    auto lines = platform::read_lines(file_name);
    if (!lines || lines->empty() || lines->back() != kLunarEndRecord) return false;
    for (std::size_t i = 0; i + 1 < lines->size(); ++i) {
      if (!is_event_line((*lines)[i])) return false;
    }
    lines_ = std::move(*lines);
    return true;
  }

  // Skips the events dated before `date` and writes those dated `date`.
  void write_day(std::string_view date, BufferedFile& out, LunarTexts& texts) {
    const long day = shared::date_order(date);
    for (; next_ < lines_.size(); ++next_) {
      const std::string_view line = lines_[next_];
      const std::size_t comma = line.find(',');
      const long line_day = shared::date_order(line.substr(0, comma));
      if (line_day > day) break;
      if (line_day < day) continue;
      out.write_line(std::string(line.substr(comma + 1)) + text_for(line, texts));
    }
  }

 private:
  // "0", "-1", "-001", "1441", "0437": minutes as the event file holds them.
  static bool is_minutes(std::string_view text) {
    if (text.starts_with('-')) text.remove_prefix(1);
    return text.size() <= 4 && all_digits(text);
  }

  // A phase ("L" + phase symbol), void of course ("LV"), Mercury retrograde
  // ("MR") or turning direct ("MD"), each followed by a sign letter.
  static bool is_event_code(std::string_view code) {
    if (code.size() != 3 || kSignLetters.find(code[2]) == std::string_view::npos) return false;
    if (code[0] == 'L')
      return code[1] == 'V' || kPhaseSymbols.find(code[1]) != std::string_view::npos;
    return code[0] == 'M' && (code[1] == 'R' || code[1] == 'D');
  }

  static bool is_event_line(std::string_view line) {
    std::array<std::string_view, 5> fields;
    for (std::size_t k = 0; k < fields.size(); ++k) {
      const std::size_t comma = line.find(',');
      if ((comma == std::string_view::npos) != (k + 1 == fields.size())) return false;
      fields[k] = line.substr(0, comma);
      line.remove_prefix(comma == std::string_view::npos ? line.size() : comma + 1);
    }
    return is_date(fields[0]) && is_minutes(fields[1]) && is_minutes(fields[2]) &&
           is_minutes(fields[3]) && is_event_code(fields[4]);
  }

  // The considerations text of a phase or a void-of-course line; Mercury
  // lines carry none.
  static std::string text_for(std::string_view line, LunarTexts& texts) {
    const std::string_view code = line.substr(line.rfind(',') + 1);
    if (code.size() < 3 || code[0] != 'L') return {};
    if (code[1] == 'V') return texts.void_text(code[2]);
    const std::size_t phase = kPhaseSymbols.find(code[1]);
    if (phase == std::string_view::npos) return {};
    return texts.phase_text(static_cast<int>(phase) + 1);
  }

  std::vector<std::string> lines_;
  std::size_t next_ = 0;
};

// The transit lines of one day of `day_length` minutes between its
// midnights, in clock minutes.
void write_transits(const NatalPoints& points, const DayInThousandths& day, int day_length,
                    BufferedFile& out, TransitProgress& progress) {
  const auto clock = [day_length](int minute) {
    return minute_text(clock_minute(minute, day_length));
  };
  const auto bodies = day.bodies();
  for (std::size_t p = 0; p < points.size(); ++p) {
    for (std::size_t b = 0; b < bodies.size(); ++b) {
      for (int a = 1; a <= static_cast<int>(kAspectLetters.size()); ++a) {
        const auto aspect = static_cast<Aspect>(a);
        const TransitTimes times = time_transit(points[p], bodies[b], aspect);
        if (!times.written()) continue;
        std::string line =
            clock(times.start) + "," + clock(times.exact) + "," + clock(times.end) + ",";
        line += kMovingLetters[b];
        line += kAspectLetters[static_cast<std::size_t>(a - 1)];
        line += kNatalPointLetters[p];
        out.write_line(line);
        progress.transit_written();
      }
    }
  }
}

}  // namespace

Thousandths to_thousandths(double degrees) {
  return static_cast<Thousandths>(std::nearbyint(std::fabs(degrees) * 1000));
}

AspectLevels aspect_levels(Aspect aspect) {
  const Thousandths angle = row_of(aspect).angle;
  return {.entry = angle - kEntryBelow, .exact = angle, .exit = angle + kExitAbove};
}

Thousandths normalise_wide(Thousandths x, Aspect aspect) {
  return normalise(x, aspect, kWideWindow);
}

Thousandths normalise_narrow(Thousandths x, Aspect aspect) {
  return normalise(x, aspect, kNarrowWindow);
}

TransitTimes time_transit(Thousandths natal_point, const BodyDay& body, Aspect aspect) {
  TransitTimes times;
  if (body.values.size() < 2) return times;
  const Thousandths at_start = normalise(natal_point - body.values.front(), aspect, kWideWindow);
  const Thousandths at_end = normalise(natal_point - body.values.back(), aspect, kWideWindow);
  if (at_start + at_end == 0) return times;

  const AspectLevels levels = aspect_levels(aspect);
  const auto crosses = [](Thousandths lo, Thousandths level, Thousandths hi) {
    return lo < level && level <= hi;
  };
  Thousandths step_start = normalise(natal_point - body.values.front(), aspect, kNarrowWindow);
  for (std::size_t k = 1; k < body.values.size(); ++k) {
    const Thousandths step_end = normalise(natal_point - body.values[k], aspect, kNarrowWindow);
    Thousandths lo = step_start;
    Thousandths hi = step_end;
    step_start = step_end;
    if (lo == 0 || hi == 0) continue;
    if (lo > hi) std::swap(lo, hi);
    // A crossing is dated at the middle of its step.
    const int minute = static_cast<int>(k) * body.step_minutes - body.step_minutes / 2;
    if (crosses(lo, levels.entry, hi)) times.start = minute;
    if (crosses(lo, levels.exact, hi)) times.exact = minute;
    if (crosses(lo, levels.exit, hi)) times.end = minute;
  }
  // Moving forward, a body reaches the exit level before the entry level;
  // put the crossings in time order. A retrograde body meets them in order.
  if (body.direct && (((times.end < times.exact || times.exact == 0) && times.start < times.end) ||
                      (times.end < times.start && times.exact < times.start))) {
    std::swap(times.start, times.end);
  }
  if (levels.entry <= at_start && at_start < levels.exit) times.start = kFirstMinute;
  if (levels.entry <= at_end && at_end < levels.exit) times.end = kAfterLastMinute;
  return times;
}

NatalPoints natal_points(double cusp1, double cusp4, const std::array<double, 10>& longitudes,
                         int usage_year, int birth_year) {
  NatalPoints points{};
  for (std::size_t i = 0; i < longitudes.size(); ++i) points[i] = to_thousandths(longitudes[i]);
  Thousandths midheaven = to_thousandths(cusp4) + 180000;
  if (midheaven > kFullCircle) midheaven -= kFullCircle;
  points[10] = midheaven;
  points[11] = to_thousandths(cusp1);
  const auto precession =
      static_cast<Thousandths>(std::nearbyint((usage_year - birth_year) * 5000.0 / 360.0));
  for (Thousandths& point : points) {
    point = (point + precession) % kFullCircle;
    if (point < 0) point += kFullCircle;
  }
  return points;
}

PlannerFileResult build_planner_file(const std::string& name, LunarTexts& texts,
                                     TransitProgress& progress) {
  progress.planner_started(name);
  const std::string subject_file = name + ".NAT";
  if (!platform::is_dos_base_name(name)) return {"read file " + subject_file + ","};
  const auto subject = read_transit_subject(subject_file);
  if (!subject) return {"read file " + subject_file + ","};

  const std::string place_file = subject->place_code + ".LOC";
  const std::string event_file = subject->place_code + ".VOC";
  const std::string planner_file = name + ".PLN";
  // A place file that cannot be read is reported; its lunar event file goes
  // with it, so that the next run finds the place incomplete and builds it
  // again instead of failing on the same damage.
  const auto damaged_place = [&event_file](const std::string& file) -> PlannerFileResult {
    platform::delete_file(event_file);
    return {"read file " + file + ","};
  };
  DailyPlaceFileReader place;
  PlaceFileHeader header;
  if (!place.open(place_file) || place.read_header(header) != DailyPlaceFileReader::Status::ok ||
      !is_date(header.start_date)) {
    return damaged_place(place_file);
  }
  LunarLines lunar;
  if (!lunar.load(event_file)) return damaged_place(event_file);
  // The days the clock changes on, from the holidays file the place was
  // built with.
  std::optional<shared::DaylightDates> daylight =
      shared::read_daylight_dates(header.holidays, header.start_date);
  if (!daylight) return {shared::holidays_action(header.holidays)};
  const ClockChanges clock_changes(std::move(daylight->records));
  BufferedFile out;
  if (!out.create(planner_file)) return {"build file " + planner_file + ","};

  const NatalPoints points = natal_points(subject->cusp1, subject->cusp4, subject->longitudes,
                                          subject->first_month / 100, subject->birth_year);
  const int first_month = subject->first_month;
  const int last_month = last_month_of_use(first_month, subject->months);
  UnfinishedFile unfinished(out, planner_file);
  DayRecord record;
  for (shared::DateText day = *shared::DateText::parse(header.start_date);
       month_of(day) <= last_month; day = day.next()) {
    const std::string d = day.text();
    if (place.read_record(record) != DailyPlaceFileReader::Status::ok) {
      return damaged_place(place_file);
    }
    if (month_of(day) >= first_month) {
      out.write_line(":" + d);
      lunar.write_day(d, out, texts);
      progress.day_processed(d);
      write_transits(points, in_thousandths(record), clock_changes.day_length(d), out, progress);
    }
    progress.day_counted();
    if (day == shared::DateText::last_day()) break;  // the place files end there
  }
  if (!out.close()) return {"build file " + planner_file + ","};
  unfinished.finished();
  return {};
}

}  // namespace motions
