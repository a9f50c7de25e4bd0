#include "motions/lunar_events.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace motions {
namespace {

struct CapturedLines : LineSink {
  std::vector<std::string> lines;
  void write_line(std::string_view line) override { lines.emplace_back(line); }
};

// A day record whose Moon runs evenly from moon_start to moon_end and whose
// planets stand still at `planets` (stored negative when retrograde).
DayRecord day_of(double moon_start, double moon_end, const std::array<float, 9>& planets) {
  DayRecord day;
  for (int i = 0; i < kMoonValues; ++i) {
    double v = moon_start + (moon_end - moon_start) * i / (kMoonValues - 1);
    if (v >= 360) v -= 360;
    day.moon[static_cast<std::size_t>(i)] = static_cast<float>(v);
  }
  for (std::size_t p = 0; p < kFastPlanets; ++p) day.fast[p].fill(planets[p]);
  for (std::size_t p = 0; p < kSlowPlanets; ++p) day.slow[p].fill(planets[kFastPlanets + p]);
  return day;
}

// Every planet parked where the Moon of the test days makes no aspect to it.
std::array<float, 9> parked(float at) {
  std::array<float, 9> planets;
  planets.fill(at);
  return planets;
}

// The Moon at the two midnights of a day on which it passes the sign
// boundary `boundary` after `minute` minutes and half a minute more.
std::pair<double, double> moon_entering(double boundary, double minute, double speed = 12) {
  const double end = boundary + speed * (1 - (minute + 0.5) / 1440);
  return {end - speed, end};
}

TEST(LunarAspects, PhasesAndTheirSignLetters) {
  struct Case {
    const char* name;
    double moon_start, moon_end;
    float sun_first, sun_last;
    const char* queued;
  };
  const Case cases[] = {
      // The Moon passes the Sun: the separation changes sign, a reversed day.
      {"conjunction on a reversed day", 100, 113, 105, 105, "910312,0,0553,0,L0M"},
      {"new moon at 437 in the twelfth sign", 340, 353, 343.95f, 343.95f, "910312,0,0437,0,L0P"},
      {"Moon at 359.6 gives the thirteenth letter", 350, 362, 359.6f, 359.6f,
       "910312,0,1152,0,L0A"},
      {"Sun passing 360 forward", 350, 362, 359.5f, 0.6f, "910312,0,1255,0,L0A"},
      {"first quarter: the Moon leads", 100, 113, 15, 15, "910312,0,0553,0,L)M"},
      {"last quarter: the Sun leads", 100, 113, 195, 195, "910312,0,0553,0,L(M"},
      {"last quarter after the fold", 300, 313, 35, 35, "910312,0,0553,0,L(Q"},
      {"full moon", 100, 113, 285, 285, "910312,0,0553,0,L@M"},
      {"same separation all day: nothing", 100, 113, 100, 113, ""},
      {"sextile and trine are no phases", 100, 113, 45, 45, ""},
  };
  for (const Case& c : cases) {
    CapturedLines sink;
    LunarEvents events;
    events.start_place("910301", sink);
    std::array<float, 9> planets = parked(250);
    DayRecord day = day_of(c.moon_start, c.moon_end, planets);
    day.fast[0].fill(c.sun_first);
    day.fast[0].back() = c.sun_last;
    events.lunar_aspects_of_day("910312", day);
    EXPECT_EQ(events.queue(), c.queued) << c.name;
  }
}

TEST(LunarAspects, ExactTimesReachTheVoidBookkeeping) {
  struct Case {
    const char* name;
    float first, last;  // Jupiter, stored negative when retrograde
    const char* last_aspect;
  };
  const Case cases[] = {
      {"trine timed forward", 225, 225, "0553"},  // Jupiter 125 ahead, then 112
      {"no aspect: bookkeeping untouched", 250, 250, "-001"},
      // Retrograde across 0 Aries (0.5 to 359.5): the separation from the
      // Moon runs 99.5 to 113.5 and holds no aspect angle.
      {"retrograde across 0 Aries times nothing", -0.5f, -359.5f, "-001"},
  };
  for (const Case& c : cases) {
    CapturedLines sink;
    LunarEvents events;
    events.start_place("910301", sink);
    DayRecord day = day_of(100, 113, parked(250));
    day.slow[1].fill(c.first);
    day.slow[1].back() = c.last;
    events.day_ingress("910312", 100, 113);
    events.lunar_aspects_of_day("910312", day);
    EXPECT_EQ(events.last_aspect_before_ingress().time, c.last_aspect) << c.name;
  }
}

TEST(LunarAspects, MercuryRetrogradeDaysAndTurnDirect) {
  CapturedLines sink;
  LunarEvents events;
  events.start_place("910301", sink);
  const float mercury[] = {100.5f, -100.4f, -100.2f, 100.1f, 100.3f};
  std::string date = "910301";
  for (float m : mercury) {
    std::array<float, 9> planets = parked(250);
    planets[1] = m;
    events.lunar_aspects_of_day(date, day_of(100, 113, planets));
    date[5] = static_cast<char>(date[5] + 1);
  }
  EXPECT_EQ(events.queue(),
            "910302,0,-001,0,MRM"
            "910303,0,-001,0,MRM"
            "910304,0,-001,0,MDM");
}

TEST(LunarIngress, MinuteOfTheSignIngress) {
  struct Case {
    const char* name;
    double moon_start, moon_end;
    const char* time;
    char sign_left;
  };
  const auto at_100 = moon_entering(60, 100);
  const auto at_0 = moon_entering(60, 0);
  const auto at_1439 = moon_entering(120, 1439);
  const auto past_360 = moon_entering(360, 700);
  // A fast Moon entering a sign in the first minutes: its position at the
  // next midnight is past the middle of the sign it entered.
  const auto fast_early = moon_entering(90, 5, 15.3);
  const Case cases[] = {
      {"ingress at minute 100", at_100.first, at_100.second, "0100", 'T'},
      {"ingress at midnight is no ingress", at_0.first, at_0.second, "0000", 'A'},
      {"ingress at minute 1439", at_1439.first, at_1439.second, "1439", 'M'},
      {"ingress into Aries", past_360.first, past_360.second - 360, "0700", 'P'},
      {"fast Moon names the sign it leaves", fast_early.first, fast_early.second, "0005", 'G'},
      {"no boundary passed", 40, 52, "0000", 'A'},
      {"just short of the boundary", 47.9, 59.8, "0000", 'A'},
  };
  for (const Case& c : cases) {
    CapturedLines sink;
    LunarEvents events;
    events.start_place("910301", sink);
    events.day_ingress("910312", c.moon_start, c.moon_end);
    EXPECT_EQ(events.ingress_time(), c.time) << c.name;
    if (events.ingress_time() != "0000") {
      EXPECT_EQ(events.ingress_sign(), c.sign_left) << c.name;
    }
  }
}

TEST(VoidOfCourse, LastAspectAndIngressOnOneDay) {
  CapturedLines sink;
  LunarEvents events;
  events.start_place("910301", sink);
  const auto moon = moon_entering(60, 100);
  events.day_ingress("910312", moon.first, moon.second);
  events.note_aspect("910312", "0050");
  events.note_aspect("910312", "0700");  // after the ingress: in the new sign
  events.close_day();
  EXPECT_EQ(sink.lines, std::vector<std::string>{"910312,0050,0,0100,LVT"});
  EXPECT_EQ(events.last_aspect_before_ingress().key(), "9103120700");
  EXPECT_EQ(events.last_aspect_after_ingress().key(), "9103120000");
}

TEST(VoidOfCourse, AnEarlierAspectOfADayWithoutIngressStaysInItsSign) {
  CapturedLines sink;
  LunarEvents events;
  events.start_place("891111", sink);
  const auto into_cancer = moon_entering(90, 300);
  events.day_ingress("891111", into_cancer.first, into_cancer.second);
  events.note_aspect("891111", "0600");
  events.close_day();
  // A day in Cancer: the bodies are examined in their order, not by time.
  events.day_ingress("891112", into_cancer.second, into_cancer.second + 12);
  events.note_aspect("891112", "1000");
  events.note_aspect("891112", "0506");
  events.close_day();
  const auto into_leo = moon_entering(120, 926);
  events.day_ingress("891113", into_leo.first, into_leo.second);
  events.note_aspect("891113", "0210");
  events.close_day();
  EXPECT_EQ(sink.lines.back(), "891113,0210,0,0926,LVM");
  // No aspect followed the ingress into Leo: a void period of Leo without
  // aspects starts at the last aspect in Cancer, not at an earlier one.
  EXPECT_EQ(events.last_aspect_before_ingress().key(), "8911130210");
}

// A void period from the last aspect of 1999 to an ingress of 2000: the
// pairs compare as dates and minutes, the days between step into 2000 and
// the queued events leave in date order, whatever the form of their dates.
TEST(VoidOfCourse, APeriodAcrossTheTurnOf1999) {
  CapturedLines sink;
  LunarEvents events;
  events.start_place("991230", sink);
  std::array<float, 9> planets = parked(250);
  DayRecord full_moon = day_of(100, 113, planets);
  full_moon.fast[0].fill(285);
  events.lunar_aspects_of_day("991231", full_moon);
  events.note_aspect("991231", "2300");
  EXPECT_EQ(events.last_aspect_before_ingress().key(), "9912312300");
  events.flush_events("991230");
  EXPECT_EQ(events.queue(), "991231,0,0553,0,L@M");

  const auto moon = moon_entering(60, 100);
  events.day_ingress("20000102", moon.first, moon.second);
  events.close_day();
  EXPECT_EQ(sink.lines,
            (std::vector<std::string>{"991231,0,0553,0,L@M", "991231,2300,0,1441,LVT",
                                      "20000101,-1,0,1441,LVT", "20000102,-1,0,0100,LVT"}));

  // A later aspect of 2000 wins over one of 1999, an earlier one does not.
  LunarEvents turn;
  turn.start_place("991231", sink);
  turn.note_aspect("991231", "2300");
  turn.note_aspect("20000101", "0100");
  turn.note_aspect("991231", "2330");
  EXPECT_EQ(turn.last_aspect_before_ingress().key(), "200001010100");
}

// Three days from 910301: the Moon (34.3 to 70.3) meets the Sun at 1300 on
// the first day, enters Gemini at 0200 on the third; Mercury is retrograde
// on the second and third days. The other planets stay out of aspect.
class ThreeDays : public ::testing::Test {
 protected:
  void run_days(int count) {
    events.start_place("910301", sink);
    const auto ingress = moon_entering(60, 200);
    const double speed = 12;
    const float sun = static_cast<float>(ingress.first - 2 * speed + speed * 1300.5 / 1440);
    const char* dates[] = {"910301", "910302", "910303"};
    for (int d = 0; d < count; ++d) {
      const double start = ingress.first - (2 - d) * speed;
      std::array<float, 9> planets = parked(260);
      planets[0] = sun;
      if (d > 0) planets[1] = -260;
      events.add_day(dates[d], day_of(start, start + speed, planets));
    }
    events.finish_place(count == 3 ? "910304" : "910303");
  }
  CapturedLines sink;
  LunarEvents events;
};

TEST_F(ThreeDays, VoidRecordsOfEveryDayInterleavedWithQueuedEvents) {
  run_days(3);
  const std::vector<std::string> expected = {
      "910301,0,1300,0,L0T",  "910301,1300,0,1441,LVT", "910302,0,-001,0,MRS",
      "910302,-1,0,1441,LVT", "910303,0,-001,0,MRS",    "910303,-1,0,0200,LVT",
      "991299,0,0,0,0",
  };
  EXPECT_EQ(sink.lines, expected);
}

TEST_F(ThreeDays, PeriodEndingInsideAVoidPeriodWritesNoVoidRecord) {
  run_days(2);
  const std::vector<std::string> expected = {"910301,0,1300,0,L0T", "910302,0,-001,0,MRS",
                                             "991299,0,0,0,0"};
  EXPECT_EQ(sink.lines, expected);
}

TEST(LunarEventFile, CompletenessTest) {
  struct Case {
    const char* name;
    std::string content;
    bool complete;
  };
  const Case cases[] = {
      {"whole file", "910301,0,0437,0,L0P\r\n991299,0,0,0,0\r\n", true},
      {"end record without line end", "991299,0,0,0,0", true},
      {"cut short by a cancelled run", "910301,0,0437,0,L0P\r\n9912", false},
      {"last event without end record", "910301,0,0437,0,L0P\r\n", false},
      {"empty line after the end record", "991299,0,0,0,0\r\n\r\n", false},
      {"empty file", "", false},
  };
  const auto dir =
      std::filesystem::temp_directory_path() / ("lunar_events_test_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string file = (dir / "N40W75.VOC").string();
  for (const Case& c : cases) {
    std::ofstream(file, std::ios::binary) << c.content;
    EXPECT_EQ(lunar_event_file_complete(file), c.complete) << c.name;
  }
  std::filesystem::remove_all(dir);
  EXPECT_FALSE(lunar_event_file_complete(file)) << "missing file";
}

}  // namespace
}  // namespace motions
