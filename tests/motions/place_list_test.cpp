/*
 * Checks the step that turns the PLANNERS list and the subject records into the place list
 * MOTIONS, and the reader that takes that list back in. The options of a subject record become a
 * first month and a length, planners of one location code are merged into one period, and a period
 * is counted as 31 days a month. Input that can't be used must end in a RunFailure whose action
 * names the file or the value, with no MOTIONS file written. The tests work on relative file
 * names, so those that touch files first hold a TempDir.
 */
#include "motions/place_list.h"

#include <gtest/gtest.h>

#include "motions_fixture.h"
#include "platform/files.h"

namespace {

using motions_fixture::options;
using motions_fixture::write_planners;
using motions_fixture::write_subject;

// The failure action of a step, or "" when it succeeded.
template <typename Step>
std::string failure_of(Step step) {
  // Only RunFailure is caught, so an exception of another type still fails the test. The empty
  // text for success lets one EXPECT_EQ check either outcome.
  try {
    step();
  } catch (const motions::RunFailure& failure) {
    return failure.action;
  }
  return "";
}

// A month is held as year * 12 + month, so 9112 is 91 * 12 + 12 = 1104 and 9201 follows as 1105.
// Without a P option the length is one month, while P(Z), which is no length code, gives 0 here.
// F(R) gives twelve months even beside P(Q), but F(R2) leaves the three months of P(Q) in force.
// Without an H option the holidays name is HOLIDAYS.
TEST(PlaceList, OptionsGiveLengthAndFirstMonth) {
  struct Case {
    const char* options;
    int months;
    int first_month;
    const char* holidays;
  } cases[] = {
      {"A,E,C(BRAVIK),H(HOLIDAYS),I(9103),P(Q),S(B),V(1.6)", 3, 91 * 12 + 3, "HOLIDAYS"},
      {"A,E,F(R),C(BRAVIK),H(HOL91),I(9106),P(Q),S(B),V(1.6)", 12, 91 * 12 + 6, "HOL91"},
      {"A,E,F(R2),C(BRAVIK),I(9106),P(Q),S(B),V(1.6)", 3, 91 * 12 + 6, "HOLIDAYS"},
      {"A,E,C(BRAVIK),I(9112),S(B),V(1.6)", 1, 1104, "HOLIDAYS"},
      {"A,E,I(9201),P(Y)", 12, 92 * 12 + 1, "HOLIDAYS"},
      {"A,E,I(9201),P(7)", 7, 92 * 12 + 1, "HOLIDAYS"},
      {"A,E,I(9201),P(.)", 10, 92 * 12 + 1, "HOLIDAYS"},
      {"A,E,I(9201),P(Z)", 0, 92 * 12 + 1, "HOLIDAYS"},
      // The comma put in front finds an option at the very start.
      {"I(8909),P(2),A,E", 2, 89 * 12 + 9, "HOLIDAYS"},
  };
  test_support::TempDir dir;
  for (const auto& c : cases) {
    // The record is written over on each pass. Only its options change, so the place and zone
    // checked below must come out the same for all rows.
    write_subject("MARY", c.options);
    const motions::PlannerUse use = motions::read_planner_use("MARY");
    EXPECT_EQ(use.months, c.months) << c.options;
    EXPECT_EQ(use.first_month, c.first_month) << c.options;
    EXPECT_EQ(use.holidays, c.holidays) << c.options;
    EXPECT_EQ(use.place_code, "N40W75") << c.options;
    EXPECT_EQ(use.zone, "5") << c.options;
    EXPECT_EQ(use.place_name, "PHILADELPHIA, PA") << c.options;
  }
}

TEST(PlaceList, DatesAndDegreesOfThePlaceList) {
  EXPECT_EQ(motions::month_index(91, 12), 1104);
  // 1104 is 92 * 12 with nothing left over, so a plain division would give month 0 of 1992. The
  // way back from an index has to land on December 1991.
  EXPECT_EQ(motions::start_date_of(1104), "911201");
  EXPECT_EQ(motions::start_date_of(motions::month_index(91, 3)), "910301");
  EXPECT_EQ(motions::start_date_of(motions::month_index(0, 1)), "000101");

  // East longitudes and south latitudes are negative: S34E151 gives -34 and -151. The text form
  // has two decimals and a blank in place of the sign when the number isn't negative, which is how
  // it stands in MOTIONS.
  struct Case {
    const char* code;
    int latitude, longitude;
    const char* latitude_text;
    const char* longitude_text;
  } cases[] = {
      {"S34E151", -34, -151, "-34.00", "-151.00"},
      {"N40W75", 40, 75, " 40.00", " 75.00"},
      {"N51E0", 51, 0, " 51.00", " 0.00"},
  };
  for (const auto& c : cases) {
    const motions::CodeDegrees d = motions::degrees_of_place_code(c.code);
    EXPECT_EQ(d.latitude, c.latitude) << c.code;
    EXPECT_EQ(d.longitude, c.longitude) << c.code;
    EXPECT_EQ(motions::degrees_text(d.latitude), c.latitude_text) << c.code;
    EXPECT_EQ(motions::degrees_text(d.longitude), c.longitude_text) << c.code;
  }
}

// MARY covers months 1095 to 1097 and JOHN 1098 to 1109, so their shared place runs over 15
// months, 15 * 31 = 465 days from 910301. ANN adds 31 days at a second place. The planner days are
// summed per planner, (3 + 12 + 1) * 31 = 496; they equal the place days here only because MARY
// and JOHN don't overlap.
TEST(PlaceList, PlannersOfOnePlaceShareOnePeriod) {
  test_support::TempDir dir;
  write_subject("MARY", options("9103", "Q"));
  write_subject("JOHN", options("9106", "Y"));
  write_subject("ANN", options("9201", "M"), "S34E151");
  write_planners("MARY,JOHN\r\nANN\r\n");
  int dots = 0;
  const motions::WorkTotals totals = motions::build_place_list([&] { ++dots; });
  EXPECT_EQ(dots, 2);
  EXPECT_EQ(totals.place_days, 465 + 31);
  EXPECT_EQ(totals.planner_days, (3 + 12 + 1) * 31);
  const std::vector<std::string> expected = {
      "N40W75",  "HOLIDAYS", "PHILADELPHIA, PA", " 465", "910301", "5", " 75.00",  " 40.00",
      "S34E151", "HOLIDAYS", "PHILADELPHIA, PA", " 31",  "920101", "5", "-151.00", "-34.00"};
  // A place takes eight lines in a fixed order, and the reader depends on that order. The file
  // keeps the blank before a positive number; the reader drops it from the longitude and latitude
  // but leaves it in the day count text.
  EXPECT_EQ(motions_fixture::file_lines("MOTIONS"), expected);

  motions::PlaceListReader reader;
  reader.open();
  motions::PlaceRecord record;
  ASSERT_TRUE(reader.next(record));
  EXPECT_EQ(record.day_count, 465);
  EXPECT_EQ(record.day_count_text, " 465");
  EXPECT_EQ(record.longitude, "75.00");
  EXPECT_EQ(record.latitude, "40.00");
  EXPECT_EQ(record.place_name, "PHILADELPHIA, PA");
  ASSERT_TRUE(reader.next(record));
  EXPECT_EQ(record.code, "S34E151");
  EXPECT_EQ(record.longitude, "-151.00");
  // The end of the list after a whole record is an ordinary false, not a failure.
  EXPECT_FALSE(reader.next(record));
}

// One line of a sound record is spoilt per case. The day count must fit a whole number and not be
// negative, the zone and the degrees must be finite and in range, and 91.00 is refused as a
// latitude although it reads well as a number.
TEST(PlaceList, ADamagedPlaceListIsRefused) {
  const std::vector<std::string> good = {"N40W75", "HOLIDAYS", "PHILADELPHIA, PA", " 31",
                                         "920101", "5",        " 75.00",           " 40.00"};
  struct Case {
    std::size_t line;  // from 0
    const char* text;
  };
  const Case cases[] = {
      {3, "-9201020101"},  // a day count past the whole numbers (found by fuzzing)
      {3, "99999999999"}, {3, "-5"},  {5, "1e300"}, {5, "nan"},
      {6, "1e300"},       {7, "inf"}, {7, "91.00"},
  };
  for (const auto& c : cases) {
    test_support::TempDir dir;
    std::vector<std::string> lines = good;
    lines[c.line] = c.text;
    platform::write_lines("MOTIONS", lines);
    motions::PlaceListReader reader;
    // Opening stands outside failure_of, so the refusal has to come from next, when the record is
    // read.
    reader.open();
    motions::PlaceRecord record;
    EXPECT_EQ(failure_of([&] { reader.next(record); }), "read file MOTIONS,") << c.text;
  }
}

// end_month is the month after the last one: 1104 with one month ends at 1105. The earlier planner
// covers 1100 and 1101 and would end at 1102, so merging must take the smaller start and keep the
// larger end. Adding in this order shows that the start can move back after the place exists.
TEST(PlaceList, AnEarlierPlannerMovesThePlaceStartBack) {
  std::vector<motions::Place> places;
  motions::PlannerUse later, earlier;
  later.months = 1;
  later.first_month = 1104;
  earlier.months = 2;
  earlier.first_month = 1100;
  later.place_code = earlier.place_code = "N40W75";
  motions::add_planner_to_places(later, places);
  motions::add_planner_to_places(earlier, places);
  ASSERT_EQ(places.size(), 1u);
  EXPECT_EQ(places[0].first_month, 1100);
  EXPECT_EQ(places[0].end_month, 1105);

  // A length code that is none (0 months) still needs its first month: the
  // planner transit file gives it one.
  motions::PlannerUse no_length = later;
  no_length.months = 0;
  no_length.first_month = 1105;
  motions::add_planner_to_places(no_length, places);
  EXPECT_EQ(places[0].end_month, 1106);
}

// A case passes only if the failure names the right file or value and MOTIONS is absent
// afterwards. The table holds bare pointers into the strings built above it, so those strings have
// to be declared first and stay unchanged while the loop runs.
TEST(PlaceList, BadInputGivesAClearFailureAndNoPlaceList) {
  struct Case {
    const char* name;
    const char* planners;  // nullptr: no PLANNERS file
    const char* record;    // written as MARY.NAT; nullptr: none
    const char* action;
  };
  const std::string good = motions_fixture::subject_record(options("9103"), "N40W75");
  const std::string no_chart =
      motions_fixture::subject_record(options("9103"), "N40W75", "5,75.10,40.00,X", false);
  const std::string no_use_date =
      motions_fixture::subject_record("A,E,C(BRAVIK),P(Q),V(1.6)", "N40W75");
  const std::string bad_use_date =
      motions_fixture::subject_record("A,E,C(BRAVIK),I(9113),P(Q),V(1.6)", "N40W75");
  const std::string bad_code = motions_fixture::subject_record(options("9103"), "..\\N40W75");
  const std::string bad_holidays =
      motions_fixture::subject_record("A,E,H(../HOL),I(9103),P(M)", "N40W75");
  // Hostile names of any length are cut on the failure screen.
  const std::string long_name = std::string(5000, 'A') + "\r\n";
  // A name is shown up to 40 characters, followed by three dots.
  const std::string long_name_action =
      "use the planner name " + std::string(40, 'A') + "... as a file name,";
  const std::string long_code =
      motions_fixture::subject_record(options("9103"), "N40W75" + std::string(300, '0'));
  // The cut counts the whole code: the 6 characters of N40W75 and 34 zeros make the 40 that are
  // shown.
  const std::string long_code_action =
      "use the location code N40W75" + std::string(34, '0') + "... of MARY.NAT as a file name,";
  // Numbers that are none would fill the place files with positions that
  // are no numbers.
  const std::string huge_zone = motions_fixture::subject_record(
      options("9103"), "N40W75", "1e300,75.10,40.00,PHILADELPHIA, PA");
  const std::string nan_zone = motions_fixture::subject_record(options("9103"), "N40W75",
                                                               "nan,75.10,40.00,PHILADELPHIA, PA");
  std::string nan_chart = good;
  // The number is replaced together with its blanks, so the line layout stays whole and only the
  // value is wrong. If the sample record no longer held 7.25, replace would throw here instead of
  // testing nothing.
  nan_chart.replace(nan_chart.find(" 7.25 "), 6, " nan ");
  const std::string past_pole = motions_fixture::subject_record(options("9103"), "N91W75");
  const Case cases[] = {
      {"no planners list", nullptr, good.c_str(), "read file PLANNERS,"},
      {"zone 1e300", "MARY\r\n", huge_zone.c_str(), "read the planner zone in file MARY.NAT,"},
      {"zone nan", "MARY\r\n", nan_zone.c_str(), "read the planner zone in file MARY.NAT,"},
      {"chart number nan", "MARY\r\n", nan_chart.c_str(), "read the natal chart in file MARY.NAT,"},
      {"latitude past the pole", "MARY\r\n", past_pole.c_str(),
       "use the location code N91W75 of MARY.NAT as a file name,"},
      {"planner name of 5000 characters", long_name.c_str(), good.c_str(),
       long_name_action.c_str()},
      {"location code of 306 characters", "MARY\r\n", long_code.c_str(), long_code_action.c_str()},
      {"no subject record", "MARY\r\n", nullptr, "read file MARY.NAT,"},
      {"no chart block", "MARY\r\n", no_chart.c_str(), "read the natal chart in file MARY.NAT,"},
      {"no use date", "MARY\r\n", no_use_date.c_str(),
       "read the planner options in file MARY.NAT,"},
      {"month 13", "MARY\r\n", bad_use_date.c_str(), "read the planner options in file MARY.NAT,"},
      {"planner name leaves the directory", "../MARY\r\n", good.c_str(),
       "use the planner name ../MARY as a file name,"},
      {"location code leaves the directory", "MARY\r\n", bad_code.c_str(),
       "use the location code ..\\N40W75 of MARY.NAT as a file name,"},
      {"holidays name leaves the directory", "MARY\r\n", bad_holidays.c_str(),
       "use the holidays name ../HOL of MARY.NAT as a file name,"},
  };
  for (const auto& c : cases) {
    // A new directory per case keeps a PLANNERS or MARY.NAT of the case before from standing in
    // for one that is meant to be absent.
    test_support::TempDir dir;
    if (c.planners) write_planners(c.planners);
    if (c.record) test_support::write_file("MARY.NAT", c.record);
    EXPECT_EQ(failure_of([] { motions::build_place_list(); }), c.action) << c.name;
    EXPECT_FALSE(platform::file_exists("MOTIONS")) << c.name;
  }
}

TEST(PlaceList, AtMost99Planners) {
  // Every place comes from a planner, so 99 planners also bound the places.
  test_support::TempDir dir;
  std::string planners;
  for (int i = 0; i < 99; ++i) {
    const std::string name = "P" + std::to_string(i);
    // The codes are all different: 0 to 89 give N0W75 to N89W75, and 90 to 98 go on with N0W76 to
    // N8W76. The latitude has to stay within 90 degrees, hence the step to the next longitude.
    write_subject(name, options("9103"),
                  "N" + std::to_string(i % 90) + "W" + std::to_string(75 + i / 90));
    planners += name + "\r\n";
  }
  write_planners(planners);
  EXPECT_EQ(failure_of([] { motions::build_place_list(); }), "");
  // The list of the run that succeeded is removed first; otherwise the last check would find it
  // and say nothing about the refused run.
  platform::delete_file("MOTIONS");
  // P0 is already in the list, so the limit counts names as they are listed, repeats included.
  write_planners(planners + "P0\r\n");
  EXPECT_EQ(failure_of([] { motions::build_place_list(); }),
            "fit more than 99 planners into one run,");
  EXPECT_FALSE(platform::file_exists("MOTIONS"));
}

TEST(PlaceList, PlannerNamesAreReadInCapitals) {
  test_support::TempDir dir;
  write_subject("MARY", options("9103"));
  // The subject record is stored under capitals, so on a file system that tells case apart the
  // name must be raised before the file is opened.
  write_planners("mary\r\n");
  EXPECT_EQ(motions::planner_names(), std::vector<std::string>{"MARY"});
  EXPECT_EQ(failure_of([] { motions::build_place_list(); }), "");
}

}  // namespace
