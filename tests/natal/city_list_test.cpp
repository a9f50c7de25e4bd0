// The city list on the headless platform: the sorted store, the browser's
// keys with scripted key presses, the missing-file notice and the appending
// of new places at save.
#include "natal/city_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "natal/field_checks.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "test_support.h"

namespace {

using natal::City;
using natal::CityList;

std::string trimmed(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// A fresh directory, a headless platform and a city list over them.
class CityListTest : public ::testing::Test {
 protected:
  void write_cities(const std::vector<std::string>& lines) {
    ASSERT_TRUE(platform::write_lines("CITIES.DAT", lines));
  }
  // "CITY 01" to "CITY nn", each at 40N00 75W00 5, in reverse order.
  void write_numbered_cities(int count) {
    std::vector<std::string> lines;
    for (int n = count; n >= 1; --n) {
      char line[40];
      std::snprintf(line, sizeof line, "40N00 75W00 5     CITY %02d", n);
      lines.push_back(line);
    }
    write_cities(lines);
  }
  // A new run: a new platform and a new city list, the files kept.
  void restart() {
    p = std::make_unique<platform::HeadlessPlatform>();
    cities = std::make_unique<CityList>(*p, look);
  }
  int browse(std::string_view keys) {
    p->keys.add(keys);
    return cities->browse_cities();
  }
  std::string screen_text(int row, int column, int length) const {
    return p->screen().text(row, column, length);
  }
  // The name shown in a window row (rows 16 to 23).
  std::string shown_name(int row) const { return trimmed(screen_text(row, 3, 36)); }
  // The window row that holds the marker; 0 when none does.
  int marker_row() const {
    for (int row = 16; row <= 23; ++row)
      if (p->screen().code_at(row, 1) == 16) return row;
    return 0;
  }
  int sounds(const std::string& first_tone) const {
    return static_cast<int>(std::count(p->sounds.log.begin(), p->sounds.log.end(), first_tone));
  }
  int buzzes() const { return sounds("tone 77 0.3") / 7; }

  test_support::TempDir dir;
  natal::Look look;
  std::unique_ptr<platform::HeadlessPlatform> p = std::make_unique<platform::HeadlessPlatform>();
  std::unique_ptr<CityList> cities = std::make_unique<CityList>(*p, look);
};

TEST_F(CityListTest, ShowsTheCitiesSortedWithHeadingGuideAndBottomLine) {
  write_cities(
      {"42N22 71W04 5     BOSTON", "33N45 84W23 5     ATLANTA", "41N53 87W38 6     CHICAGO"});
  int chosen = browse("<DOWN><ENTER>");

  EXPECT_EQ(chosen, 2);
  EXPECT_EQ(cities->city(2).name, "BOSTON");
  EXPECT_EQ(cities->city(2).coordinates, "42N22 71W04 5     ");
  EXPECT_EQ(shown_name(16), "ATLANTA");
  EXPECT_EQ(shown_name(17), "BOSTON");
  EXPECT_EQ(shown_name(18), "CHICAGO");
  EXPECT_EQ(screen_text(17, 39, 18), "42N22 71W04 5     ");
  EXPECT_EQ(screen_text(19, 1, 56), std::string(56, ' '));  // no fourth city
  EXPECT_EQ(marker_row(), 17);
  // The indicator: row 1/3 x 8 + 16, rounded; the city between first and last.
  EXPECT_EQ(p->screen().code_at(19, 57), 18);

  EXPECT_EQ(screen_text(15, 1, 57), "  City                                Lat.  Long. Zone   ");
  EXPECT_EQ(screen_text(15, 59, 22), " Scroll cities list   ");
  EXPECT_EQ(screen_text(16, 59, 22), " with \x18/\x19 arrow keys  ");
  EXPECT_EQ(screen_text(23, 59, 22), " use F3 to find next. ");
  EXPECT_EQ(screen_text(24, 1, 58), std::string(57, char(220)) + " ");
  EXPECT_EQ(screen_text(25, 1, 80), std::string("\x12 ") + " use arrow keys " + " " +
                                        " HOME/END: 1st/last city " + " " +
                                        " press ENTER to select " + " " + " ESC: exit ");
  const auto& s = p->screen();
  EXPECT_EQ(s.attribute_at(16, 3), platform::make_attribute(14, 7));  // highlight on grey
  EXPECT_EQ(s.attribute_at(16, 1), platform::make_attribute(14, 4));  // highlight on alert
  EXPECT_EQ(s.attribute_at(25, 3), platform::make_attribute(0, 2));   // black on label
  EXPECT_EQ(s.attribute_at(24, 1), platform::make_attribute(0, 4));   // black on alert
  EXPECT_EQ(s.band_top(), 1);
  EXPECT_EQ(s.band_bottom(), 25);
}

// The keys that move through a list of CITY 01 to CITY nn: the city that
// ENTER then returns, the city in the top row and the marked row.
TEST_F(CityListTest, KeysMoveTheWindowAndTheSelection) {
  struct Case {
    const char* what;
    int count;
    const char* keys;
    int chosen;
    int top;
    int marker_row;
    int buzzes;
  };
  const Case cases[] = {
      {"DOWN within the window", 20, "<DOWN><DOWN>", 3, 1, 18, 0},
      {"DOWN on the bottom row scrolls by seven", 20, "<PGDN><DOWN>", 8, 8, 16, 0},
      {"UP on the top row scrolls back by seven", 20, "<PGDN><DOWN><UP>", 8, 1, 23, 0},
      {"UP on the top row, fewer than seven above", 20, "<F5>05<ENTER><UP>", 4, 1, 19, 0},
      {"UP on city 1 buzzes", 20, "<UP>", 1, 1, 16, 1},
      {"DOWN on the last city buzzes", 3, "<DOWN><DOWN><DOWN>", 3, 1, 18, 1},
      {"DOWN past the last full window", 10, "<END><DOWN>", 10, 3, 23, 1},
      {"PGDN goes to the bottom row", 20, "<PGDN>", 8, 1, 23, 0},
      {"PGDN on the bottom row pages by seven", 20, "<PGDN><PGDN>", 15, 8, 23, 0},
      {"PGDN on the bottom row stops at the last city", 10, "<PGDN><PGDN>", 10, 3, 23, 0},
      {"PGDN on the last city buzzes", 10, "<PGDN><PGDN><PGDN>", 10, 3, 23, 1},
      {"PGDN with a short window goes to the last city", 5, "<PGDN>", 5, 1, 20, 0},
      {"PGUP goes to the top row", 20, "<PGDN><PGUP>", 1, 1, 16, 0},
      {"PGUP on the top row pages back", 20, "<PGDN><PGDN><PGUP><PGUP>", 1, 1, 16, 0},
      {"END with five cities", 5, "<END>", 5, 1, 20, 0},
      {"END with twenty cities", 20, "<END>", 20, 13, 23, 0},
      {"HOME after END", 20, "<END><HOME>", 1, 1, 16, 0},
      {"a key of no use buzzes", 20, "<F1>", 1, 1, 16, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    write_numbered_cities(c.count);
    restart();
    EXPECT_EQ(browse(std::string(c.keys) + "<ENTER>"), c.chosen);
    char top[8];
    std::snprintf(top, sizeof top, "CITY %02d", c.top);
    EXPECT_EQ(shown_name(16), top);
    EXPECT_EQ(marker_row(), c.marker_row);
    EXPECT_EQ(buzzes(), c.buzzes);
  }
}

TEST_F(CityListTest, ScrollIndicatorMarksFirstAndLastCity) {
  write_numbered_cities(20);
  browse("<ENTER>");
  EXPECT_EQ(p->screen().code_at(16, 57), 25);  // 1/20 x 8 + 16 = 16.4
  browse("<END><ENTER>");
  EXPECT_EQ(p->screen().code_at(21, 57), 24);  // 13/20 x 8 + 16 = 21.2
  EXPECT_EQ(p->screen().code_at(16, 57), ' ');
}

// Letter jumps and searches over a list of names of different lengths, so
// a shorter name written over a longer one shows whether it leaves bits.
TEST_F(CityListTest, LetterJumpsAndSearches) {
  struct Case {
    const char* keys;
    const char* chosen;  // the city ENTER returns, also the top row's
    int buzzes;
  };
  const Case cases[] = {
      {"B", "BOSTON", 0},
      {"b", "BOSTON", 0},
      {"D", "NEW YORK", 0},  // no D: the next letter on
      {"Z", "YORKTOWN", 0},  // no such letter: the last city
      {"<F5>york<ENTER>", "NEW YORK", 0},
      {"<F5>YORK<ENTER><F3>", "YORK", 0},
      {"<F5>YORK<ENTER><F3><F3>", "YORKTOWN", 0},
      {"<F5>YORK<ENTER><F3><F3><F3>", "YORKTOWN", 1},  // nothing more: the last city
      {"<F5>ON<ENTER><HOME><F3>", "BOSTON", 0},        // F3 from the window's top + 1
      {"<F5>LISBON<ENTER>", "YORKTOWN", 1},
      {"<F3>", "ATLANTA", 1},  // no search word yet
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    write_cities({"40N43 74W00 5     NEW YORK", "53N58 1W05 0      YORK",
                  "37N14 76W30 5     YORKTOWN", "33N45 84W23 5     ATLANTA",
                  "42N22 71W04 5     BOSTON"});
    restart();
    int chosen = browse(std::string(c.keys) + "<ENTER>");
    ASSERT_GE(chosen, 1);
    EXPECT_EQ(cities->city(chosen).name, c.chosen);
    EXPECT_EQ(shown_name(16), c.chosen);
    EXPECT_EQ(marker_row(), 16);
    EXPECT_EQ(buzzes(), c.buzzes);
  }
}

TEST_F(CityListTest, SearchThatFindsNothingShowsTheLastCityAlone) {
  write_numbered_cities(20);
  EXPECT_EQ(browse("<F5>PARIS<ENTER><ENTER>"), 20);
  EXPECT_EQ(shown_name(16), "CITY 20");
  for (int row = 17; row <= 23; ++row) EXPECT_EQ(screen_text(row, 2, 55), std::string(55, ' '));
  EXPECT_EQ(buzzes(), 1);
  // The bottom line is back after the search prompt, output in the window.
  EXPECT_EQ(screen_text(25, 3, 16), " use arrow keys ");
}

TEST_F(CityListTest, SearchWordLastsForTheRun) {
  write_numbered_cities(20);
  browse("<F5>CITY 1<ENTER><ENTER>");
  EXPECT_EQ(browse("<F3><ENTER>"), 10);  // a later F2 goes on from its top + 1
}

// The answers read on row 25 stop at column 80, so the screen never
// scrolls and the entry form above stays where its fields are read back.
TEST_F(CityListTest, AnswersOnTheBottomRowStopAtColumn80) {
  // The search prompt leaves 53 columns: "CITY 05" and 46 X fill them, the
  // next ten X are not taken, and 46 BACKSPACE leave "CITY 05".
  const std::string search = "<F5>CITY 05" + std::string(56, 'X') + [] {
    std::string bs;
    for (int i = 0; i < 46; ++i) bs += "<BS>";
    return bs;
  }() + "<ENTER><ENTER>";
  struct Case {
    const char* what;
    bool city_file;
    std::string keys;
    int chosen;
  } cases[] = {
      {"search word", true, search, 5},
      {"missing-file notice", false, std::string(90, 'X') + "<ENTER>", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.city_file)
      write_numbered_cities(20);
    else
      platform::delete_file("CITIES.DAT");
    restart();
    p->screen().print_at(1, 1, "THE FORM");
    EXPECT_EQ(browse(c.keys), c.chosen);
    EXPECT_EQ(screen_text(1, 1, 8), "THE FORM");
    EXPECT_EQ(p->keys.left(), 0u);
  }
}

TEST_F(CityListTest, EscReturnsNothing) {
  write_numbered_cities(5);
  EXPECT_EQ(browse("<DOWN><ESC>"), 0);
}

TEST_F(CityListTest, MissingFileShowsTheNoticeAndAddsNothing) {
  EXPECT_THROW(browse(""), platform::KeysExhausted);  // waiting at the notice
  EXPECT_EQ(screen_text(25, 1, 44), "File CITIES.DAT not found!      Press ENTER.");
  EXPECT_EQ(p->screen().attribute_at(25, 1), platform::make_attribute(14, 4));
  EXPECT_EQ(buzzes(), 1);

  restart();
  EXPECT_EQ(browse("<ENTER>"), 0);
  EXPECT_EQ(p->keys.left(), 0u);
  EXPECT_EQ(trimmed(screen_text(25, 1, 80)), std::string(32, ' ') + "... working ...");

  p->keys.add("<ENTER>");
  cities->add_new_places({"BOSTON", "42N22 71W04 5"}, {"BOSTON", "42N22 71W04 5"});
  EXPECT_EQ(p->keys.left(), 0u);  // the notice again
  EXPECT_FALSE(platform::file_exists("CITIES.DAT"));
}

TEST_F(CityListTest, EmptyFileShowsNothingButTakesNewPlaces) {
  write_cities({});
  EXPECT_EQ(browse(""), 0);
  cities->add_new_places({"BOSTON", "42N22 71W04 5"}, {"", ""});
  EXPECT_EQ(test_support::read_file("CITIES.DAT"), "42N22 71W04 5     BOSTON\r\n");
}

TEST_F(CityListTest, NewBirthPlaceIsAppendedAndShownInOrder) {
  write_cities({"33N45 84W23 5     ATLANTA", "41N53 87W38 6     CHICAGO"});
  browse("<ENTER>");
  cities->add_new_places({"BOSTON", "42N22 71W04 5"}, {"CHICAGO", "41N53 87W38 6"});
  EXPECT_EQ(test_support::read_file("CITIES.DAT"),
            "33N45 84W23 5     ATLANTA\r\n41N53 87W38 6     CHICAGO\r\n"
            "42N22 71W04 5     BOSTON\r\n");
  EXPECT_EQ(browse("<DOWN><ENTER>"), 2);
  EXPECT_EQ(shown_name(16), "ATLANTA");
  EXPECT_EQ(shown_name(17), "BOSTON");
  EXPECT_EQ(shown_name(18), "CHICAGO");
  EXPECT_EQ(cities->city(2).coordinates, "42N22 71W04 5     ");
}

// Each row: the file's lines, the places of one save, the lines it appends.
TEST_F(CityListTest, AppendsEachNewPlaceOnce) {
  std::vector<std::string> many;
  for (int n = 1; n <= 520; ++n) many.push_back("40N00 75W00 5     PLACE " + std::to_string(n));
  struct Case {
    const char* what;
    std::vector<std::string> file;
    City birth, planner;
    std::string appended;
  };
  const Case cases[] = {
      {"both new, birth first",
       {"33N45 84W23 5     ATLANTA"},
       {"YORK", "53N58 1W05 0"},
       {"BOSTON", "42N22 71W04 5"},
       "53N58 1W05 0      YORK\r\n42N22 71W04 5     BOSTON\r\n"},
      {"the same new place born in and planned for",
       {"33N45 84W23 5     ATLANTA"},
       {"BOSTON", "42N22 71W04 5"},
       {"BOSTON", "42N22 71W04 5"},
       "42N22 71W04 5     BOSTON\r\n"},
      {"names compare exactly",
       {"42N22 71W04 5     BOSTON"},
       {"Boston", "42N22 71W04 5"},
       {"BOSTON", "42N22 71W04 5"},
       "42N22 71W04 5     Boston\r\n"},
      {"an empty name is never added",
       {"33N45 84W23 5     ATLANTA"},
       {"", "42N22 71W04 5"},
       {"", ""},
       ""},
      {"long coordinates are cut to 18",
       {"33N45 84W23 5     ATLANTA"},
       {"BOSTON", "42N22  71W04   5   EST"},
       {"ATLANTA", "33N45 84W23 5"},
       "42N22  71W04   5  BOSTON\r\n"},
      {"a name past the 512 shown is known",
       many,
       {"PLACE 520", "40N00 75W00 5"},
       {"PLACE 1", "40N00 75W00 5"},
       ""},
      {"a name with trailing blanks in the file is known",
       {"42N22 71W04 5     BOSTON  "},
       {"BOSTON", "42N22 71W04 5"},
       {"", ""},
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    write_cities(c.file);
    std::string before = test_support::read_file("CITIES.DAT");
    restart();
    cities->add_new_places(c.birth, c.planner);
    cities->add_new_places(c.birth, c.planner);  // a second save adds nothing
    EXPECT_EQ(test_support::read_file("CITIES.DAT"), before + c.appended);
  }
}

TEST_F(CityListTest, StoreHoldsTheFirst512CitiesAndSkipsEmptyLines) {
  std::vector<std::string> lines = {"", "   "};
  for (int n = 600; n >= 1; --n) {
    char line[40];
    std::snprintf(line, sizeof line, "40N00 75W00 5     PLACE %03d", n);
    lines.push_back(line);
  }
  lines.push_back("");
  write_cities(lines);
  EXPECT_EQ(cities->load_cities(), 512);
  EXPECT_EQ(cities->city(1).name, "PLACE 089");  // the file's first 512: 600 down to 89
  EXPECT_EQ(cities->city(512).name, "PLACE 600");
}

TEST_F(CityListTest, ShortLineIsAllCoordinates) {
  write_cities({"40N00 75W00 5", "33N45 84W23 5     ATLANTA"});
  ASSERT_EQ(cities->load_cities(), 2);
  EXPECT_EQ(cities->city(1).name, "");
  EXPECT_EQ(cities->city(1).coordinates, "40N00 75W00 5");
}

// The shipped list: every line passes the form's own check of a
// lat/long/zone field, as it runs when the user leaves the field after F2;
// the whole file loads into the store.
TEST_F(CityListTest, ShippedListParsesWithTheFormsPlaceParser) {
  std::optional<std::vector<std::string>> lines =
      platform::read_lines(test_support::source_path("data/CITIES.DAT"));
  ASSERT_TRUE(lines);
  for (std::size_t i = 0; i < lines->size(); ++i) {
    const std::string& line = (*lines)[i];
    SCOPED_TRACE("line " + std::to_string(i + 1) + ": " + line);
    std::string coordinates = line.substr(0, natal::kCityCoordinatesWidth);
    natal::PlaceParse place = natal::parse_place(coordinates);
    EXPECT_TRUE(place.passed) << place.message;
    natal::CheckResult check = natal::check_field(4, 62, coordinates, "", false);
    EXPECT_TRUE(check.passed) << check.message;
    std::string name = line.size() > coordinates.size() ? line.substr(coordinates.size()) : "";
    EXPECT_FALSE(name.empty());
    EXPECT_EQ(trimmed(name), name);
  }
  write_cities(*lines);
  EXPECT_EQ(cities->load_cities(), static_cast<int>(lines->size()));
}

}  // namespace
