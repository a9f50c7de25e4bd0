#include "natal/field_checks.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "astro/astronomy.h"
#include "natal/subject.h"

namespace natal {
namespace {

const std::string kFill(1, kFillChar);

TEST(FieldChecks, DatesToStoredForm) {
  struct {
    const char* typed;
    std::optional<std::string> birth;  // empty: fails
  } cases[] = {
      {"12/31/62", "621231"},
      {"12-31-62", "621231"},
      {"1/5/62", "620105"},
      {"621231", "621231"},
      {"12/31", std::nullopt},
      {"12,31,62", std::nullopt},
      {"1a/31/62", std::nullopt},
      {"13/01/62", std::nullopt},
      {"12/32/62", std::nullopt},
      {"04/31/62", std::nullopt},
      {"02/29/64", "640229"},
      {"02/29/63", std::nullopt},
      {"02/29/00", std::nullopt},  // 1900 was no leap year
      {"12/31/1962", "621231"},
      {"1/5/1962", "620105"},
      {"12/31/2001", "20011231"},
      {"19621231", "621231"},
      {"20011231", "20011231"},
      {"621331", std::nullopt},
      {"", std::nullopt},
      // Four-digit years of 1900 to 2099; 2000 and 2096 are leap years.
      {"02/29/2000", "20000229"},
      {"20960229", "20960229"},
      {"02/29/2100", std::nullopt},
      {"12/31/1899", std::nullopt},
      {"1/1/2100", std::nullopt},
      {"18991231", std::nullopt},
      {"02/29/2001", std::nullopt},
      {"2001123", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(parse_birth_date(c.typed), c.birth) << c.typed;

  struct {
    const char* typed;
    std::optional<std::string> use;
  } use_cases[] = {
      {"1/92", "9201"},          {"01/92", "9201"},        {"1-92", "9201"},
      {"9201", "9201"},          {"01/1992", "9201"},      {"13/92", std::nullopt},
      {"1,92", std::nullopt},    {"0192", std::nullopt},   {"", std::nullopt},
      {"1/2027", "202701"},      {"01-2027", "202701"},    {"202701", "202701"},
      {"199201", "9201"},        {"1/2100", std::nullopt}, {"189912", std::nullopt},
      {"13/2027", std::nullopt}, {"01/202", std::nullopt},
  };
  for (const auto& c : use_cases) EXPECT_EQ(parse_use_date(c.typed), c.use) << c.typed;
}

TEST(FieldChecks, TimeToStoredFormWithItsGuess) {
  struct {
    const char* typed;
    const char* stored;
    bool certain;
  } cases[] = {
      {"5:30P", "1730", true},   {"5.30 PM", "1730", true}, {"05:30P", "1730", true},
      {"12:15P", "1215", true},  {"12:15A", "0015", true},  {"9:05A", "0905", true},
      {"9:05 am", "0905", true}, {"0530P", "1730", false},  {"5:30", "0530", false},
      {"5:75P", "1775", false},  {"13:30P", "1330", false}, {"5:3P", "1253", false},
      {"5:300P", "5300", false}, {"", "0000", false},
  };
  for (const auto& c : cases) {
    TimeParse t = parse_time(c.typed);
    EXPECT_EQ(t.stored, c.stored) << c.typed;
    EXPECT_EQ(t.certain, c.certain) << c.typed;
  }
}

TEST(FieldChecks, CoordinatesAndZone) {
  struct {
    const char* typed;
    bool passed;
    const char* latitude;
    const char* longitude;
    const char* zone;
    std::string message;
  } cases[] = {
      {"40N34 75W10 5", true, "40.34", "75.10", "5", ""},
      {"75W10 40N34 5", true, "40.34", "75.10", "5", ""},
      {"33S52/151E13/-10", true, "-33.52", "-151.13", "-10", ""},
      // The display form of a short latitude, and typed runs of blanks.
      {"40N   75W10    5", true, "40.", "75.10", "5", ""},
      {"40N5 75W10 5", true, "40.05", "75.10", "5", ""},
      {"90S00 180E00 12", true, "-90.00", "-180.00", "12", ""},
      {"40N34 75W10", false, "", "", "", std::string(message::zone_missing)},
      {"40.34 -75.10 5", false, "40.34", "-75.10", "5", std::string(message::decimal_guess)},
      // Converts into itself: refused instead of being offered for ever.
      {"40 75 5.5", false, "", "", "", cannot_figure_message("40 75 5.5")},
      {"40 75 5", false, "", "", "", cannot_figure_message("40 75 5")},
      {"91N00 75W10 5", false, "", "", "", cannot_figure_message("91N00 75W10 5")},
      {"90N01 75W10 5", false, "", "", "", cannot_figure_message("90N01 75W10 5")},
      {"40N60 75W10 5", false, "", "", "", cannot_figure_message("40N60 75W10 5")},
      {"40N34 181W00 5", false, "", "", "", cannot_figure_message("40N34 181W00 5")},
      {"4ON34 75W10 5", false, "", "", "", cannot_figure_message("4ON34 75W10 5")},
      {"40N345 75W10 5", false, "", "", "", cannot_figure_message("40N345 75W10 5")},
      // A guess that cannot be read either is shown with the message about it.
      {"40.34 75 5", false, "", "", "5", cannot_figure_message("40N34 75 5")},
      {"91.00 75.10 5", false, "", "", "5", cannot_figure_message("91N00 75W10 5")},
  };
  for (const auto& c : cases) {
    PlaceParse p = parse_place(c.typed);
    EXPECT_EQ(p.passed, c.passed) << c.typed;
    EXPECT_EQ(p.message, c.message) << c.typed;
    if (c.passed || p.rewritten) {
      EXPECT_EQ(p.latitude, c.latitude) << c.typed;
      EXPECT_EQ(p.longitude, c.longitude) << c.typed;
      EXPECT_EQ(p.zone, c.zone) << c.typed;
    }
  }
  // The guess is shown in the field, padded to its width.
  EXPECT_EQ(parse_place("40.34 -75.10 5").rewritten, "40N34 75E10 5     ");
  EXPECT_EQ(parse_place("40.34 75 5").rewritten, "40N34 75 5        ");
  EXPECT_TRUE(zone_ok("-5.5"));
  EXPECT_TRUE(zone_ok(""));
  EXPECT_FALSE(zone_ok("EST"));
}

// The checks on leaving a field, with their messages and the text a field
// is given back.
TEST(FieldChecks, CheckOnLeavingAField) {
  struct {
    Field field;
    std::string text;
    bool appointment_book;
    std::string message;  // empty: passes
    std::optional<std::string> rewritten;
  } cases[] = {
      {Field::title, "", false, std::string(message::title), {}},
      {Field::title, "." + kFill + kFill, false, "", {}},
      {Field::filename, kFill + kFill, false, std::string(message::file_guess), "M6253   "},
      {Field::filename, "MARY", false, "", {}},
      {Field::filename, "mary_1", false, "", {}},
      {Field::filename, "CON", false, std::string(message::file_name), {}},
      {Field::filename, "LPT1", false, std::string(message::file_name), {}},
      {Field::filename, "../X", false, std::string(message::file_name), {}},
      {Field::filename, "A.B", false, std::string(message::file_name), {}},
      {Field::implications, "", false, "", {}},
      {Field::implications, "SID", false, "", {}},
      {Field::holidays, "HOL(91)", false, std::string(message::database_name), {}},
      {Field::holidays, "NUL", false, std::string(message::database_name), {}},
      {Field::birthday, "12/31/62", false, "", {}},
      {Field::birthday, "12/31", false, std::string(message::date), {}},
      {Field::time, "5:30P", false, "", {}},
      {Field::time, "0530P", false, std::string(message::time), {}},
      {Field::birth_coordinates, "40N34 75W10 5" + kFill, false, "", {}},
      {Field::birth_coordinates, " 40n34 75w10 5", false, "", {}},
      {Field::planner_coordinates, "40N34 75W10 EST", false, std::string(message::zone), {}},
      {Field::planner_coordinates, "40N34 75W10 13", false, std::string(message::zone), {}},
      {Field::planner_coordinates, "21S08 175W12 -13", false, "", {}},
      {Field::planner_coordinates, "21S08 175W12 -15", false, std::string(message::zone), {}},
      {Field::planner_coordinates, "40N34 75W10 5-", false, std::string(message::zone), {}},
      {Field::planner_coordinates, "40N34 75W10 -5.5", false, "", {}},
      {Field::birth_coordinates, "40.34 -75.10 5", false, std::string(message::decimal_guess),
       "40N34 75E10 5     "},
      {Field::use_date, "01/1992", false, "", {}},
      {Field::use_date, "01/2100", false, std::string(message::date), {}},
      {Field::size, "", false, "", {}},
      {Field::size, "p", false, "", {}},
      {Field::size, "X", false, std::string(message::size), {}},
      {Field::size, "BP", false, std::string(message::size), {}},
      {Field::months, "", false, "", {}},  // not tested without an appointment book
      {Field::months, "", true, std::string(message::months_missing), {}},
      {Field::months, "13", true, std::string(message::months), {}},
      {Field::notes, "anything", false, "", {}},
  };
  for (const auto& c : cases) {
    const FieldSpot& spot = spot_of(c.field);
    CheckResult r = check_field(spot.row, spot.column, c.text, "MARY SMITH", c.appointment_book);
    EXPECT_EQ(r.passed, c.message.empty()) << c.text;
    EXPECT_EQ(r.message, c.message) << c.text;
    EXPECT_EQ(r.rewritten, c.rewritten) << c.text;
    if (!r.passed) {
      EXPECT_EQ(r.row, spot.row) << c.text;
      EXPECT_EQ(r.column, spot.column) << c.text;
    }
  }
}

TEST(FieldChecks, CodesNamesAndLocation) {
  struct {
    const char* typed;
    std::optional<std::string> months;
  } months[] = {
      {"1", "M"}, {"03", "Q"}, {"12", "Y"}, {"6", "6"}, {"y", "Y"},
      {"0", {}},  {"13", {}},  {"99", {}},  {"2Q", {}}, {"", {}},
  };
  for (const auto& c : months) EXPECT_EQ(parse_months(c.typed), c.months) << c.typed;

  EXPECT_EQ(guess_file_name("MARY SMITH"), "M6253   ");
  EXPECT_EQ(guess_file_name(" .mary"), "M6      ");  // starts at the first letter
  EXPECT_EQ(guess_file_name("Bobby Brown"), "B1165   ");
  EXPECT_EQ(guess_file_name("."), "        ");

  EXPECT_EQ(subject_name_from_tail(" mary.nat "), "MARY");
  EXPECT_EQ(subject_name_from_tail("ABCDEFGHIJ"), "ABCDEFGH");
  EXPECT_EQ(subject_name_from_tail(""), "");

  EXPECT_EQ(field_value("A" + kFill + "B" + kFill + "  "), "A B");

  EXPECT_EQ(location_code("-33.52", "-151.13"), "S34E151");
  EXPECT_EQ(location_code("40.34", "75.10"), "N41W75");
  EXPECT_EQ(location_code("40.", "0.29"), "N40W0");  // 0.29 * 1.66 is just below a half
}

TEST(FieldChecks, DisplayForms) {
  EXPECT_EQ(place_display("40.34", "75.10", "5"), "40N34 75W10  5");
  EXPECT_EQ(place_display("-33.52", "-151.13", "-10"), "33S52 151E13 -10");
  EXPECT_EQ(place_display("40.", "75", "5"), "40N   75W0   5");
  EXPECT_EQ(place_display("", "", ""), "");
  // A single stored minute digit is tens of minutes, and reads back so.
  EXPECT_EQ(place_display("40.5", "-75.1", "5"), "40N50 75E10  5");
  PlaceParse again = parse_place(place_display("40.5", "-75.1", "5"));
  EXPECT_EQ(again.latitude + " " + again.longitude, "40.50 -75.10");
  EXPECT_EQ(birth_date_display("621231"), "12/31/62");
  EXPECT_EQ(birth_date_display("19621231"), "12/31/62");
  EXPECT_EQ(use_date_display("9201"), "01/92");
  EXPECT_EQ(birth_date_display("20011231"), "12/31/2001");
  EXPECT_EQ(use_date_display("202701"), "01/2027");
  struct {
    const char* stored;
    const char* shown;
  } times[] = {{"1730", " 5:30 PM"}, {"0905", "09:05 AM"},  {"1215", "12:15 PM"},
               {"0015", "00:15 AM"}, {"2359", " 11:59 PM"}, {"", ""}};
  for (const auto& t : times) EXPECT_EQ(time_display(t.stored), t.shown) << t.stored;
}

// A form as a user fills it in for MARY.
FormTexts mary_form() {
  FormTexts t;
  t[Field::title] = "Mary Smith" + kFill + kFill;
  t[Field::filename] = "mary";
  t[Field::birthday] = "12/31/62";
  t[Field::time] = "5:30p";
  t[Field::birth_location] = "ALLENTOWN, PA";
  t[Field::birth_coordinates] = "40N36 75W28 5";
  t[Field::use_date] = "1/92";
  t[Field::planner_location] = "SYDNEY";
  t[Field::planner_coordinates] = "33S52 151E13 -10";
  t[Field::size] = "";
  t[Field::months] = "y";
  t[Field::notes] = "notes, with a comma";
  t[Field::mailing1] = "1 MAIN ST";
  return t;
}

TEST(FieldChecks, FullCheckConvertsEverythingAndBuildsTheOptionsLine) {
  FormTexts texts = mary_form();
  Subject s;
  s.forecast = true;
  s.appointment_book = true;
  CheckResult r = check_all(texts, s);
  ASSERT_TRUE(r.passed) << r.message;
  EXPECT_EQ(r.row, 2);
  EXPECT_EQ(r.column, 11);
  EXPECT_EQ(s.name, "MARY");
  EXPECT_EQ(s.title, "Mary Smith");
  EXPECT_EQ(s.birth_date + s.birth_time + s.birth_zone, "62123117305");
  EXPECT_EQ(s.birth_latitude + " " + s.birth_longitude, "40.36 75.28");
  EXPECT_EQ(s.location_code, "S34E151");
  EXPECT_EQ(s.options_line, "A,E,F(R2),C(BRAVIK),H(HOLIDAYS),I(9201),P(Y),S(B),V(1.6)");
  EXPECT_EQ(texts[Field::birthday], "12/31/62");
  EXPECT_EQ(texts[Field::time], " 5:30 PM");
  EXPECT_EQ(texts[Field::planner_coordinates], "33S52 151E13 -10");
  EXPECT_EQ(texts[Field::filename], "MARY");
  EXPECT_EQ(texts[Field::implications], "BRAVIK");
  EXPECT_EQ(texts[Field::mailing1], "1 MAIN ST");
}

TEST(FieldChecks, FullCheckStopsInOrderAndShowsOnlyWhatItConverted) {
  struct {
    const char* what;
    Field field;
    std::string text;
    bool appointment_book;
    std::string message;
    Field stops_at;
  } cases[] = {
      {"no title", Field::title, "", false, std::string(message::title), Field::title},
      {"bad birth zone", Field::birth_coordinates, "40N36 75W28 X", false,
       std::string(message::zone), Field::birth_coordinates},
      {"no file name", Field::filename, "", false, std::string(message::file_guess),
       Field::filename},
      {"device name", Field::filename, "aux", false, std::string(message::file_name),
       Field::filename},
      {"holidays name", Field::holidays, "A,B", false, std::string(message::database_name),
       Field::holidays},
      {"uncertain time", Field::time, "5:30", false, std::string(message::time), Field::time},
      {"size", Field::size, "Q", false, std::string(message::size), Field::size},
      {"months", Field::months, "99", true, std::string(message::months), Field::months},
  };
  for (const auto& c : cases) {
    FormTexts texts = mary_form();
    texts[c.field] = c.text;
    Subject s;
    s.appointment_book = c.appointment_book;
    CheckResult r = check_all(texts, s);
    EXPECT_FALSE(r.passed) << c.what;
    EXPECT_EQ(r.message, c.message) << c.what;
    EXPECT_EQ(r.row, spot_of(c.stops_at).row) << c.what;
    EXPECT_EQ(r.column, spot_of(c.stops_at).column) << c.what;
  }

  // The coordinates come before the title.
  FormTexts both = mary_form();
  both[Field::title] = "";
  both[Field::planner_coordinates] = "33S52 151E13";
  Subject first;
  EXPECT_EQ(check_all(both, first).message, message::zone_missing);

  // Stopped at the title: the birth place was converted (display form), the
  // birth date and time not yet (typed text kept).
  FormTexts texts = mary_form();
  texts[Field::title] = kFill;
  texts[Field::birth_coordinates] = "40n36/75w28/5";
  texts[Field::birthday] = "12-31-62";
  Subject s;
  check_all(texts, s);
  EXPECT_EQ(texts[Field::birth_coordinates], "40N36 75W28  5");
  EXPECT_EQ(texts[Field::birthday], "12-31-62");
  EXPECT_EQ(texts[Field::time], "5:30p");

  // Stopped at the time: the birth date is shown in display form again.
  texts = mary_form();
  texts[Field::birthday] = "621231";
  texts[Field::time] = "0530P";
  check_all(texts, s);
  EXPECT_EQ(texts[Field::birthday], "12/31/62");
  EXPECT_EQ(texts[Field::time], "0530P");
  EXPECT_EQ(s.birth_time, "1730");  // the guess is kept

  // The empty file name takes the guess from the title.
  texts = mary_form();
  texts[Field::filename] = "";
  check_all(texts, s);
  EXPECT_EQ(texts[Field::filename], "M6253");
  EXPECT_EQ(s.name, "M6253");
}

TEST(FieldChecks, MonthsCodeIsAlwaysReadableInTheOptionsLine) {
  for (const char* months : {"", "99", "0"}) {
    FormTexts texts = mary_form();
    texts[Field::months] = months;
    Subject s;  // no appointment book: the months are not checked
    ASSERT_TRUE(check_all(texts, s).passed) << months;
    EXPECT_EQ(s.months, "M") << months;
    EXPECT_NE(s.options_line.find(",P(M),"), std::string::npos) << months;
  }
}

TEST(FieldChecks, FullCheckRefusesABirthPlaceWithoutKochCusps) {
  FormTexts texts = mary_form();
  texts[Field::birth_coordinates] = "89N00 75W28 5";
  texts[Field::time] = "11:30A";
  // At 89 degrees the intermediate cusps exist only with the midheaven near
  // 0 or 180 degrees of right ascension, which this moment is not.
  astro::Moment m = astro::compute_moment(
      {.date = "621231", .clock = "1130", .zone = 5, .longitude = 75.28, .latitude = 89.00},
      astro::Mode::natal);
  ASSERT_EQ(m.cusp_status, astro::CuspStatus::no_koch_cusps);
  Subject s;
  CheckResult r = check_all(texts, s);
  EXPECT_FALSE(r.passed);
  EXPECT_EQ(r.message, message::no_koch_cusps);
  EXPECT_EQ(r.row, 4);
  EXPECT_EQ(r.column, 62);
  // Every value was converted before this last step.
  EXPECT_EQ(texts[Field::time], "11:30 AM");
  EXPECT_EQ(texts[Field::birth_coordinates], "89N00 75W28  5");
}

}  // namespace
}  // namespace natal
