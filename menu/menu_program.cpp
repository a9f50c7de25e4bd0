/*
 * Runs the main menu of the suite and the five steps behind it. A run first offers to set up the
 * directory, then loops: draw the menu, wait for a key, run a step. The steps that start a program
 * check what it needs, wait for it to end and, except for printing, judge from the files on disk
 * whether it did its work. Their result goes into one outcome line, which the next drawing of the
 * menu shows. The PLANNERS file carries the chosen subjects from the computing step to the
 * building step, so those two have to run in that order.
 */
#include "menu/menu_program.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "menu/data_files.h"
#include "menu/menu_screen.h"
#include "menu/options_file.h"
#include "menu/options_screen.h"
#include "menu/subjects.h"
#include "platform/files.h"
#include "shared/program_frame.h"
#include "shared/text.h"

namespace menu {
namespace {

namespace k = platform::key;
namespace fs = std::filesystem;
using platform::Platform;

// The programs the menu starts, looked for in the program directory.
constexpr std::string_view kNatal = "natal";
constexpr std::string_view kMotions = "motions";
constexpr std::string_view kBuilder = "builder";
constexpr std::string_view kPrintProgram = "planprint";

constexpr std::size_t kMostPlanners = 99;  // subjects in one run of the suite

struct Step {
  char key;
  std::string_view name;
};
// The main loop turns a digit into an index by subtracting '1', so the keys must run upward from
// '1' without a gap, in the order of this table.
constexpr Step kSteps[] = {
    {'1', "Specify personal details"},       {'2', "Compute planet locations"},
    {'3', "Build the Moravel planner file"}, {'4', "Print a planner"},
    {'5', "Installation options"},
};
// The steps by their place in kSteps.
enum StepIndex : std::size_t {
  // These values index kSteps and select the case in run_step, so a step that is moved or added in
  // the table must be moved or added here too.
  kPersonalDetails,
  kPlanetLocations,
  kPlannerFile,
  kPrintPlanner,
  kInstallationOptions,
};
constexpr std::size_t kStepCount = std::size(kSteps);
// Step i stands on row 6 + 2 * i: the five steps take rows 6 to 14, and Quit follows on row 16.
constexpr int kFirstStepRow = 6;  // a step every second row, Quit after them

const HelpText kMainHelp = {
    "The Moravel planner is made in four steps, run in this order:",
    "",
    "1  Specify personal details: a subject's birth data, planner place",
    "   and planner options on the entry form of program natal.",
    "2  Compute planet locations: the daily positions and events of the",
    "   planners of the subjects you choose (program motions).",
    "3  Build the Moravel planner file: the pages of those planners, moved",
    "   into the planner archive (program builder).",
    "4  Print a planner: a subject's planner from the archive.",
    "",
    "5  Installation options: where the programs are, the display, and",
    "   the archive's name and archiver (the file MORAVEL.OPT).",
    "",
    "Press the step's number, or move to it with UP and DOWN and press",
    "ENTER.  ESC ends the menu.",
};

const HelpText kSubjectHelp = {
    "Choose the subject whose details you want to enter or change, with",
    "UP, DOWN, PGUP, PGDN, HOME and END, and press ENTER: program natal",
    "shows the subject's entry form.",
    "",
    "For a new subject choose the first row and type a name for its",
    "record: 1 to 8 letters or digits (_ - and $ too), such as MARY.",
    "The record is kept in the file of that name with .NAT added.",
    "",
    "ESC goes back to the main menu.",
};

const HelpText kComputeHelp = {
    "Mark with SPACE the subjects whose planners are computed in this",
    "run (at most 99), then press ENTER: the marks are kept in the file",
    "PLANNERS and program motions computes their planet locations.",
    "",
    "A subject flagged \"no chart yet\" has never been saved on the entry",
    "form; one flagged \"no use date\" lacks the planner's first month.",
    "Run `Specify personal details' for it before computing.",
    "",
    "ESC goes back to the main menu without starting anything.",
};

const HelpText kPrintHelp = {
    "Choose the subject whose planner you want to print and press ENTER:",
    "the print program takes the subject's files from the planner archive",
    "that `Build the Moravel planner file' filled.",
    "",
    "ESC goes back to the main menu.",
};

const HelpText kSetupHelp = {
    "The suite works in the current directory: the subject records, the",
    "planners and the archive are kept there, beside the city list, the",
    "holidays file, the implications databases and the form files.",
    "",
    "Y copies the files that are missing here from the installed data;",
    "a file that is already here is never replaced.  When there is no",
    "MORAVEL.OPT yet, a first one is written that names the program",
    "directory; change it later with `Installation options'.",
    "",
    "N leaves the directory as it is; the menu asks again next time.",
};

// A file as it stands before a program runs, to tell afterwards whether
// the program wrote it.
struct FileStamp {
  bool exists = false;
  fs::file_time_type time{};
  std::uintmax_t size = 0;

