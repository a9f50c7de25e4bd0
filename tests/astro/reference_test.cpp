// Compares the engine with modern reference positions (tests/data/astro_reference.csv,
// written by tools/astro_reference): about a hundred moments from 1900 to 1999 at
// latitudes from 60 south to 60 north.
//
// The engine's method is an old one (mean elements, a few perturbation terms, a short
// lunar series, universal time used as dynamical time), so the tolerances below are
// those measured over the reference set with some margin, not modern precision. What
// they catch are transcription faults in the tables and series, which show as errors
// of degrees. Each check prints the mean and largest error it saw.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "astro/astronomy.h"
#include "astro/reference_table.h"

namespace {

using reference::ErrorStats;
using reference::longitude_error;
using reference::number;
using reference::Row;

std::vector<Row> read_reference() {
  return reference::read_table(MORAVEL_SOURCE_DIR "/tests/data/astro_reference.csv");
}

void report_and_check(const ErrorStats& stats) {
  stats.print();
  EXPECT_LE(stats.max, stats.tolerance_arcmin) << stats.name << " worst at " << stats.worst_row;
}

astro::Moment moment_of(const Row& row, astro::Mode mode) {
  return astro::compute_moment({.date = row.at("date"),
                                .clock = row.at("clock"),
                                .zone = number(row, "zone"),
                                .longitude = number(row, "longitude"),
                                .latitude = number(row, "latitude")},
                               mode);
}

std::string row_name(const Row& row) {
  return row.at("date") + " " + row.at("clock") + " lat " + row.at("latitude");
}

struct BodyColumn {
  int number;
  const char* name;
  double longitude_tolerance;  // arcminutes
  double latitude_tolerance;   // arcminutes
};
// Tolerances: the largest error measured over the reference set, with a margin.
// Latitudes are stored in `DD.MM` rounded to hundredths, which alone costs up to half
// an arcminute.
// clang-format off
constexpr BodyColumn body_columns[] = {
    // body               name       longitude  latitude (arcminutes)
    {astro::body::sun,     "sun",     0.6, 0.1},
    {astro::body::moon,    "moon",    5.0, 2.0},
    {astro::body::mercury, "mercury", 0.8, 0.8},
    {astro::body::venus,   "venus",   2.0, 0.8},
    {astro::body::mars,    "mars",    2.5, 0.8},
    {astro::body::jupiter, "jupiter", 4.0, 0.8},
    {astro::body::saturn,  "saturn",  1.2, 1.2},
    {astro::body::uranus,  "uranus",  0.3, 1.0},
    {astro::body::neptune, "neptune", 0.6, 0.8},
    {astro::body::pluto,   "pluto",   1.5, 1.0},
};
// clang-format on

class ReferenceTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { rows_ = read_reference(); }
  static std::vector<Row> rows_;
};
std::vector<Row> ReferenceTest::rows_;

TEST_F(ReferenceTest, TableHoldsAboutAHundredMoments) {
  ASSERT_GE(rows_.size(), 90u);
}

TEST_F(ReferenceTest, BodiesAgreeWithinMeasuredTolerances) {
  std::printf("Bodies, engine against reference, arcminutes:\n");
  for (const BodyColumn& column : body_columns) {
    const std::string name = column.name;
    ErrorStats longitude{name + " lon", column.longitude_tolerance};
    ErrorStats latitude{name + " lat", column.latitude_tolerance};
    for (const Row& row : rows_) {
      const astro::Moment m = moment_of(row, astro::Mode::natal);
      longitude.add(
          longitude_error(std::fabs(m.longitude[column.number]), number(row, name + "_lon")),
          row_name(row));
      latitude.add(
          std::fabs(astro::dms_to_decimal(m.latitude[column.number]) - number(row, name + "_lat")) *
              60,
          row_name(row));
    }
    report_and_check(longitude);
    report_and_check(latitude);
  }
}

TEST_F(ReferenceTest, RetrogradeSignMatchesReferenceMotion) {
  // Near a station the old method may disagree for a day; only clear motion counts.
  constexpr double clear_speed = 0.02;  // degrees per day
  for (const BodyColumn& column : body_columns) {
    if (column.number == astro::body::moon) continue;
    for (const Row& row : rows_) {
      const double speed = number(row, std::string(column.name) + "_speed");
      if (std::fabs(speed) < clear_speed) continue;
      const astro::Moment m = moment_of(row, astro::Mode::natal);
      EXPECT_EQ(m.longitude[column.number] < 0, speed < 0)
          << column.name << " at " << row_name(row) << " speed " << speed;
    }
  }
}

TEST_F(ReferenceTest, NodeAnglesAndCuspsAgreeWithinMeasuredTolerances) {
  // Tolerances in arcminutes, measured as above.
  ErrorStats node{"node", 0.15};
  ErrorStats midheaven{"midheaven", 0.5};
  ErrorStats ascendant{"ascendant", 1.5};
  ErrorStats vertex{"vertex", 1.5};
  ErrorStats cusps{"cusps", 1.5};
  for (const Row& row : rows_) {
    const astro::Moment m = moment_of(row, astro::Mode::natal);
    ASSERT_EQ(m.cusp_status, astro::CuspStatus::ok) << row_name(row);
    node.add(longitude_error(m.longitude[astro::body::node], number(row, "node_lon")),
             row_name(row));
    midheaven.add(longitude_error(m.longitude[astro::body::midheaven], number(row, "midheaven")),
                  row_name(row));
    ascendant.add(longitude_error(m.longitude[astro::body::ascendant], number(row, "ascendant")),
                  row_name(row));
    vertex.add(longitude_error(m.longitude[astro::body::vertex], number(row, "vertex")),
               row_name(row));
    for (int c = 1; c <= 12; ++c) {
      cusps.add(longitude_error(m.cusp[c], number(row, "cusp" + std::to_string(c))),
                row_name(row) + " cusp " + std::to_string(c));
    }
  }
  std::printf("Node, angles and Koch cusps, engine against reference, arcminutes:\n");
  for (const ErrorStats* stats : {&node, &midheaven, &ascendant, &vertex, &cusps}) {
    report_and_check(*stats);
  }
}

TEST_F(ReferenceTest, MotionsModeDiffersFromNatalOnlyInTheLastDigits) {
  // The two modes differ in two small constants only: a tiny substitute for an exact
  // zero and the precision of the obliquity rate.
  double largest = 0;
  for (const Row& row : rows_) {
    const astro::Moment natal = moment_of(row, astro::Mode::natal);
    const astro::Moment motions = moment_of(row, astro::Mode::motions);
    for (int b = 1; b <= astro::body::count; ++b) {
      largest = std::max(
          largest, longitude_error(std::fabs(natal.longitude[b]), std::fabs(motions.longitude[b])));
    }
  }
  std::printf("largest natal/motions difference: %.6f'\n", largest);
  EXPECT_LT(largest, 0.01);
}

}  // namespace
