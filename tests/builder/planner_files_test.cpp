// The planner-file pass end to end: transit files in, planner files out.
#include <gtest/gtest.h>

#include <filesystem>

#include "builder/codes.h"
#include "planner_fixture.h"

namespace builder {
namespace {

using planner_fixture::PlannerWorld;

// Every day: two fast transits (one going on from day to day), a slow
// transit of the month, and a void of course on even days.
std::vector<std::string> simple_day(const shared::DateText& d) {
  std::vector<std::string> e = {"-1, 0, 1441,rxm",
                                " 300, 420, 600,lc" + std::string(1, "rmvwjsunp"[d.day % 9])};
  e.push_back(d.month == 1 ? "-1, 0, 1441,jcr" : "-1, 0, 1441,scm");
  if (d.day % 2 == 0) e.push_back(" 1210, 0, 1430,LVG" + planner_fixture::encoded(" Moon void"));
  return e;
}

std::string golden_transits(const std::string& name) {
  return test_support::read_file(test_support::source_path("tests/golden/motions_e2e/" + name));
}

// The page ids on line 74 of the appointments pages of a planner file.
std::vector<std::string> day_page_ids(const std::vector<std::string>& lines, int days) {
  std::vector<std::string> ids;
  for (int i = 0; i < days; ++i)
    ids.push_back(lines[static_cast<std::size_t>(370 + 148 * i + 73)].substr(4, 19));
  return ids;
}

TEST(PlannerFiles, FullMonthsHave80PagesInOrder) {
  struct Case {
    int year, month, days;
  } cases[] = {{1993, 1, 31}, {1993, 2, 28}};
  PlannerWorld w;
  w.write_transits(planner_fixture::transit_file(1993, 1, 1, 59, simple_day));
  w.run();
  EXPECT_EQ(w.services.calls, (std::vector<std::string>{"confirm MARY.B01", "finished MARY.B01",
                                                        "confirm MARY.B02", "finished MARY.B02"}));
  for (const Case& c : cases) {
    const std::string name = "MARY.B0" + std::to_string(c.month);
    std::vector<std::string> lines = PlannerWorld::lines_of(name);
    ASSERT_EQ(lines.size(), 80u * 74) << name;
    EXPECT_EQ(lines[74].substr(0, 19), "COPRETCA.FRM line 1");
    // The month grid page and the month considerations page.
    EXPECT_EQ(lines[222], fit("       " + ch(244), 50)) << name;
    EXPECT_EQ(lines[295].substr(0, 12), "    MARY.M0" + std::to_string(c.month)) << name;
    EXPECT_EQ(lines[296], fit(std::string(42, ' ') + ch(245), 50)) << name;
    EXPECT_EQ(lines[304].substr(1, 17),
              " 1 Transit " + std::string(c.month == 1 ? "jcr" : "scm") + " fa")
        << name;
    // A pair of day pages for every day, page counter from 1.
    std::vector<std::string> ids = day_page_ids(lines, c.days);
    for (int d = 1; d <= c.days; ++d)
      EXPECT_EQ(ids[static_cast<std::size_t>(d - 1)],
                fit("MARY.M0" + std::to_string(c.month) + " " + std::to_string(d), 19));
    // Notes pages, natal pages, flyer and order pages at the end.
    const std::size_t natal = lines.size() - 6 * 74;
    EXPECT_EQ(lines[natal - 74], fit(std::string(18, ' ') + "NOTES AND MEMOS", 50)) << name;
    EXPECT_EQ(lines[natal], fit("Natal page line 49", 50)) << name;
    EXPECT_EQ(lines[natal + 221], fit("Natal page line 270", 50)) << name;
    EXPECT_EQ(lines[natal + 222], std::string(50, ' ')) << name;
    EXPECT_EQ(lines[natal + 296], ch(186) + fit(" FLYER.FRM line 1", 49)) << name;
    EXPECT_EQ(lines[natal + 370], fit(" ORDER.FRM line 1", 49) + ch(186)) << name;
  }
  EXPECT_EQ(w.services.progress_text.substr(0, 14), "930101 930102 ");
  EXPECT_EQ(w.services.progress_text.size(), 59u * 7);
}

TEST(PlannerFiles, TransitFilesOfMotions) {
  // MARY.PLN: January 1992; JOHN.PLN: March and April 1992.
  struct Case {
    const char* transits;
    std::vector<std::pair<std::string, int>> files;  // name, days in the month
  } cases[] = {{"MARY.PLN", {{"MARY.B01", 31}}},
               {"JOHN.PLN", {{"MARY.B03", 31}, {"MARY.B04", 30}}}};
  for (const Case& c : cases) {
    PlannerWorld w;
    w.write_transits(golden_transits(c.transits));
    w.run();
    for (const auto& [name, days] : c.files) {
      std::vector<std::string> lines = PlannerWorld::lines_of(name);
      EXPECT_EQ(lines.size(), 80u * 74) << name;
      EXPECT_EQ(day_page_ids(lines, days).back(),
                fit(name.substr(0, 4) + ".M" + name.substr(6) + " " + std::to_string(days), 19));
    }
    EXPECT_EQ(w.services.finished_files.size(), c.files.size()) << c.transits;
  }
}

TEST(PlannerFiles, DeclinedMonthLeavesNoTraceInTheNext) {
  // The month pages of April are the same whether or not March was built.
  std::vector<std::string> april[2];
  for (int declined = 0; declined < 2; ++declined) {
    PlannerWorld w;
    w.write_transits(golden_transits("JOHN.PLN"));
    if (declined) w.services.declined = {"MARY.B03"};
    w.run();
    EXPECT_EQ(std::filesystem::exists("MARY.B03"), !declined);
    EXPECT_EQ(w.services.asked, (std::vector<std::string>{"MARY.B03", "MARY.B04"}));
    std::vector<std::string> lines = PlannerWorld::lines_of("MARY.B04");
    ASSERT_EQ(lines.size(), 80u * 74);
    april[declined].assign(lines.begin() + 222, lines.begin() + 370);
  }
  EXPECT_EQ(april[0], april[1]);
}

TEST(PlannerFiles, OptionsAndPartMonths) {
  struct Case {
    const char* name;
    std::string options;
    int first_day, days;
    std::vector<std::string> asked;
    std::size_t pages;  // of the last file
  } cases[] = {
      // No front or day pages: 75 - 2D pages, the month pages at 223 to 370.
      {",M,", "M", 1, 31, {"MARY.B01"}, 13},
      // Day pages for days 1 to 3 only.
      {",T,", "T", 1, 31, {"MARY.B01"}, 5 + 6 + 7 + 6},
      // Days before the first 1st get no file; February has its 10 days.
      {"from the 15th", "", 15, 27, {"MARY.B02"}, 5 + 20 + 11 + 6},
  };
  for (const Case& c : cases) {
    PlannerWorld w(c.options);
    w.write_transits(planner_fixture::transit_file(1992, 1, c.first_day, c.days, simple_day));
    w.run();
    EXPECT_EQ(w.services.asked, c.asked) << c.name;
    std::vector<std::string> lines = PlannerWorld::lines_of(c.asked.back());
    EXPECT_EQ(lines.size(), c.pages * 74) << c.name;
    EXPECT_EQ(lines[222], fit("       " + ch(244), 50)) << c.name;
    EXPECT_EQ(lines[296], fit(std::string(42, ' ') + ch(245), 50)) << c.name;
    // Only the month's own slow transit is in its list.
    const std::string key = c.asked.back() == "MARY.B01" ? "jcr" : "scm";
    EXPECT_EQ(lines[304].substr(1, 17), " 1 Transit " + key + " fa") << c.name;
    for (std::size_t i = 305; i < 370; ++i) EXPECT_NE(lines[i].substr(1, 3), " 2 ") << c.name;
  }
}

// How a run ends: "ok", "stop: " + message or "failure: " + action.
std::string outcome(PlannerWorld& w) {
  try {
    w.run();
    return "ok";
  } catch (const BuildStop& stop) {
    return "stop: " + stop.message;
  } catch (const BuildFailure& failure) {
    return "failure: " + failure.action;
  }
}

TEST(PlannerFiles, StopsAndFailures) {
  struct Case {
    const char* name;
    std::string transits;
    const char* missing_file;
    std::string ends;
  } cases[] = {
      {"an event before the first day header", "-1, 0, 1441,rxm\r\n:920101\r\n", "",
       "stop: INVALID SEQUENCE FOR TRANSIT TIMES"},
      {"a form missing at the month end", planner_fixture::transit_file(1992, 1, 1, 31, simple_day),
       "FLYER.FRM", "failure: read the FLYER.FRM file"},
      {"a key the database does not know", ":920101\r\n 1, 0, 2,lzr\r\n", "",
       "failure: read the MARY.PLN natal file"},
  };
  for (const Case& c : cases) {
    PlannerWorld w;
    w.write_transits(c.transits);
    if (*c.missing_file) std::filesystem::remove(c.missing_file);
    EXPECT_EQ(outcome(w), c.ends) << c.name;
    // Nothing unfinished is handed on for the archive.
    EXPECT_TRUE(w.services.finished_files.empty()) << c.name;
  }
}

}  // namespace
}  // namespace builder
