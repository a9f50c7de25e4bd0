#include "builder/builder_program.h"

#include <cctype>
#include <memory>

#include "builder/archive.h"
#include "builder/build_context.h"
#include "platform/files.h"
#include "shared/program_frame.h"
#include "shared/text.h"

namespace builder {
namespace {

// The user answered the cancel prompt with "y".
struct Cancelled {};

// A name shown inside a failure sentence: at most 40 characters.
std::string shown_name(const std::string& name) {
  return name.size() > 40 ? name.substr(0, 40) + "..." : name;
}

// On this platform a missing "/Z:" means ZIP: the DOS default LZH has no
// standard archiver that creates archives here.
std::string archiver_kind(const shared::Options& o) {
  return o.archiver_given ? shared::upper_case(o.archiver) : "ZIP";
}

class Builder : public BuildServices {
 public:
  Builder(platform::Platform& p, const shared::Options& options)
      : p_(p), options_(options), archive_(p, archiver_kind(options), options.archive_name) {}

  // Start-up and the planner loop; returns at the end sequence.
  void run_planners();
  // E1: beep, close, delete the listing, beep.
  void end_files();
  // The output file in progress goes (cancel and failure paths).
  void drop_output_in_progress();

  bool confirm(const std::string& file_name) override;
  void finished(const std::string& file_name) override;
  void progress(std::string_view text) override { p_.screen().print(text); }
  void serve_events() override { p_.keyboard().serve_events(); }
  void note(std::string_view line) override { p_.screen().print_line(line); }

 private:
  void build_planner(const std::string& name);
  // One pass over the planner's inputs, opened from the start.
  void pass(const Subject& subject, const DaylightDays& daylight, bool report);

  platform::Platform& p_;
  shared::Options options_;
  Archive archive_;
  ImplicationsDb database_;
  std::string in_progress_;  // the output file being written, or empty
};

bool Builder::confirm(const std::string& file_name) {
  platform::Screen& s = p_.screen();
  if (platform::file_exists(file_name) || archive_.is_listed(file_name)) {
    s.print_line();
    s.print("File " + file_name + " already exists.  Do you want to rebuild it? (y/n)  n");
    s.locate(s.row(), s.column() - 1);
    s.show_cursor(true);
    platform::Key k = p_.keyboard().wait_key();
    if (k >= 32 && k < 256) s.print(std::string(1, static_cast<char>(k)));
    s.show_cursor(false);
    if (k != 'y' && k != 'Y') {
      s.print_line();
      return false;
    }
  }
  s.print_line();
  s.print_line(" Building: " + file_name);
  in_progress_ = file_name;
  return true;
}

void Builder::finished(const std::string& file_name) {
  // From here the file is whole: a failed move keeps it on disk.
  in_progress_.clear();
  if (!archive_.move(file_name))
    throw BuildFailure{"move " + file_name + " into " + archive_.name()};
}

void Builder::drop_output_in_progress() {
  if (!in_progress_.empty()) platform::delete_file(in_progress_);
  in_progress_.clear();
}

void Builder::pass(const Subject& subject, const DaylightDays& daylight, bool report) {
  MotionsDayFile motions(subject.name);
  HolidayCursor holidays(subject.options.holidays);
  PlannerRun run{subject, database_, motions, holidays, daylight, *this};
  if (report)
    write_report(run);
  else
    write_planner_files(run);
}

void Builder::build_planner(const std::string& item) {
  const std::string name = shared::upper_case(item);
  if (!platform::is_dos_base_name(name))
    throw BuildFailure{"use the planner name " + shown_name(name) + " as a file name"};
  Subject subject = read_subject(name);
  const PlannerOptions& o = subject.options;
  if (!database_.is_open() || database_.name() != o.database) database_.open(o.database);
  if (!platform::is_dos_base_name(o.holidays))
    throw BuildFailure{"read the " + shown_name(o.holidays) + ".DAT holidays file"};
  // The daylight warning, once per planner, when the holidays file lacks
  // the dates of its period.
  const std::optional<shared::UseMonth> first = shared::UseMonth::parse(o.first_month);
  const std::string period_start = first ? shared::DateText{first->year, first->month, 1}.text()
                                         : std::string(shared::kBeforeEveryDate);
  auto dates = shared::read_daylight_dates(o.holidays, period_start);
  if (!dates) throw BuildFailure{"read the " + o.holidays + ".DAT holidays file"};
  if (dates->found != -1)
    p_.screen().print_line(
        "Warning!  Holiday file doesn't contain required daylight savings time dates.");
  const DaylightDays daylight(*dates);
  if (o.report) pass(subject, daylight, true);
  if (!o.report || o.planner_too) pass(subject, daylight, false);
  platform::delete_file(name + ".PLN");
}

void Builder::run_planners() {
  platform::Screen& s = p_.screen();
  s.color(platform::kWhite, platform::kBlack);
  s.clear();
  s.print_at(1, 5, shared::kBanner);
  shared::show_esc_line(p_, shared::Program::builder);
  s.locate(3, 1);
  archive_.refresh_listing();
  auto planners = shared::read_planners();
  if (!planners) throw BuildFailure{"read the PLANNERS file"};
  for (const std::string& item : *planners) build_planner(item);
}

void Builder::end_files() {
  p_.sound().beep();
  archive_.delete_listing();
  p_.sound().beep();
}

// E2: the wait line and the menu program in place of the builder.
int hand_over(platform::Platform& p, const std::string& directory, const std::string& tail) {
  shared::show_wait_line(p);
  if (shared::start_menu_program(p, directory, tail)) return 0;
  platform::Screen& s = p.screen();
  s.print_line();
  s.print_line("I could not start program MORAVEL, so there is nothing more to do.");
  return 1;
}

}  // namespace

int run(platform::Platform& p, const std::string& tail) {
  shared::StartDecision start = shared::start_check(shared::Program::builder, tail);
  if (start.action == shared::StartAction::end_at_once) return 0;
  if (start.action != shared::StartAction::main_flow) {
    // Started by hand: the same command tail goes on to the menu program,
    // looked for in the current directory.
    return hand_over(p, "", start.rest);
  }
  const shared::Options options = shared::read_options();
  Builder builder(p, options);
  shared::catch_esc(p, [&p] {
    if (shared::builder_cancel_prompt(p)) throw Cancelled{};
  });
  int status = 0;
  try {
    builder.run_planners();
  } catch (const Cancelled&) {
    builder.drop_output_in_progress();
  } catch (const BuildFailure& failure) {
    p.keyboard().unroute(platform::key::kEsc);
    shared::failure_screen(p, shared::Program::builder, failure.action);
    builder.drop_output_in_progress();
    status = 1;
  } catch (const BuildStop& stop) {
    p.keyboard().unroute(platform::key::kEsc);
    p.sound().beep();
    p.screen().print_line(stop.message);
    p.sound().beep();
    builder.drop_output_in_progress();
    status = 1;
  }
  p.keyboard().unroute(platform::key::kEsc);
  builder.end_files();
  if (hand_over(p, options.program_directory, tail) != 0) return 1;
  return status;
}

}  // namespace builder