  // A missing file, or a name that is no regular file, gives the default stamp. Two such stamps
  // are equal, so a file that exists neither before nor after a program counts as not written.
  static FileStamp of(const std::string& name) {
    FileStamp stamp;
    std::error_code ec;
    if (!fs::is_regular_file(name, ec)) return stamp;
    stamp.exists = true;
    stamp.time = fs::last_write_time(name, ec);
    stamp.size = fs::file_size(name, ec);
    return stamp;
  }
  bool operator==(const FileStamp&) const = default;
};

// A name from a file or a user, short enough for a message line.
std::string shown(std::string_view text, std::size_t most = 40) {
  // The limit does not count the dots: a text that is cut comes out three characters longer than
  // `most`.
  if (text.size() <= most) return std::string(text);
  return std::string(text.substr(0, most)) + "...";
}

std::string joined(const std::vector<std::string>& names, std::size_t most = 60) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  // The cut is made on the finished list, not name by name, so a long list can end in the middle
  // of a name.
  return shown(text, most);
}

// The names in lines of at most `width` characters.
std::vector<std::string> wrapped(const std::vector<std::string>& names, std::size_t width) {
  // Starting with one empty line keeps lines.back() valid from the first name on. An empty list of
  // names therefore gives one blank line, and offer_setup tests for that before it calls.
  std::vector<std::string> lines(1);
  for (const std::string& name : names) {
    std::string& line = lines.back();
    // The 2 is for the comma and space. With width 72, the first six names of kDataFiles make a
    // line of 66 characters; COPRETCA.FRM would bring it to 66 + 2 + 12 = 80, so it opens a new
    // line.
    if (!line.empty() && line.size() + 2 + name.size() > width) lines.emplace_back();
    // The last line is asked for again here, because emplace_back may have moved the strings and
    // left `line` dangling.
    lines.back() += (lines.back().empty() ? "" : ", ") + shown(name, width);
  }
  return lines;
}

std::string subject_row(const SubjectEntry& subject) {
  std::string row = subject.name;
  // Ten columns for the name put the title under the word Title in kSubjectHeading; change the two
  // together.
  row.resize(10, ' ');
  row += shown(subject.title, 35);
  std::string flag = readiness_flag(subject);
  if (!flag.empty()) {
    // Padding to a fixed width lines the flags up in a column of their own, whatever the length of
    // the title.
    row.resize(47, ' ');
    row += "(" + flag + ")";
  }
  return row;
}

std::vector<std::string> subject_rows(const std::vector<SubjectEntry>& subjects) {
  std::vector<std::string> rows;
  for (const SubjectEntry& subject : subjects) rows.push_back(subject_row(subject));
  return rows;
}

const std::string kSubjectHeading = "Name      Title";

// The marks of the subjects in the current PLANNERS (at most 99), and in
// `message` the names it holds without a record here.
std::vector<bool> marks_of_last_run(const std::vector<SubjectEntry>& subjects,
                                    std::string& message) {
  std::vector<bool> marks(subjects.size(), false);
  std::vector<std::string> left_out;
  std::size_t marked = 0;
  // When no list can be had from PLANNERS, it is treated as an empty one: nothing is marked and no
  // message is set.
  for (const std::string& planner : shared::read_planners().value_or(std::vector<std::string>{})) {
    auto found = std::find_if(subjects.begin(), subjects.end(),
                              [&](const SubjectEntry& s) { return s.name == planner; });
    if (found == subjects.end()) {
      // A name that stands in PLANNERS more than once is reported only once.
      if (std::find(left_out.begin(), left_out.end(), planner) == left_out.end())
        left_out.push_back(planner);
      continue;
    }
    std::size_t i = static_cast<std::size_t>(found - subjects.begin());
    // A repeated name must not use up a second place of the 99. Known names beyond the limit are
    // passed over without a message.
    if (!marks[i] && marked < kMostPlanners) {
      marks[i] = true;
      ++marked;
    }
  }
  if (!left_out.empty())
    message = "PLANNERS names subjects without a record here: " + joined(left_out, 30) + ".";
  return marks;
}

// The state of one run of the menu. It keeps references to the platform and the setup, so both
// must outlive it. The step methods return nothing; they report through outcome_.
class MenuRun {
 public:
  MenuRun(Platform& p, const MenuSetup& setup) : p_(p), s_(p.screen()), setup_(setup) {}

