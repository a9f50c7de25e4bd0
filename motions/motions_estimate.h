// The time estimate on row 25: how many minutes the running part of the
// computation will take in all, how many it has used and how many remain,
// from the work units done so far (a day of a place in part 1, a day of a
// planner period in part 2).
#pragma once

#include "platform/platform.h"

namespace motions {

struct EstimateFigures {
  long estimate = 0;   // whole minutes for the whole part
  long used = 0;       // whole minutes since the part started
  long remaining = 0;  // estimate - used
};

class TimeEstimate {
 public:
  // A new part: the clock now, the part's total of work units, counter 0.
  void start(double now_seconds, long total_units);

  // One more work unit done (the showing at the start of a part counts as
  // one). A start time later than the clock means the clock passed
  // midnight: the start moves back a day.
  EstimateFigures count_unit(double now_seconds);

  long counter() const { return counter_; }
  long total() const { return total_; }
  // The cancel prompt adds its pause here, so the figures ignore it.
  double& start_seconds() { return start_seconds_; }

 private:
  double start_seconds_ = 0;
  long total_ = 0;
  long counter_ = 0;
};

// Draws the estimate on row 25 (and the ESC line on row 24) and puts the
// cursor, colours and scrolling rows back. While fewer than four units are
// counted the minutes show as "?".
void show_estimate(platform::Screen& screen, const EstimateFigures& figures, long counter);

// Counts one unit at the clock's time and shows the figures.
void update_estimate(platform::Platform& p, TimeEstimate& estimate);

}  // namespace motions
