// The pieces of the natal report in tables: notations, derived points,
// house order, orbs, the planet summary, the line breaker, the earlier and
// later readings, and a check of the sentence table's lengths.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "natal/field_checks.h"
#include "natal/report_chart.h"
#include "natal/report_notation.h"
#include "natal/report_reading.h"

namespace {

using namespace natal;

// Byte strings with the report's codes: "\xE0" is Aries, "\xF8" the degree.
std::string sign(int s) {
  return std::string(1, sign_glyph(s));
}

TEST(ReportNotation, PositionsAndCusps) {
  struct Case {
    double longitude;
    std::string expected;
  } cases[] = {
      {15.995, "15" + sign(1) + "00"},    // 59.7 minutes: "00", degree unchanged
      {15.994, "15" + sign(1) + "59"},    // 59.64 minutes
      {45.0, "15" + sign(2) + "00"},      // zero minutes
      {-93.5, " 3" + sign(4) + "30"},     // retrograde: the absolute value
      {359.999, "29" + sign(12) + "00"},  // the last minute of Pisces
      {360.0, " 0" + sign(1) + "00"},     // single precision's 360 is 0 Aries
  };
  for (const Case& c : cases) EXPECT_EQ(position_text(c.longitude), c.expected) << c.longitude;

  EXPECT_EQ(point_text(kMars, -93.5), "\xAC  3" + sign(4) + "30\xCB");
  EXPECT_EQ(point_text(kSun, 93.5), "\xA8  3" + sign(4) + "30 ");
  EXPECT_EQ(cusp_text(1, 215.5), " #1  5" + sign(8) + "30");
  EXPECT_EQ(cusp_text(10, 132.4), " #10 12" + sign(5) + "24");
}

TEST(ReportNotation, LatitudesArcsDatesAndCoordinates) {
  struct Case {
    std::string actual;
    std::string expected;
  } cases[] = {
      // The minutes of the DD.MM value as stored, not a float's tail (5.07999).
      {latitude_text(5.08f),
       " 5\xF8"
       "08'"},
      {latitude_text(-1.23f),
       "-1\xF8"
       "23'"},
      {latitude_text(10.2f),
       " 10\xF8"
       "20"},  // two-digit degrees lose the apostrophe
      {latitude_text(0),
       " 0\xF8"
       "00'"},
      {arc_text(0),
       " 0\xF8"
       "00'"},
      {arc_text(7.99),
       " 7\xF8"
       "59'"},
      {arc_text(11.5),
       " 11\xF8"
       "30'"},
      {birth_date_display("620815"), "08/15/62"},
      {time_display("0015"), "00:15 AM"},
      {time_display("1200"), "12:00 PM"},
      {time_display("1530"), " 3:30 PM"},
      {time_display("2359"), " 11:59 PM"},  // the number keeps its blank
      {coordinate_display("40.34", 'N', 'S'), "40N34 "},
      {coordinate_display(" -75.10", 'W', 'E'), "75E10 "},
      {coordinate_display("-151.13", 'W', 'E'), "151E13"},
      {coordinate_display("5", 'N', 'S'), "5N0   "},
  };
  for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected);
}

TEST(ReportNotation, SiderealTimeCarriesSixtySeconds) {
  struct Case {
    double hours;
    std::string expected;
  } cases[] = {
      {7.46383, "ST 7H 27M 50S    "},
      {10 + 30 / 60.0 + 59.3 / 3600, "ST 10H 30M 59S   "},
      {10 + 30 / 60.0 + 59.5 / 3600, "ST 10H 31M 0S    "},  // 59.5 + 0.6 gives 60
      {14 + 59 / 60.0 + 59.5 / 3600, "ST 15H 0M 0S     "},
      {23 + 59 / 60.0 + 59.7 / 3600, "ST 0H 0M 0S      "},
  };
  for (const Case& c : cases) EXPECT_EQ(sidereal_time_text(c.hours), c.expected) << c.hours;
}

// A chart whose points all stand at the given longitudes, with equal houses
// of 30 degrees from `ascendant`.
ReportPoints chart_with(std::vector<std::pair<int, double>> longitudes, double ascendant = 0) {
  BirthChart chart;
  for (int h = 0; h < 6; ++h)
    chart.cusps[h] = static_cast<float>(std::fmod(ascendant + 30 * h, 360));
  // Keep the others apart from each other and from the points under test:
  // 3 degrees apart from 200 degrees on forms no aspect.
  for (int b = 0; b < 12; ++b) chart.longitudes[b] = static_cast<float>(200 + 3 * b);
  for (auto [p, longitude] : longitudes) chart.longitudes[p - 1] = static_cast<float>(longitude);
  return derive_points(chart);
}

