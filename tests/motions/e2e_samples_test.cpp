// End to end: motions over the two sample subjects of tests/data/samples
// (MARY at N40W75 for January 1992, JOHN at N42W88 for March and April
// 1992), the shipped holidays file and a planners list of both, run
// headless as the menu program starts it. Every file the run writes is
// compared byte for byte with tests/golden/motions_e2e/.
//
// MORAVEL_UPDATE_GOLDEN=1 writes the golden files instead of comparing;
// read the diff before committing it.
//
// How the golden files were checked when they were made:
// - Every line of the two VOC and the two PLN files agreed with a separate
//   computation from the LOC files and the subject records, written anew
//   from the rules of the lunar events and the transits (not from this
//   code), and so did those of six and of twenty more planners at other
//   places and years of the century; tests/golden/motions_e2e/recompute.py
//   does it again after a regeneration. The sign a void period leaves is
//   the one that ends at the boundary the Moon passed, even on a day when
//   it ends more than 15 degrees beyond it, as on 001008 at S34E151.
// - LOC against an independent ephemeris (astronomy-engine): N40W75 920101
//   at 0:00 EST = 5:00 UT: Moon 238.7165 (true 238.7212), Sun 280.0242
//   (280.0230), Mercury 258.2995 (258.2998), sidereal time 6.67412 h
//   (apparent Greenwich 11.67439 h less 5 h of longitude: 6.67439).
//   N42W88 920405, the first day of daylight time: the clock goes forward
//   only at 2 AM, so its midnight is still 0:00 CST = 6:00 UT: Moon 40.2209
//   (true 40.2363), Mercury -359.4696 (retrograde, 359.4706), sidereal time
//   13.05262 h (18.91955 - 88/15 = 13.05289); its next midnight is 0:00 CDT
//   on 920406 = 5:00 UT: Moon 52.9731 (52.9808), sidereal time 12.11559 h
//   (12.11586). The record of 920405 spans 23 hours, that of 920404 24, and
//   the minutes written for 920405 are clock minutes: the transit line
//   " 14, 275, 390,lxr" of JOHN.PLN has its crossings at minutes 15, 225
//   and 345 of the day's 1440, that is 14, 215 and 330 minutes after the
//   midnight: 0:14 CST, then (past 2:00 CST the clock reads an hour more)
//   4:35 and 6:30 CDT. The true sextile of the Moon with the natal Sun
//   (101.857 + 0.458 precession) is at 09:46 UT = 4:46 CDT, within the
//   step resolution.
// - A phase, N40W75 920104, "920104,0,1092,0,L0C": Moon 274.86527 to
//   286.71530 (dM 11.85004), Sun 283.08209 to 284.10141. The Sun is ahead:
//   separation 8.21682 to -2.61389, a reversed day, so the conjunction is
//   at 1440 - 2.61389*1440/10.83071 = 1092.47. The Moon is then at
//   274.86527 + 11.85004*1092.47/1440 = 283.86, rounded 284: Capricorn, C.
//   The true new moon is at 23:10 UT = 18:10 EST = minute 1090.
// - A void record, N40W75 920103, "920103,0320,0,0852,LVS": Moon 262.93875
//   to 274.86526 (dM 11.92651); it is 4.86526 past 270, so it leaves
//   Sagittarius (S) at (11.92651 - 4.86526)*1440/11.92651 = 852.6. The last
//   aspect before that is the conjunction with Mars (265.42630 to
//   266.16382): separation 2.48755 to -8.70144, reversed, 1440 -
//   8.70144*1440/11.18899 = 320.1; no other body makes an aspect that day.
// - A transit line, MARY.PLN 920104, " 405, 645, 765,lcr": the natal Sun
//   279.78036 plus the precession of 30 years (round(30*5000/360) = 417)
//   is 280197. The Moon passes 278197 (the exit level 362000) between
//   278075 at 6:30 and 278322 at 7:00, step 14, minute 405; 280197 (exact)
//   between 280050 at 10:30 and 280297 at 11:00, minute 645; 281197 (the
//   entry level 359000) between 281037 at 12:30 and 281284 at 13:00,
//   minute 765; moving forward, start and end are exchanged into time
//   order, and neither midnight is within the orb.
// - The lunar texts: the void phrases of Scorpio run 1 and 2 in MARY.PLN
//   (920101, 920128) and on with 3, 4 and 1 in JOHN.PLN (920322, 920418,
//   920419): the rotation runs on into the second planner.
// - N42W88.VOC: the new moon "920402,0,1384,0,L0A" (true 05:01 UT on 920403
//   = 23:01 CST, minute 1381) and the full moon "920416,0,1421,0,L@B" (true
//   04:42 UT on 920417 = 23:42 CDT, minute 1422); Mercury retrograde from
//   920317 (MRA), back in Pisces from 920404 (MRP), direct on 920410 (MDP).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "motions/motions_program.h"
#include "platform/headless.h"
#include "test_support.h"

