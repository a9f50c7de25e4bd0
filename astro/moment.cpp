// One whole moment, in the calling order of the system.
#include "astro/astronomy.h"

namespace astro {

Moment compute_moment(const MomentInput& input, Mode mode, const ProgressDot& progress) {
  return compute_moment(parse_date(input.date), input, mode, progress);
}

Moment compute_moment(const Date& date, const MomentInput& input, Mode mode,
                      const ProgressDot& progress) {
  const double local_hours = clock_hours(input.clock);
  const DayAndHours day = roll_day(julian_day_0h(date.year, date.month, date.day),
                                   universal_hours(local_hours, input.zone, input.daylight_flag));

  Moment m;
  m.jd0 = day.jd0;
  m.ut_hours = day.ut_hours;
  m.t = centuries_since_epoch(day.jd0, day.ut_hours);
  m.t2 = m.t * m.t;
  m.obliquity = obliquity(m.t, mode);

  const double longitude = dms_to_decimal(input.longitude);
  const double latitude = dms_to_decimal(input.latitude) * DR;
  const AnglesAndCusps houses = compute_angles_and_cusps(m.t, m.t2, m.ut_hours, m.obliquity,
                                                         latitude, longitude, mode, progress);
  m.ramc = houses.ramc;
  m.sidereal_time = houses.sidereal_time;
  m.cusp = houses.cusp;
  m.cusp_status = houses.status;

  m.ephemeris = input.ephemeris.value_or(ephemeris_for(date));
  const BodyPositions bodies = m.ephemeris == Ephemeris::series
                                   ? compute_bodies_from_series(m.jd0 + m.ut_hours / 24, m.t, m.t2)
                                   : compute_bodies(m.t, m.t2, m.obliquity, mode);
  for (int b = body::sun; b <= body::node; ++b) {
    m.longitude[b] = bodies.longitude[b];
    m.latitude[b] = bodies.latitude[b];
  }
  m.longitude[body::vertex] = houses.vertex;
  m.longitude[body::ascendant] = houses.ascendant;
  m.longitude[body::midheaven] = houses.midheaven;
  return m;
}

}  // namespace astro
