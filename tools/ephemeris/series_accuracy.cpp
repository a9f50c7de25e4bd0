// Measures the engine for 2000-2099 against a table of reference moments written by
// make_series.js --moments N FILE, and prints the accuracy table of docs/accuracy.md:
// per body the mean and largest error in arcminutes of the series as evaluated and of
// the positions a moment stores (single precision, latitudes in whole minutes), and
// the moments whose stored retrograde sign disagrees with a clear reference motion.
//
//   series_accuracy FILE
#include <cmath>
#include <cstdio>
#include <string>

#include "astro/astronomy.h"
#include "astro/reference_table.h"

namespace {

constexpr const char* body_names[] = {"",        "Sun",    "Moon",   "Mercury", "Venus", "Mars",
                                      "Jupiter", "Saturn", "Uranus", "Neptune", "Pluto"};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: series_accuracy FILE\n");
    return 2;
  }
  const std::vector<reference::Row> rows = reference::read_table(argv[1]);
  if (rows.empty()) {
    std::fprintf(stderr, "series_accuracy: no moments in %s\n", argv[1]);
    return 1;
  }
  using reference::number;
  const astro::SeriesTable& table = astro::series_table();
  std::printf("%zu moments\n\n", rows.size());
  std::printf(
      "| body | series longitude mean | max | series latitude max "
      "| stored longitude max | stored latitude max | sign disagrees "
      "| element method longitude max |\n");
  std::printf("|---|---:|---:|---:|---:|---:|---:|---:|\n");
  for (int b = astro::body::sun; b <= astro::body::pluto; ++b) {
    std::string name = body_names[b];
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    reference::ErrorStats lon{"", 0}, lat{"", 0}, stored_lon{"", 0}, stored_lat{"", 0},
        elements_lon{"", 0};
    int sign_errors = 0;
    for (const reference::Row& row : rows) {
      const double jd = number(row, "jd_ut");
      const double ref_lon = number(row, name + "_lon");
      const double ref_lat = number(row, name + "_lat");
      const astro::SeriesPosition p = table.position(b, jd);
      lon.add(reference::longitude_error(p.longitude, ref_lon), "");
      lat.add(std::fabs(p.latitude - ref_lat) * 60, "");
      astro::MomentInput input{.date = row.at("date"),
                               .clock = row.at("clock"),
                               .zone = number(row, "zone"),
                               .longitude = number(row, "longitude"),
                               .latitude = number(row, "latitude")};
      const astro::Moment m = astro::compute_moment(input, astro::Mode::natal);
      input.ephemeris = astro::Ephemeris::elements;
      const astro::Moment old = astro::compute_moment(input, astro::Mode::natal);
      elements_lon.add(reference::longitude_error(std::fabs(old.longitude[b]), ref_lon), "");
      stored_lon.add(reference::longitude_error(std::fabs(m.longitude[b]), ref_lon), "");
      stored_lat.add(std::fabs(astro::dms_to_decimal(m.latitude[b]) - ref_lat) * 60, "");
      const double speed = number(row, name + "_speed");
      if (b != astro::body::moon && std::fabs(speed) > 1e-4 && (m.longitude[b] < 0) != (speed < 0))
        ++sign_errors;
    }
    std::printf("| %s | %.4f | %.4f | %.4f | %.4f | %.2f | %d | %.1f |\n", body_names[b],
                lon.mean(), lon.max, lat.max, stored_lon.max, stored_lat.max, sign_errors,
                elements_lon.max);
  }
  return 0;
}
