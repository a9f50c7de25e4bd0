#include "motions/motions_program.h"

#include "motions/lunar_texts.h"
#include "motions/motions_ephemerides.h"
#include "motions/motions_estimate.h"
#include "motions/place_list.h"
#include "motions/transits.h"
#include "shared/program_frame.h"

namespace motions {
namespace {

// The part indicator "(part 1 of 2)" on row 25; the part number sits
// highlighted at column 72.
constexpr int kPartColumn = 66;
constexpr int kPartNumberColumn = 72;

void show_part_number(platform::Screen& screen, char part) {
  screen.color(platform::kBlack, platform::kGrey);
  screen.print_at(25, kPartNumberColumn, std::string(1, part));
  screen.color(platform::kWhite, platform::kBlack);
}

// Row 1 the banner, row 24 the ESC line, row 25 the part indicator; output
// scrolls in rows 3 to 23.
void draw_screen(platform::Platform& p) {
  platform::Screen& screen = p.screen();
  screen.color(platform::kWhite, platform::kBlack);
  screen.clear();
  screen.print_at(1, 1, shared::kBanner);
  screen.print_at(25, kPartColumn, "(part 1 of 2)");
  screen.color(platform::kBlack, platform::kGrey);
  screen.print_at(25, kPartNumberColumn - 1, " 1 ");
  screen.color(platform::kWhite, platform::kBlack);
  shared::show_esc_line(p, shared::Program::motions);
  screen.locate(3, 1);
}

// What part 2 shows while it writes the planner transit files.
class TransitScreen : public TransitProgress {
 public:
  TransitScreen(platform::Platform& p, TimeEstimate& estimate) : p_(p), estimate_(estimate) {}
  void planner_started(std::string_view name) override {
    p_.screen().print_line();
    p_.screen().print_line("Building: " + std::string(name));
  }
  void day_processed(std::string_view date) override { p_.screen().print(date); }
  void transit_written() override { p_.screen().print("."); }
  void day_counted() override {
    update_estimate(p_, estimate_);
    p_.keyboard().serve_events();
  }

 private:
  platform::Platform& p_;
  TimeEstimate& estimate_;
};

// The second part ("part 2 of 2"): one planner transit file per planner of the list.
void compute_planner_transits(platform::Platform& p, TimeEstimate& estimate) {
  LunarTexts texts;  // one set for the run: the phrase rotation runs on
  TransitScreen progress(p, estimate);
  for (const std::string& name : planner_names()) {
    const PlannerFileResult result = build_planner_file(name, texts, progress);
    if (!result.ok()) throw RunFailure{result.failed_action};
  }
}

// The bell, an empty line, the bell again: a part is done.
void part_done(platform::Platform& p) {
  p.sound().beep();
  p.screen().print_line();
  p.sound().beep();
}

void main_flow(platform::Platform& p, TimeEstimate& estimate) {
  draw_screen(p);
  const WorkTotals totals = build_place_list([&p] { p.screen().print("."); });

  estimate.start(p.clock().seconds_since_midnight(), totals.place_days);
  update_estimate(p, estimate);
  compute_place_ephemerides(p, estimate);
  part_done(p);

  show_part_number(p.screen(), '2');
  p.screen().clear_rows(3, 23);
  p.screen().locate(3, 1);
  estimate.start(p.clock().seconds_since_midnight(), totals.planner_days);
  update_estimate(p, estimate);
  compute_planner_transits(p, estimate);
  p.sound().beep();
  p.sound().beep();
}

}  // namespace

int run(platform::Platform& p, const std::string& tail) {
  shared::StartDecision start = shared::start_check(shared::Program::motions, tail);
  if (start.action != shared::StartAction::main_flow) {
    // Only the program directory matters on this path.
    shared::Options options = shared::read_options();
    return shared::hand_over_to_menu(p, shared::Program::motions, options.program_directory);
  }
  TimeEstimate estimate;
  // ESC brings up the cancel prompt between any two steps of the work; a
  // declined prompt moves the estimate's start on by the pause.
  shared::catch_esc(p, [&] { shared::motions_cancel_prompt(p, estimate.start_seconds()); });
  try {
    main_flow(p, estimate);
  } catch (const RunFailure& failure) {
    // The work is over: on the failure screen ESC is a key like any other
    // but ENTER and F1, and beeps instead of offering to cancel.
    p.keyboard().unroute(platform::key::kEsc);
    shared::failure_screen(p, shared::Program::motions, failure.action);
    return 1;
  }
  return 0;
}

}  // namespace motions