TEST(ReportChart, DerivedPointsWrapIntoTheCircle) {
  ReportPoints fortune = chart_with({{kSun, 200}, {kMoon, 10}}, 50);
  EXPECT_FLOAT_EQ(fortune.longitude[kPartOfFortune], 220);  // not -140
  EXPECT_FLOAT_EQ(fortune.longitude[kAscendant], 50);
  EXPECT_FLOAT_EQ(fortune.longitude[kMidheaven], 320);
  EXPECT_FLOAT_EQ(fortune.cusp[7], 230);
  EXPECT_FLOAT_EQ(fortune.cusp[13], 50);
  EXPECT_FLOAT_EQ(chart_with({{kNorthNode, 180}}).longitude[kSouthNode], 0);
  EXPECT_FLOAT_EQ(chart_with({{kNorthNode, 350}}).longitude[kSouthNode], 170);
  EXPECT_FLOAT_EQ(chart_with({{kSun, 10}, {kMoon, 300}}, 100).longitude[kPartOfFortune], 30);
}

TEST(ReportChart, HouseOrderNeverCrossesZeroAries) {
  struct Case {
    double sun, moon;
    int first;
  } cases[] = {
      {10, 355, kSun},  // across 0 degrees: not exchanged
      {355, 10, kSun},  // already in order
      {15, 5, kMoon},   // within the house, ascending
  };
  for (const Case& c : cases) {
    // House 1 from 350 to 20 degrees, with the Ascendant at 350 in it.
    ReportPoints points = chart_with({{kSun, c.sun}, {kMoon, c.moon}}, 350);
    HouseMembers houses = house_members(points);
    int sun_or_moon = 0;
    for (int p : houses[1])
      if (p == kSun || p == kMoon) {
        sun_or_moon = p;
        break;
      }
    EXPECT_EQ(sun_or_moon, c.first) << c.sun << " " << c.moon;
  }
}

TEST(ReportChart, OrbsAreStrict) {
  struct Case {
    const char* what;
    int p;
    double at_p;
    int q;
    double at_q;
    int aspect;  // 0: none
    bool exact;
  } cases[] = {
      {"square, exact", kSun, 10, kMoon, 100, 3, true},
      {"13 degrees, not 347", kSun, 10, kMoon, 357, 0, false},
      {"Sun-Moon orb 12", kSun, 10, kMoon, 21.99, 1, false},
      {"8 apart", kMercury, 100, kVenus, 108, 0, false},
      {"7.99 apart", kMercury, 100, kVenus, 107.99, 1, false},
      {"node at 1.5", kMars, 100, kNorthNode, 101.5, 1, false},
      {"node at 2", kMars, 100, kNorthNode, 102, 0, false},
      {"Sun to Mercury, orb 10", kSun, 10, kMercury, 19.9, 1, false},
      {"Jupiter quincunx Saturn 2.99", kJupiter, 10, kSaturn, 162.99, 6, false},
      {"Jupiter quincunx Saturn 3", kJupiter, 10, kSaturn, 163, 0, false},
  };
  for (const Case& c : cases) {
    ReportPoints points = chart_with({{c.p, c.at_p}, {c.q, c.at_q}}, 250);
    int found = 0;
    bool exact = false;
    for (const Aspect& a : find_aspects(points, {}))
      if (a.p == c.p && a.q == c.q) found = a.aspect, exact = a.exact;
    EXPECT_EQ(found, c.aspect) << c.what;
    EXPECT_EQ(exact, c.exact) << c.what;
  }
  // A planet 1.5 from the north node is opposite the south node.
  ReportPoints points = chart_with({{kMars, 100}, {kNorthNode, 101.5}}, 250);
  int opposite = 0;
  for (const Aspect& a : find_aspects(points, {}))
    if (a.p == kMars && a.q == kSouthNode) opposite = a.aspect;
  EXPECT_EQ(opposite, 2);
  // The node and the Vertex never stand first: no aspect between them.
  points = chart_with({{kNorthNode, 100}, {kVertex, 100}}, 250);
  for (const Aspect& a : find_aspects(points, {})) EXPECT_NE(a.p, kNorthNode);
}

TEST(ReportChart, OrbRules) {
  struct Case {
    int p, q, aspect, orb;
  } cases[] = {
      {kSun, kMoon, 1, 12},
      {kSun, kMoon, 5, 8},
      {kSun, kMoon, 6, 5},
      {kMoon, kNorthNode, 1, 2},
      {kAscendant, kSouthNode, 2, 2},
      {kSun, kAscendant, 3, 8},
      {kMoon, kPartOfFortune, 6, 8},
      {kMoon, kPluto, 4, 10},
      {kSun, kMercury, 6, 4},
      {kVenus, kMidheaven, 1, 6},
      {kAscendant, kMidheaven, 3, 6},
      {kMars, kSaturn, 5, 6},
      {kMercury, kVenus, 6, 3},
  };
  for (const Case& c : cases)
    EXPECT_EQ(aspect_orb(c.p, c.q, c.aspect), c.orb) << c.p << " " << c.q << " " << c.aspect;
}

