// One day of a place: the positions at two local midnights turned into the
// interpolated values of a daily place file record.
#pragma once

#include <span>

#include "astro/astronomy.h"
#include "motions/daily_place_file.h"

namespace motions {

// Fills values[0..n] (n = values.size() - 1 intervals) between the signed
// longitudes `previous` and `today` of a body at two midnights. The motion
// is taken the short way round in the direction the body moved at the
// previous midnight; values stay in 0 to 360 and carry the previous
// midnight's sign (negative: retrograde).
void interpolate(double previous, double today, std::span<float> values);

// The record of the day from the midnight `previous` to the midnight
// `today`: the sidereal time of the first midnight, then the interpolated
// Moon, Sun, Mercury, Venus (fine steps) and Mars to Pluto.
DayRecord make_day_record(const astro::Moment& previous, const astro::Moment& today);

}  // namespace motions
