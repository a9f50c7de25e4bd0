#include "motions/lunar_events.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "astro/astronomy.h"
#include "shared/date_text.h"

namespace motions {
namespace {

// Aspect angles of the Moon with the other bodies, degrees, in their order.
constexpr std::array<double, 5> kAspectAngles = {0, 60, 90, 120, 180};
constexpr double kMinutesPerDay = 1440;
constexpr double kSignDegrees = 30;
// A separation beyond this is measured the other way round the circle.
constexpr double kFoldDegrees = 220;
constexpr std::string_view kNoIngress = "0000";
constexpr std::string_view kBeforePeriod = "-001";  // a last aspect before the period began

// The minute of a time text: "0437" is 437, "-001" is -1.
int minute_of(std::string_view time) {
  const bool negative = time.starts_with('-');
  if (negative) time.remove_prefix(1);
  int minute = 0;
  for (char c : time) minute = minute * 10 + (c - '0');
  return negative ? -minute : minute;
}

// The date of an event line: the text before its first comma.
std::string_view date_of_event(std::string_view line) {
  return line.substr(0, line.find(','));
}

double round_half_even(double x) {
  return std::nearbyint(x);
}

// Letter of the sign that holds `degrees` (0 to 360 and a little beyond).
char sign_letter_of(double whole_degrees) {
  const auto index = static_cast<std::size_t>(whole_degrees / kSignDegrees);
  return kSignLetters[index % (kSignLetters.size() - 1)];
}

// The Moon of the day: its values at the two midnights, the second carried
// past 360 when the Moon went through 0 Aries, and the day's motion.
struct MoonOfDay {
  double start;
  double end;
  double motion;
};

MoonOfDay moon_of_day(double first, double last) {
  const double end = last < first ? last + 360 : last;
  return {first, end, end - first};
}

// Phase number (position in "0)@(") of a Sun aspect, 0 for none.
int phase_of(double angle, bool sun_ahead) {
  if (angle == 0) return 1;
  if (angle == 180) return 3;
  if (angle == 90) return sun_ahead ? 4 : 2;
  return 0;
}

}  // namespace

std::string time_text(int minutes) {
  const std::string text = "0000" + std::to_string(minutes);
  return text.substr(text.size() - 4);
}

bool lunar_event_file_complete(const std::string& file_name) {
  std::FILE* file = std::fopen(file_name.c_str(), "rb");
  if (file == nullptr) return false;
  // The end record and at most one line end.
  constexpr long kTail = static_cast<long>(kLunarEndRecord.size()) + 2;
  std::string tail;
  if (std::fseek(file, 0, SEEK_END) == 0) {
    const long size = std::ftell(file);
    const long length = size < kTail ? size : kTail;
    if (length > 0 && std::fseek(file, size - length, SEEK_SET) == 0) {
      tail.resize(static_cast<std::size_t>(length));
      tail.resize(std::fread(tail.data(), 1, tail.size(), file));
    }
  }
  std::fclose(file);
  if (tail.ends_with("\r\n")) {
    tail.resize(tail.size() - 2);
  } else if (tail.ends_with('\n')) {
    tail.pop_back();
  }
  return tail.ends_with(kLunarEndRecord);
}

void LunarEvents::start_place(std::string_view start_date, LineSink& sink) {
  sink_ = &sink;
  ingress_time_ = kNoIngress;
  ingress_date_.clear();
  day_date_ = start_date;
  ingress_sign_ = kSignLetters.front();
  before_ = {std::string(start_date), std::string(kBeforePeriod)};
  after_ = before_;
  queue_.clear();
  mercury_retrograde_ = false;
}

void LunarEvents::add_day(std::string_view date, const DayRecord& day) {
  day_ingress(date, day.moon.front(), day.moon.back());
  lunar_aspects_of_day(date, day);
  close_day();
}

void LunarEvents::finish_place(std::string_view current_date) {
  flush_events(current_date);
  sink_->write_line(kLunarEndRecord);
}

void LunarEvents::day_ingress(std::string_view date, double moon_start, double moon_end) {
  day_date_ = date;
  ingress_time_ = kNoIngress;
  const MoonOfDay moon = moon_of_day(moon_start, moon_end);
  // The sign boundary nearest to the Moon at the last midnight, and how far
  // past it the Moon is (slightly negative just before it).
  const double boundary = std::floor(round_half_even(moon.end) / kSignDegrees);
  const double past_boundary = moon.end - boundary * kSignDegrees;
  if (moon.motion <= 0 || past_boundary >= moon.motion) return;
  const int minute = static_cast<int>((moon.motion - past_boundary) * kMinutesPerDay / moon.motion);
  const std::string time = time_text(minute);
  if (time > "1440") return;
  ingress_time_ = time;
  ingress_date_ = date;
  // The sign left is the one that ends at that boundary: letter number
  // `boundary` of the sign letters (the thirteenth is Aries again).
  const auto letter = static_cast<std::size_t>(boundary);
  ingress_sign_ = letter >= 1 ? kSignLetters[(letter - 1) % (kSignLetters.size() - 1)]
                              : kSignLetters[kSignLetters.size() - 2];
}

void LunarEvents::lunar_aspects_of_day(std::string_view date, const DayRecord& day) {
  const MoonOfDay moon = moon_of_day(day.moon.front(), day.moon.back());
  for (int p = 0; p < kPlanetCount; ++p) {
    const auto planet = static_cast<Planet>(p);
    const float first = day.first_of(planet);
    const float last = day.last_of(planet);
    double start = std::fabs(first);
    double end = std::fabs(last);
    // The body passed 0 Aries: forward, carry the end past 360; backward
    // (both values retrograde), carry it below 0.
    if (start > end && first >= 0 && last >= 0) {
      end += 360;
    } else if (first < 0 && last < 0 && end - start > 180) {
      end -= 360;
    }
    // Separation from the Moon, measured from the one that is behind.
    bool body_ahead = start > moon.start;
    if (body_ahead) {
      start -= moon.start;
      end -= moon.end;
    } else {
      start = moon.start - start;
      end = moon.end - end;
    }
    if (start > kFoldDegrees || end > kFoldDegrees) {
      start = 360 - start;
      end = 360 - end;
      body_ahead = !body_ahead;
    }
    // A reversed day: the separation shrank, so minutes count back from midnight.
    const bool reversed = start > end;
    if (reversed) std::swap(start, end);
    for (double angle : kAspectAngles) {
      if (!(start <= angle && angle < end)) continue;
      double minute = (angle - start) * kMinutesPerDay / (end - start);
      if (reversed) minute = kMinutesPerDay - minute;
      const std::string time = time_text(static_cast<int>(minute));
      if (planet == Planet::sun) {
        if (const int phase = phase_of(angle, body_ahead); phase != 0) {
          const double moon_at_event =
              round_half_even(moon.motion * minute / kMinutesPerDay + moon.start);
          queue_event(std::string(date) + ",0," + time + ",0,L" + kPhaseSymbols[phase - 1] +
                      sign_letter_of(moon_at_event));
        }
      }
      note_aspect(date, time);
    }
  }
  queue_mercury_event(date, day);
}

void LunarEvents::queue_mercury_event(std::string_view date, const DayRecord& day) {
  const float mercury = day.first_of(Planet::mercury);
  const char letter = sign_letter_of(std::fabs(mercury));
  if (mercury < 0) {
    queue_event(std::string(date) + ",0,-001,0,MR" + letter);
    mercury_retrograde_ = true;
  } else if (mercury_retrograde_) {
    queue_event(std::string(date) + ",0,-001,0,MD" + letter);
    mercury_retrograde_ = false;
  }
}

bool DateTime::later_than(const DateTime& other) const {
  const long day = shared::date_order(date), other_day = shared::date_order(other.date);
  if (day != other_day) return day > other_day;
  return minute_of(time) > minute_of(other.time);
}

std::string LunarEvents::queue() const {
  std::string all;
  for (const std::string& event : queue_) all += event;
  return all;
}

void LunarEvents::queue_event(std::string_view event) {
  queue_.emplace_back(event);
}

void LunarEvents::note_aspect(std::string_view date, std::string_view time) {
  const DateTime aspect{std::string(date), std::string(time)};
  const bool in_new_sign = ingress_time_ != kNoIngress && time > ingress_time_;
  const bool in_old_sign = ingress_time_ != kNoIngress && !in_new_sign;
  if (ingress_time_ == kNoIngress) {
    // A day without ingress stays in one sign: an aspect earlier than the
    // last one (the bodies are examined in their order, not by time) is no
    // aspect after an ingress, and taking it for one would start the next
    // sign's void period at it.
    if (aspect.later_than(before_)) before_ = aspect;
  } else if (in_new_sign) {
    if (aspect.later_than(after_)) after_ = aspect;
  } else if (in_old_sign) {
    if (aspect.later_than(before_)) before_ = aspect;
  }
}

void LunarEvents::write_void_line(std::string_view date, std::string_view start,
                                  std::string_view end) {
  sink_->write_line(std::string(date) + "," + std::string(start) + ",0," + std::string(end) +
                    ",LV" + ingress_sign_);
}

void LunarEvents::close_day() {
  if (ingress_time_ == kNoIngress) return;
  flush_events(before_.date);
  if (shared::date_order(before_.date) == shared::date_order(ingress_date_)) {
    write_void_line(before_.date, before_.time, ingress_time_);
  } else {
    write_void_line(before_.date, before_.time, "1441");
    // Every following day up to the ingress; the dates only grow, so the walk
    // ends at the ingress date (or, with a last aspect dated after it, at once).
    const long ingress_day = shared::date_order(ingress_date_);
    for (std::string d = astro::next_date(before_.date);
         !d.empty() && shared::date_order(d) <= ingress_day; d = astro::next_date(d)) {
      flush_events(d);
      if (shared::date_order(d) == ingress_day) {
        write_void_line(d, "-1", ingress_time_);
        break;
      }
      write_void_line(d, "-1", "1441");
    }
  }
  if (after_.time != kNoIngress) {
    before_ = after_;
    after_ = {day_date_, std::string(kNoIngress)};
  }
}

void LunarEvents::flush_events(std::string_view date) {
  const long day = shared::date_order(date);
  std::size_t used = 0;
  while (used < queue_.size() && shared::date_order(date_of_event(queue_[used])) <= day) {
    sink_->write_line(queue_[used]);
    ++used;
  }
  queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(used));
}

}  // namespace motions