TEST(ReportChart, PlanetSummaryEdges) {
  // Midheaven at 2 (equal houses from 92), Saturn at 358: Saturn's arc is 4.
  ReportPoints points = chart_with({{kSaturn, 358}, {kMercury, 190}, {kVenus, 70}}, 92);
  PlanetSummary summary = summarise_planets(points, house_members(points), {});
  EXPECT_EQ(summary.most_elevated, kSaturn);
  EXPECT_NEAR(summary.elevation_arc, 4, 1e-4);
  // Mercury in Libra and Venus in Gemini, listed once, Mercury first.
  std::string mercury_and_venus = {point_glyph(kMercury), point_glyph(kVenus), ' '};
  EXPECT_EQ(summary.mutual_reception, mercury_and_venus);
}

TEST(ReportChart, CriticalDegreesIncludeTheirEnds) {
  struct Case {
    double jupiter;  // as stored in the record
    bool critical;
  } cases[] = {
      {-132.5, true},  // retrograde, 12.5 degrees of Leo
      {11.85, true},  {13.85, true},  {41.85, true},   {43.85, true}, {343.85, true},
      {11.84, false}, {13.86, false}, {341.84, false}, {0, false},
  };
  for (const Case& c : cases) {
    ReportPoints points = chart_with({{kJupiter, c.jupiter}}, 0);
    PlanetSummary summary = summarise_planets(points, house_members(points), {});
    EXPECT_EQ(summary.critical_degree, c.critical ? std::string(1, point_glyph(kJupiter)) : "")
        << c.jupiter;
  }
}

TEST(ReportReading, LineBreaker) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> lines;
  } cases[] = {
      {"44 characters on one line",
       std::string(40, 'a') + " bcd",
       {"   " + std::string(40, 'a') + " bcd"}},
      {"45 characters break at the last blank",
       std::string(40, 'a') + " bcde",
       {"   " + std::string(40, 'a') + " ", "   bcde"}},
      {"a break on the first of two blanks drops the second",
       std::string(43, 'a') + ".  Next",
       {"   " + std::string(43, 'a') + ". ", "   Next"}},
      {"a break on the second of two blanks",
       std::string(42, 'a') + ".  Next",
       {"   " + std::string(42, 'a') + ".  ", "   Next"}},
      {"no blank in 45 characters: cut at 45",
       std::string(50, 'a'),
       {"   " + std::string(45, 'a'), "   aaaaa"}},
      {"empty text", "", {"   "}},
  };
  for (const Case& c : cases) EXPECT_EQ(break_lines(c.text), c.lines) << c.what;
}

TEST(ReportReading, EarlierAndLaterReadingsAtTheSignEdges) {
  struct Case {
    double moon, ascendant;
    int moon_earlier, moon_later, ascendant_earlier, ascendant_later;
  } cases[] = {
      {5, 345, 12, 2, 11, 1},   // Moon in Aries, Ascendant in Pisces
      {355, 15, 11, 1, 12, 2},  // Moon in Pisces, Ascendant in Aries
      {100, 200, 3, 5, 6, 8},
  };
  for (const Case& c : cases) {
    ReportPoints points = chart_with({{kMoon, c.moon}}, c.ascendant);
    std::vector<std::string> section = reading_section(points);
    EXPECT_EQ(section.size(), 75u);
    std::vector<std::string> expected;
    auto add = [&](std::string_view text) {
      for (auto& line : break_lines(text)) expected.push_back(line);
    };
    add("   If your birth time is earlier, maybe:");
    add(reading_line(kMoon, c.moon_earlier));
    add(reading_line(kAscendant, c.ascendant_earlier));
    add("   If your birth time is later, maybe:");
    add(reading_line(kMoon, c.moon_later));
    add(reading_line(kAscendant, c.ascendant_later));
    auto at = std::search(section.begin(), section.end(), expected.begin(), expected.end());
    EXPECT_NE(at, section.end()) << c.moon << " " << c.ascendant;
  }
}

TEST(ReportReading, EveryEntryIsWithinItsGroupsLengths) {
  struct Bounds {
    const char* group;
    std::size_t shortest, longest;
  } bounds[kReadingGroups] = {
      {"Sun", 158, 202},   {"Moon", 86, 127},    {"Mercury", 75, 129},  {"Venus", 49, 106},
      {"Mars", 52, 101},   {"Jupiter", 40, 114}, {"Saturn", 44, 111},   {"Uranus", 44, 87},
      {"Neptune", 39, 96}, {"Pluto", 53, 102},   {"Ascendant", 21, 52},
  };
  for (int g = 1; g <= kReadingGroups; ++g) {
    for (int s = 1; s <= 12; ++s) {
      std::size_t length = reading_entry(g, s).size();
      EXPECT_GE(length, bounds[g - 1].shortest) << bounds[g - 1].group << " sign " << s;
      EXPECT_LE(length, bounds[g - 1].longest) << bounds[g - 1].group << " sign " << s;
    }
  }
}

}  // namespace
