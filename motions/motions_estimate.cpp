#include "motions/motions_estimate.h"

#include <cmath>
#include <string>

namespace motions {
namespace {

constexpr double kSecondsPerDay = 86400;
constexpr long kSecondsPerMinute = 60;
constexpr long kSettledCount = 4;  // below this many units the estimate shows "?"

constexpr std::string_view kEscLine =
    " If you don't want to run this program now, press `ESC' to quit.";
constexpr std::string_view kBeingCalculated = "? minutes    (estimate is being calculated)  ";

// Seconds rounded to the nearest whole second (halves to even), then whole
// minutes.
long whole_minutes(double seconds) {
  return static_cast<long>(std::nearbyint(seconds)) / kSecondsPerMinute;
}

// A number in the plain print format: a blank for the sign, a trailing blank.
std::string printed(long value) {
  return (value < 0 ? "" : " ") + std::to_string(value) + " ";
}

}  // namespace

void TimeEstimate::start(double now_seconds, long total_units) {
  start_seconds_ = now_seconds;
  total_ = total_units;
  counter_ = 0;
}

EstimateFigures TimeEstimate::count_unit(double now_seconds) {
  counter_ += 1;
  if (start_seconds_ > now_seconds) start_seconds_ -= kSecondsPerDay;
  const double elapsed = now_seconds - start_seconds_;
  EstimateFigures figures;
  figures.estimate =
      whole_minutes(static_cast<double>(total_ + 1) * elapsed / static_cast<double>(counter_));
  figures.used = whole_minutes(elapsed);
  figures.remaining = figures.estimate - figures.used;
  return figures;
}

void show_estimate(platform::Screen& screen, const EstimateFigures& figures, long counter) {
  const auto cursor = screen.cursor_place();
  screen.whole_screen();
  screen.color(platform::kWhite, platform::kBlack);
  screen.print_at(25, 1, std::string(65, ' '));
  screen.print_at(24, 1, kEscLine);
  screen.color(platform::kBlack, platform::kGrey);
  screen.print_at(25, 1,
                  " time estimate:" + printed(figures.estimate + 1) + "minutes " +
                      std::string(3, ' ') + " used:" + printed(figures.used) + std::string(3, ' ') +
                      " remaining:" + printed(figures.remaining + 1));
  if (counter < kSettledCount) screen.print_at(25, 17, kBeingCalculated);
  screen.color(platform::kWhite, platform::kBlack);
  screen.set_band(3, 23);
  screen.restore_cursor(cursor);
}

void update_estimate(platform::Platform& p, TimeEstimate& estimate) {
  const EstimateFigures figures = estimate.count_unit(p.clock().seconds_since_midnight());
  show_estimate(p.screen(), figures, estimate.counter());
}

}  // namespace motions