  int run(const std::string& tail);

 private:
  void offer_setup();
  void draw_main_menu(std::size_t current);
  void run_step(std::size_t step);
  void specify_personal_details();
  void compute_planet_locations();
  void build_planner_file();
  void print_planner();
  void installation_options();

  std::string program_directory() const;
  std::optional<int> start_and_wait(std::string_view program, const std::string& tail);
  void step_outcome(std::size_t step, int status, bool finished, std::string_view detail = {});

  Platform& p_;
  platform::Screen& s_;
  const MenuSetup& setup_;
  std::string outcome_;  // how the last step ended, on the main menu's message line
};

int MenuRun::run(const std::string& tail) {
  // The builder ends by starting the menu with its own tail, which begins
  // with the start marker: the menu that started the builder is still
  // waiting, so this one ends at once.
  if (!tail.empty() && tail[0] == shared::kStartMarker) return 0;
  offer_setup();
  // This comes after the setup offer and replaces its message, since an options file that cannot
  // be read matters more to the steps that follow.
  if (read_install_options().state == OptionsFileState::unreadable)
    outcome_ = "MORAVEL.OPT cannot be read: see `Installation options'.";
  std::size_t current = 0;
  for (;;) {
    draw_main_menu(current);
    platform::Key key = p_.keyboard().wait_key();
    if (key == k::kEsc || key == 'Q' || key == 'q') break;
    // The index is unsigned, so going up from the first step is a case of its own; current - 1
    // would wrap to a huge number. Down from the last step, (4 + 1) % 5 gives 0.
    if (key == k::kUp)
      current = current == 0 ? kStepCount - 1 : current - 1;
    else if (key == k::kDown)
      current = (current + 1) % kStepCount;
    else if (key == k::kF1)
      help_box(p_, kMainHelp);
    else if (key == k::kEnter)
      run_step(current);
    else if (key >= '1' && key < '1' + static_cast<int>(kStepCount)) {
      // Key '3' gives index 2, which is kPlannerFile. Moving the bar as well leaves it on this
      // step when the menu comes back.
      current = static_cast<std::size_t>(key - '1');
      run_step(current);
    } else {
      p_.sound().beep();
    }
  }
  // Leaves an empty screen in plain colours with a visible cursor, because draw_frame had hidden
  // it.
  s_.color(platform::kGrey, platform::kBlack);
  s_.clear();
  s_.show_cursor(true);
  return 0;
}

void MenuRun::draw_main_menu(std::size_t current) {
  draw_frame(s_, "Main menu", " F1: help   1 to 5, or UP/DOWN and ENTER: run a step   ESC: quit");
  for (std::size_t i = 0; i < kStepCount; ++i) {
    if (i == current) s_.color(platform::kBlack, platform::kGrey);
    std::string item = std::string(1, kSteps[i].key) + "   " + std::string(kSteps[i].name);
    // Equal lengths make the highlighted bar equally wide on every step.
    item.resize(36, ' ');
    s_.print_at(kFirstStepRow + 2 * static_cast<int>(i), 20, "  " + item);
    s_.color(platform::kWhite, platform::kBlack);
  }
  s_.print_at(kFirstStepRow + 2 * static_cast<int>(kStepCount), 20, "  ESC Quit");
  show_message(s_, outcome_);
}

void MenuRun::run_step(std::size_t step) {
  // Cleared before the step runs, so that leaving its screen with ESC does not bring back the
  // message of an earlier step.
  outcome_.clear();
  switch (step) {
    case kPersonalDetails:
      return specify_personal_details();
    case kPlanetLocations:
      return compute_planet_locations();
    case kPlannerFile:
      return build_planner_file();
    case kPrintPlanner:
      return print_planner();
    default:
      return installation_options();
  }
}

// A new planner directory: the missing data files copied from the
// installed data, and a first options file, when the user agrees.
void MenuRun::offer_setup() {
  const DataPlan plan = plan_data_files(setup_.data_directories);
  const bool options_missing = read_install_options().state == OptionsFileState::missing;
  std::vector<std::string> copies;
  for (const DataCopy& copy : plan.copies) copies.push_back(copy.name);
  // The question is asked only when there is something to write. Files that no data directory has
  // are no reason to ask, as a yes could not supply them; they are just named on the main menu.
  if (copies.empty() && !options_missing) {
    if (!plan.unavailable.empty())
      outcome_ = "Missing here and in the installed data: " + joined(plan.unavailable, 36) + ".";
    return;
  }
  // The whole screen is drawn again on every turn, because the help box is painted over it.
  for (;;) {
    draw_frame(s_, "A new planner directory",
               " F1: help   Y: set up this directory   N: leave it as it is");
    // The row moves down with what is printed, so a section that does not apply leaves no gap.
    int row = kBodyTop;
    s_.print_at(row, 3, "This directory lacks files that the suite needs.");
    row += 2;
    if (!copies.empty()) {
      s_.print_at(row++, 3, "From the installed data (nothing here is replaced):");
      for (const std::string& line : wrapped(copies, 72)) s_.print_at(row++, 6, line);
      row++;
    }
    if (!plan.unavailable.empty()) {
      s_.print_at(row++, 3, "Not in the installed data either:");
      for (const std::string& line : wrapped(plan.unavailable, 72)) s_.print_at(row++, 6, line);
      row++;
    }
    if (options_missing) {
      s_.print_at(row++, 3, "A first MORAVEL.OPT, with the program directory");
      s_.print_at(row++, 6, shown(setup_.own_directory, 72));
    }
    show_message(s_, "Set up this directory now? (y/n) ==> ");
    platform::Key key = p_.keyboard().wait_key();
    if (key == k::kF1) {
      help_box(p_, kSetupHelp);
      continue;
    }
    if (key == 'N' || key == 'n' || key == k::kEsc) {
      outcome_ = "The directory is left as it was.";
      return;
    }
    if (key == 'Y' || key == 'y') break;
    p_.sound().beep();
  }
  std::vector<std::string> failed = copy_data_files(plan);
  // Only a missing options file is written. One that exists but cannot be read is left alone, and
  // run() reports it afterwards.
  if (options_missing) {
    InstallOptions options;
    // The other options keep the defaults of InstallOptions.
    options.program_directory = setup_.own_directory;
    if (!save_install_options(options)) failed.push_back(std::string(kOptionsFile));
  }
  if (failed.empty())
    outcome_ = "This directory is set up for the suite.";
  else
    outcome_ = "I could not write " + joined(failed) + ".";
}

std::string MenuRun::program_directory() const {
  // The options file is read anew on each call, so a directory changed under `Installation
  // options' holds for the next program without restarting the menu. An empty entry means the
  // menu's own directory.
  std::string directory = read_install_options().options.program_directory;
  return directory.empty() ? setup_.own_directory : directory;
}

// Starts a program of the suite from the program directory and waits for
// it; no status when it could not be started (the outcome says so).
std::optional<int> MenuRun::start_and_wait(std::string_view program, const std::string& tail) {
  const std::string directory = program_directory();
  p_.present();
  // The name is appended without a separator, so the directory must end in one, as own_directory
  // does.
  int status = p_.launcher().run(directory + std::string(program), tail);
  // A program that could not be started is kept apart from one that ran and failed: callers return
  // at once on an empty result and leave the message set below in place.
  if (status != platform::Launcher::kNotStarted) return status;
  outcome_ = "No program " + std::string(program) + " in " + shown(directory) +
             " (the program directory).";
  return std::nullopt;
}

// The outcome line: `finished` tells a normal end from a cancelled one
// when the program ended with status 0.
void MenuRun::step_outcome(std::size_t step, int status, bool finished, std::string_view detail) {
  // A status other than 0 outweighs `finished` and drops the detail. The detail brings its own
  // punctuation: ": MARY.NAT is saved" gives "Specify personal details ended normally: MARY.NAT is
  // saved."
  std::string name(kSteps[step].name);
  if (status != 0)
    outcome_ = name + " failed with exit status " + std::to_string(status) + ".";
  else if (finished)
    outcome_ = name + " ended normally" + std::string(detail) + ".";
  else
    outcome_ = name + " was cancelled" + std::string(detail) + ".";
}

void MenuRun::specify_personal_details() {
  const std::vector<SubjectEntry> subjects = list_subjects();
  // The extra first row shifts the list by one: row 0 asks for a new name, and row n stands for
  // subjects[n - 1].
  PickList list{kSteps[kPersonalDetails].name, kSubjectHeading, {"(a new subject)"}, &kSubjectHelp};
  for (const std::string& row : subject_rows(subjects)) list.rows.push_back(row);
  PickState state;
  std::string name;
  while (name.empty()) {
    draw_frame(s_, list.title, " F1: help   UP/DOWN: choose   ENTER: edit the subject   ESC: back");
    if (!run_pick_list(p_, list, state)) return;
    if (state.current > 0) {
      name = subjects[state.current - 1].name;
      break;
    }
    std::string typed = shared::upper_case(ask_line(p_, "Name of the new subject: "));
    // An empty answer goes back to the list rather than to the main menu.
    if (typed.empty()) continue;
    // The typed name becomes the first part of a file name and goes into the command tail, so it
    // is checked before either use. It is in upper case by now, so "mary" becomes the record
    // MARY.NAT.
    if (!platform::is_dos_base_name(typed)) {
      p_.sound().beep();
      state.message =
          "\"" + shown(typed, 20) + "\" is no name for a record: 1 to 8 letters, digits, _ - or $.";
      continue;
    }
    name = typed;
  }
  const std::string record = name + ".NAT";
  // Taken before the program starts. A record that is new or altered afterwards shows that the
  // user saved the form; an equal stamp is reported as a cancelled step.
  const FileStamp before = FileStamp::of(record);
  std::optional<int> status = start_and_wait(kNatal, std::string(1, shared::kStartMarker) + name);
  if (!status) return;
  bool saved = FileStamp::of(record) != before;
  step_outcome(kPersonalDetails, *status, saved,
               saved ? ": " + record + " is saved" : ": " + record + " is as it was");
}

void MenuRun::compute_planet_locations() {
  const std::vector<SubjectEntry> subjects = list_subjects();
  if (subjects.empty()) {
    outcome_ = "There are no subject records here: run `Specify personal details' first.";
    return;
  }
  PickList list{kSteps[kPlanetLocations].name,
                "    " + kSubjectHeading,
                subject_rows(subjects),
                &kComputeHelp,
                true,
                kMostPlanners};
  PickState state;
  // Last time's choice is marked already, so the same run can be repeated with ENTER alone. The
  // message about names without a record shows until the first key.
  state.marks = marks_of_last_run(subjects, state.message);

  std::vector<std::string> chosen;
  for (;;) {
    draw_frame(s_, list.title,
               " F1: help   UP/DOWN: choose   SPACE: mark   ENTER: compute   ESC: back");
    if (!run_pick_list(p_, list, state)) return;
    // Collected afresh after every ENTER, since the marks may have changed while the list was
    // shown again.
    chosen.clear();
    std::string not_ready;
    for (std::size_t i = 0; i < subjects.size(); ++i) {
      if (!state.marks[i]) continue;
      chosen.push_back(subjects[i].name);
      // Only the first subject that is not ready is named, as the message line has room for one;
      // the next is named after another ENTER.
      if (not_ready.empty() && !readiness_flag(subjects[i]).empty())
        not_ready = subjects[i].name + " has " + readiness_flag(subjects[i]);
    }
    if (chosen.empty())
      state.message = "Mark the subjects of this run with SPACE, then press ENTER.";
    else if (!not_ready.empty())
      state.message = not_ready + ": run `Specify personal details' for it first.";
    else
      break;
    p_.sound().beep();
  }
  // The command tail for motions holds just the start marker, so the names must be in PLANNERS
  // before it starts. If they cannot be written, starting it would compute an older choice.
  if (!replace_file("PLANNERS", chosen)) {
    outcome_ = "I could not write the file PLANNERS, so nothing was computed.";
    return;
  }
  // One stamp for each chosen name, in the same order, so that before[i] belongs to chosen[i]
  // below.
  std::vector<FileStamp> before;
  for (const std::string& name : chosen) before.push_back(FileStamp::of(name + ".PLN"));
  std::optional<int> status = start_and_wait(kMotions, std::string(1, shared::kStartMarker));
  if (!status) return;
  bool all_written = true;
  for (std::size_t i = 0; i < chosen.size(); ++i) {
    FileStamp after = FileStamp::of(chosen[i] + ".PLN");
    // A planner file that was there before and is unchanged counts as not written. One such file
    // among several is enough to report the step as cancelled.
    if (!after.exists || after == before[i]) all_written = false;
  }
  step_outcome(kPlanetLocations, *status, all_written,
               all_written ? ": " + std::to_string(chosen.size()) + " planner(s) computed" : "");
}

void MenuRun::build_planner_file() {
  std::optional<std::vector<std::string>> planners = shared::read_planners();
  // An empty list is handled like one that cannot be read: the builder would have nothing to do.
  if (!planners || planners->empty()) {
    outcome_ = "No subjects are chosen yet: run `Compute planet locations' first.";
    return;
  }
  // Every planner file is required before the start. The test after the run depends on this: a
  // file that is gone by then was there before, so the builder has dealt with it.
  std::vector<std::string> missing;
  for (const std::string& name : *planners) {
    // A name that is no file name of this directory is missing as well.
    if (!platform::is_dos_base_name(name) || !platform::file_exists(name + ".PLN"))
      missing.push_back(shown(name, 12) + ".PLN");
  }
  if (!missing.empty()) {
    outcome_ = "Missing " + joined(missing, 30) + ": run `Compute planet locations' first.";
    return;
  }
  std::optional<int> status = start_and_wait(kBuilder, std::string(1, shared::kStartMarker));
  if (!status) return;
  // The builder deletes each planner's transit file once its pages are built.
  bool all_built = std::none_of(planners->begin(), planners->end(), [](const std::string& name) {
    return platform::file_exists(name + ".PLN");
  });
  // With status 0 and a planner file left over, the line reads "Build the Moravel planner file was
  // cancelled before the end of the list."
  step_outcome(kPlannerFile, *status, all_built, all_built ? "" : " before the end of the list");
}

void MenuRun::print_planner() {
  const std::vector<SubjectEntry> subjects = list_subjects();
  if (subjects.empty()) {
    outcome_ = "There are no subject records here: run `Specify personal details' first.";
    return;
  }
  PickList list{kSteps[kPrintPlanner].name, kSubjectHeading, subject_rows(subjects), &kPrintHelp};
  PickState state;
  draw_frame(s_, list.title, " F1: help   UP/DOWN: choose   ENTER: print   ESC: back");
  if (!run_pick_list(p_, list, state)) return;
  // The tail here is the bare name, without the start marker that the other steps put in front.
  // The list has no extra row, so the current row indexes `subjects` directly.
  std::optional<int> status = start_and_wait(kPrintProgram, subjects[state.current].name);
  // Printing leaves no file to compare, so exit status 0 alone counts as a normal end.
  if (status) step_outcome(kPrintPlanner, *status, true);
}

void MenuRun::installation_options() {
  // The options screen supplies the outcome line itself, so step_outcome is not used.
  outcome_ = edit_installation_options(p_, setup_);
}

}  // namespace

int run(Platform& p, const std::string& tail, const MenuSetup& setup) {
  return MenuRun(p, setup).run(tail);
}

}  // namespace menu
