// The whole forecast report of a short planner transit file (the last days
// of July and the first of August 1991) against its golden rendering, in
// which every code above 127 reads <NNN>. MORAVEL_UPDATE_GOLDEN=1 writes the
// golden file instead of comparing; review its diff before committing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "report_fixture.h"

namespace {

using namespace report_fixture;

const char* const kGolden = "tests/golden/builder/report_short.txt";

using page_text::split_lines;
using page_text::updating_goldens;

TEST(ReportGolden, ShortPlannerOfTwoMonthsBeginningMidMonth) {
  ReportFixture f;
  // The fixture's constructor has already written a SID database with its default texts. Writing
  // it again with four texts of its own works because run() opens the database only later.
  write_database(
      "SID",
      {{"mcr",
        "Ideas come quickly and words carry weight. Speak plainly, write down what you promise, "
        "and check the figures twice before you sign anything binding"},
       {"jtr", "A long stretch of good will from those in charge; ask for what you need"},
       {"stm", "Careful study pays; a plan written today will stand the test of time"},
       {"ucv", "Sudden meetings and new friends; keep your word to old ones (and your purse)"}});
  // The records begin on 29 July and cross into August, so one run covers both a start without a
  // month title and a month change.
  f.write_motions({
      ":910729",
      "0,-001,0,MRL",
      "-001,0,0151,LVB" + encoded("Hold off on new plans"),
      " 555, 795, 915,lsu",
      "-1, 610, 1441,mcr",
      "-1, 0, 1441,jtr",
      "-1, 0, 1441,stm",
      ":910730",
      "0320,0,1441,LVS" + encoded("Finish old tasks"),
      "-1, 0, 1441,jtr",
      "-1, 0, 1441,stm",
      " 120, 485, 700,vxw",
      " 120, 485, 700,wsj",
      " 1000, 1230, 1441,lcr",
      ":910731",
      "-1, 0, 0852,LVS" + encoded("Finish old tasks"),
      "-1, 0, 1441,jtr",
      "-1, 300, 1441,stm",
      " 1, 45, 200,rop",
      ":910801",
      "0,1092,0,L0L" + encoded("New Moon. Begin fresh tasks"),
      "-1, 0, 1441,jtr",
      "-1, 720, 1441,ucv",
      " 600, 0, 1441,rxa",
      " 300, 390, 480,lcr",
      ":910802",
      "-1, 0, 1441,jtr",
      "-1, 0, 1441,ucv",
      " 900, 1200, 1441,lor",
  });
  auto lines = f.run();
  // Needs the raw bytes that run() has just stored: the lines it returns are already cut to 50
  // characters, so a wrong line end would not show in them.
  expect_whole_pages(f.bytes);
  std::string rendered;
  // Every report line becomes one text line, so the index in the comparison below still gives its
  // page.
  for (const std::string& line : lines) rendered += readable(line) + "\n";
  const std::string golden = test_support::source_path(kGolden);
  // Update mode ends as skipped, not passed, since nothing was compared.
  if (updating_goldens()) {
    write_file(golden, rendered);
    GTEST_SKIP() << "wrote " << kGolden;
  }
  auto want = split_lines(read_file(golden));
  auto got = split_lines(rendered);
  // Without this stop an empty golden would skip the loop and show up only as a difference in
  // size.
  ASSERT_FALSE(want.empty()) << "no golden file " << kGolden;
  for (std::size_t i = 0; i < std::min(want.size(), got.size()); ++i) {
    if (want[i] == got[i]) continue;
    ADD_FAILURE() << "page " << i / 74 + 1 << " line " << i % 74 + 1 << "\n  got:  " << got[i]
                  << "\n  want: " << want[i];
    return;
  }
  // Reached only when the common lines agree, so it catches a report that merely stops early or
  // runs on.
  EXPECT_EQ(got.size(), want.size()) << "lines";
}

}  // namespace