namespace {

using test_support::read_file;
using test_support::source_path;
using test_support::write_file;

const std::string kMarker(1, '\xf7');
const std::string kGoldenDirectory = "tests/golden/motions_e2e/";

const std::set<std::string> kInputs = {"MARY.NAT", "JOHN.NAT", "HOLIDAYS.DAT", "PLANNERS"};
// Everything a run over the samples writes.
const std::set<std::string> kOutputs = {"MOTIONS",    "N40W75.LOC", "N40W75.VOC", "N42W88.LOC",
                                        "N42W88.VOC", "MARY.PLN",   "JOHN.PLN"};

bool updating_goldens() {
  const char* flag = std::getenv("MORAVEL_UPDATE_GOLDEN");
  return flag != nullptr && std::string(flag) == "1";
}

// Where two files first differ, as a short message: the line number (from
// 1) and both lines.
std::string first_difference(const std::string& expected, const std::string& actual) {
  std::size_t line = 1;
  std::size_t from = 0;
  while (true) {
    const std::size_t expected_end = expected.find('\n', from);
    const std::size_t actual_end = actual.find('\n', from);
    const std::string a = expected.substr(from, expected_end - from);
    const std::string b = actual.substr(from, actual_end - from);
    if (a != b || expected_end != actual_end) {
      return "line " + std::to_string(line) + ": expected \"" + a + "\", got \"" + b + "\"";
    }
    if (expected_end == std::string::npos) return "no difference";
    from = expected_end + 1;
    ++line;
  }
}

std::set<std::string> files_in_current_directory() {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// Whether the scrolling rows show the text now.
bool work_area_shows(const platform::Screen& screen, const std::string& text) {
  for (int row = 3; row <= 23; ++row) {
    if (screen.text(row, 1, platform::kCols).find(text) != std::string::npos) return true;
  }
  return false;
}

class SampleRun : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"MARY.NAT", "JOHN.NAT"}) {
      write_file(name, read_file(source_path(std::string("tests/data/samples/") + name)));
    }
    write_file("HOLIDAYS.DAT", read_file(source_path("data/HOLIDAYS.DAT")));
    write_file("PLANNERS", "MARY\r\nJOHN\r\n");
  }
  test_support::TempDir dir_;
};

TEST_F(SampleRun, WritesTheFilesOfTheGoldenSet) {
  platform::HeadlessPlatform p;
  ASSERT_EQ(motions::run(p, kMarker), 0);

  std::set<std::string> expected = kInputs;
  expected.insert(kOutputs.begin(), kOutputs.end());
  EXPECT_EQ(files_in_current_directory(), expected);

  for (const std::string& name : kOutputs) {
    const std::string golden = source_path(kGoldenDirectory + name);
    const std::string written = read_file(name);
    if (updating_goldens()) {
      write_file(golden, written);
      continue;
    }
    const std::string wanted = read_file(golden);
    EXPECT_TRUE(written == wanted)
        << name << " differs from its golden file at " << first_difference(wanted, written)
        << "; run with MORAVEL_UPDATE_GOLDEN=1 to regenerate, then "
           "read the diff";
  }
}

TEST_F(SampleRun, ASecondRunSkipsEveryPlaceAndRedoesThePlannerFiles) {
  {
    platform::HeadlessPlatform p;
    ASSERT_EQ(motions::run(p, kMarker), 0);
  }
  std::map<std::string, std::string> first;
  for (const std::string& name : kOutputs) first[name] = read_file(name);
  std::filesystem::remove("MARY.PLN");
  std::filesystem::remove("JOHN.PLN");

  // The work area is looked at every time the run serves the cancel key,
  // that is after every day of both parts.
  platform::HeadlessPlatform again;
  bool building_shown = false;
  std::set<std::string> planners_shown;
  again.keyboard().on_idle([&] {
    const platform::Screen& screen = again.screen();
    building_shown = building_shown || work_area_shows(screen, " building:");
    for (const char* name : {"MARY", "JOHN"}) {
      if (work_area_shows(screen, std::string("Building: ") + name)) planners_shown.insert(name);
    }
  });
  ASSERT_EQ(motions::run(again, kMarker), 0);

  EXPECT_FALSE(building_shown);
  EXPECT_EQ(planners_shown, (std::set<std::string>{"MARY", "JOHN"}));
  for (const std::string& name : kOutputs) EXPECT_TRUE(read_file(name) == first[name]) << name;
}

}  // namespace
