// The city list inside the natal program: F2 on a place row of the entry
// form, and the places a save appends, driven with scripted keys on the
// headless platform.
#include <gtest/gtest.h>

#include <string>

#include "natal/natal_program.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "test_support.h"

namespace {

const std::string kTail = std::string(1, char(247)) + "MARY";
// The answer to the colour question (there is no options file).
constexpr std::string_view kColourAnswer = "Y<ENTER>";

class CityListFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(platform::write_lines(
        "CITIES.DAT",
        {"53N58 1W05 0      YORK", "33N45 84W23 5     ATLANTA", "42N22 71W04 5     BOSTON"}));
  }
  // Runs natal with the keys until they are used up while the program
  // waits for another key; the screen then stands as the user sees it.
  void run_until_keys_run_out(platform::HeadlessPlatform& p, std::string_view keys) {
    p.keys.add(kColourAnswer);
    p.keys.add(keys);
    EXPECT_THROW(natal::run(p, kTail), platform::KeysExhausted);
  }
  test_support::TempDir dir;
};

TEST_F(CityListFormTest, CityChosenOnThePlannerRowFillsNameAndCoordinates) {
  platform::HeadlessPlatform p;
  // Title, birthday and use date must pass their checks on the way down.
  // F2 from the coordinates field of the row.
  run_until_keys_run_out(p,
                         "MARY SMITH<DOWN>12/31/62<DOWN><DOWN>1/92<DOWN>"
                         "PHILADELPHIA PENNSYLVANIA<TAB>39N57  75W10  5<F2>B<ENTER>");
  const platform::Screen& s = p.screen();
  EXPECT_EQ(s.text(6, 11, 35), "BOSTON" + std::string(29, char(250)));
  EXPECT_EQ(s.text(6, 62, 18), "42N22 71W04 5     ");
  EXPECT_EQ(s.row(), 6);
  EXPECT_EQ(s.column(), 11);
  // The birth place row is untouched.
  EXPECT_EQ(s.text(4, 11, 3), std::string(3, char(250)));
  // The form's status line and help area are back.
  EXPECT_EQ(s.text(25, 1, 18), " F1: keyboard help");
  EXPECT_EQ(s.text(16, 1, 20), " `Location, lat/long");
}

TEST_F(CityListFormTest, SavedBirthPlaceIsAppendedAndShownInOrderByTheNextF2) {
  {
    platform::HeadlessPlatform p;
    p.keys.add(kColourAnswer);
    p.keys.add(
        "MARY SMITH<DOWN>12/31/62<TAB>5:30P<TAB>TRENTON<TAB>40N13 74W46 5<TAB>1/92"
        "<DOWN><F2>B<ENTER><ESC><ENTER>");
    EXPECT_EQ(natal::run(p, kTail), 0);
  }
  EXPECT_EQ(test_support::read_file("CITIES.DAT"),
            "53N58 1W05 0      YORK\r\n33N45 84W23 5     ATLANTA\r\n"
            "42N22 71W04 5     BOSTON\r\n40N13 74W46 5     TRENTON\r\n");

  platform::HeadlessPlatform p;
  run_until_keys_run_out(p, "<DOWN><DOWN><F2>");
  const platform::Screen& s = p.screen();
  EXPECT_EQ(s.text(16, 3, 7), "ATLANTA");
  EXPECT_EQ(s.text(17, 3, 6), "BOSTON");
  EXPECT_EQ(s.text(18, 3, 7), "TRENTON");
  EXPECT_EQ(s.text(19, 3, 4), "YORK");
}

}  // namespace
