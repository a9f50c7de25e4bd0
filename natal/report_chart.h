// The chart analysis of the natal report: the sixteen chart points with the
// derived ones, the house each point stands in, the aspects between points
// and the counts and lists of the ten planets by sign and house.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "natal/report.h"
#include "natal/report_notation.h"

namespace natal {

// The chart as the report holds it, indexed from 1 like the chart points
// and houses. Values are single precision like the record's; arithmetic on
// them is done in double.
struct ReportPoints {
  std::array<float, kPointCount + 1> longitude{};  // points 1 to 16
  std::array<float, 13> latitude{};                // points 1 to 12, DD.MM
  std::array<float, 14> cusp{};                    // C(1) to C(12), C(13) = C(1)
};

// Cusps 7 to 12 opposite 1 to 6, the Ascendant and Midheaven from the cusps,
// the point of Fortune (Moon - Sun + Ascendant) and the south node.
ReportPoints derive_points(const BirthChart& chart);

// The points of one house in chart order; 0 marks an empty slot. A house has
// room for 12 points; points past the twelfth are left out.
using HouseSlots = std::array<int, 12>;
// Houses 1 to 12 (entry 0 unused).
using HouseMembers = std::array<HouseSlots, 13>;
HouseMembers house_members(const ReportPoints& points);

// The aspects in search order 1 to 6.
struct AspectKind {
  const char* name;
  int angle;
  unsigned char glyph;
  std::array<int, 3> orbs;  // orb sets A, B, C, whole degrees
};
inline constexpr std::array<AspectKind, 6> kAspects = {{
    {"conjunct", 0, 236, {8, 10, 12}},
    {"opposite", 180, 240, {8, 10, 12}},
    {"square", 90, 238, {8, 10, 12}},
    {"trine", 120, 239, {8, 10, 12}},
    {"sextile", 60, 237, {6, 6, 8}},
    {"quincunx", 150, 219, {3, 4, 5}},
}};

// The orb in whole degrees for aspect `aspect` (1 to 6) between points p < q.
int aspect_orb(int p, int q, int aspect);

struct Aspect {
  int p;             // first point of the pair (the lower number)
  int q;             // second point
  int aspect;        // 1 to 6
  bool exact;        // deviation below one degree
  std::string cell;  // glyph of p, aspect glyph, glyph of q, orb text
};
// Every aspect of the chart in the order found. `dot` is called once for each
// first point 1 to 13.
std::vector<Aspect> find_aspects(const ReportPoints& points, const std::function<void()>& dot);

// Row of point p in the planet table (1 to 16), and the grid column of a
// point that stands first in an aspect (1 to 10 for the planets, 11 for the
// Ascendant).
int table_row(int p);
int grid_column(int p);

// What the house analysis finds for the ten planets. Glyph lists are in the
// order the planets are visited (house by house, slot by slot).
struct PlanetSummary {
  std::array<int, 4> elements{};         // Fire, Earth, Air, Water
  std::array<int, 3> qualities{};        // Cardinal, Fixed, Mutable
  std::array<int, 2> polarities{};       // Positive, Negative
  std::array<int, 4> quadrant_counts{};  // houses 1-3, 4-6, 7-9, 10-12
  std::array<std::string, 4> quadrant_lists;
  std::string dignity, detriment, exaltation, fall;
  std::string angular, succedent, cadent;
  std::string critical_degree;
  std::string mutual_reception;  // pairs of glyphs, each followed by a blank
  int most_elevated = 0;         // planet nearest the Midheaven, 0 when none
  double elevation_arc = 999;    // its arc to the Midheaven
  int ruler = 0;                 // ruler of the Ascendant's sign
};
// `dot` is called once per house.
PlanetSummary summarise_planets(const ReportPoints& points, const HouseMembers& houses,
                                const std::function<void()>& dot);

}  // namespace natal
