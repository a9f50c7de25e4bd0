#include "motions/motions_estimate.h"

#include <gtest/gtest.h>

#include <deque>

#include "platform/headless.h"
#include "shared/program_frame.h"

namespace {

TEST(TimeEstimate, Arithmetic) {
  struct Case {
    const char* name;
    double start;
    long total;
    long units;  // units counted before the last one
    double now;  // clock at the last unit
    long estimate, used, remaining;
  } cases[] = {
      // (99 + 1) * 120 s / 10 units = 1200 s: 20 minutes, 2 used.
      {"steady run", 1000, 99, 9, 1120, 20, 2, 18},
      {"first showing", 1000, 99, 0, 1000, 0, 0, 0},
      // 30 s before midnight to 90 s after: 120 s elapsed.
      {"across midnight", 86370, 99, 9, 90, 20, 2, 18},
      // Seconds are rounded to whole seconds, halves to even, before the minutes.
      {"half second up to even", 0, 0, 0, 119.5, 2, 2, 0},
      {"half second down to even", 0, 0, 0, 120.5, 2, 2, 0},
      {"half second down to even below a minute", 0, 0, 0, 118.5, 1, 1, 0},
      {"just under a minute", 0, 0, 0, 59.4, 0, 0, 0},
  };
  for (const auto& c : cases) {
    motions::TimeEstimate estimate;
    estimate.start(c.start, c.total);
    for (long k = 0; k < c.units; ++k) estimate.count_unit(c.start);
    const motions::EstimateFigures figures = estimate.count_unit(c.now);
    EXPECT_EQ(figures.estimate, c.estimate) << c.name;
    EXPECT_EQ(figures.used, c.used) << c.name;
    EXPECT_EQ(figures.remaining, c.remaining) << c.name;
    EXPECT_EQ(estimate.counter(), c.units + 1) << c.name;
  }
}

TEST(TimeEstimate, RowsOfTheEstimate) {
  platform::HeadlessPlatform p;
  auto& screen = p.screen();
  screen.set_band(3, 23);
  screen.locate(10, 7);
  motions::show_estimate(screen, {.estimate = 20, .used = 2, .remaining = 18}, 10);
  EXPECT_EQ(screen.text(25, 1, 57), " time estimate: 21 minutes     used: 2     remaining: 19 ");
  EXPECT_EQ(screen.attribute_at(25, 1),
            platform::make_attribute(platform::kBlack, platform::kGrey));
  EXPECT_EQ(screen.text(24, 1, 64),
            " If you don't want to run this program now, press `ESC' to quit.");
  EXPECT_EQ(screen.row(), 10);
  EXPECT_EQ(screen.column(), 7);
  EXPECT_EQ(screen.band_top(), 3);
  EXPECT_EQ(screen.band_bottom(), 23);

  motions::show_estimate(screen, {}, 3);
  EXPECT_EQ(screen.text(25, 1, 61),
            " time estimate: ? minutes    (estimate is being calculated)  ");
}

// A clock that gives the next of its times at every reading.
class StepClock : public platform::Clock {
 public:
  explicit StepClock(std::deque<double> times) : times_(std::move(times)) {}
  double seconds_since_midnight() override {
    const double now = times_.front();
    if (times_.size() > 1) times_.pop_front();
    return now;
  }
  platform::Date today() override { return {}; }

 private:
  std::deque<double> times_;
};

TEST(TimeEstimate, APauseAtTheCancelPromptIsNotCounted) {
  struct Case {
    const char* name;
    double start;
    std::deque<double> clock;  // prompt opened, prompt closed, next unit
    double elapsed;            // seconds of work the estimate sees
    long used;
  } cases[] = {
      // 60 s of work, 300 s at the prompt, 60 s more.
      {"five minutes at the prompt", 1000, {1060, 1360, 1420}, 120, 2},
      // 390 s of work, 300 s at the prompt across midnight, 60 s more.
      {"prompt open across midnight", 86000, {86390, 290, 350}, 450, 7},
  };
  for (const auto& c : cases) {
    platform::ScriptKeys keys("<ESC>n<ENTER>");
    platform::Keyboard keyboard(keys);
    platform::Screen screen;
    platform::RecordingSound sound;
    StepClock clock(c.clock);
    platform::RecordingLauncher launcher;
    platform::Platform p(screen, keyboard, sound, clock, launcher);

    motions::TimeEstimate estimate;
    estimate.start(c.start, 0);
    shared::catch_esc(p, [&] { shared::motions_cancel_prompt(p, estimate.start_seconds()); });
    p.keyboard().serve_events();  // the ESC: the prompt, answered "n"
    const double now = clock.seconds_since_midnight();
    const motions::EstimateFigures figures = estimate.count_unit(now);
    EXPECT_DOUBLE_EQ(now - estimate.start_seconds(), c.elapsed) << c.name;
    EXPECT_EQ(figures.used, c.used) << c.name;
    EXPECT_EQ(keys.left(), 0u) << c.name;
  }
}

}  // namespace
