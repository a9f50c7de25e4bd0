#include "motions/motions_day_record.h"

#include <array>
#include <cmath>

namespace motions {
namespace {

constexpr double kFullCircle = 360;
constexpr double kHalfCircle = 180;

double sign_of(double longitude) {
  return longitude >= 0 ? 1 : -1;
}

// The bodies of a record after the Moon, in record order, by body number.
constexpr std::array<int, kFastPlanets> kFastBodies = {astro::body::sun, astro::body::mercury,
                                                       astro::body::venus};
constexpr std::array<int, kSlowPlanets> kSlowBodies = {astro::body::mars,    astro::body::jupiter,
                                                       astro::body::saturn,  astro::body::uranus,
                                                       astro::body::neptune, astro::body::pluto};

}  // namespace

void interpolate(double previous, double today, std::span<float> values) {
  const double previous_sign = sign_of(previous);
  const double today_sign = sign_of(today);
  double from = previous;
  double to = today;
  // Passing 0 degrees: bring the two values onto the same turn.
  if (std::fabs(to) > std::fabs(from) + kHalfCircle) from += previous_sign * kFullCircle;
  if (std::fabs(from) > std::fabs(to) + kHalfCircle) to += today_sign * kFullCircle;
  const double motion = previous_sign * std::fabs(std::fabs(from) - std::fabs(to));

  const double intervals = static_cast<double>(values.size() - 1);
  for (std::size_t k = 0; k < values.size(); ++k) {
    double value = std::fabs(previous) + static_cast<double>(k) * motion / intervals;
    if (value > kFullCircle) value -= kFullCircle;
    if (value < 0) value += kFullCircle;
    values[k] = static_cast<float>(previous_sign * value);
  }
}

DayRecord make_day_record(const astro::Moment& previous, const astro::Moment& today) {
  DayRecord record;
  record.sidereal_hours = previous.sidereal_time;
  const auto between = [&](int body, std::span<float> values) {
    interpolate(previous.longitude[body], today.longitude[body], values);
  };
  between(astro::body::moon, record.moon);
  for (std::size_t i = 0; i < kFastBodies.size(); ++i) between(kFastBodies[i], record.fast[i]);
  for (std::size_t i = 0; i < kSlowBodies.size(); ++i) between(kSlowBodies[i], record.slow[i]);
  return record;
}

}  // namespace motions
