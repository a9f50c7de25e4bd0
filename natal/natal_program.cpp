#include "natal/natal_program.h"

#include "natal/city_list.h"
#include "natal/entry_form.h"
#include "natal/field_checks.h"
#include "natal/form_style.h"
#include "natal/report.h"
#include "natal/subject_record.h"
#include "shared/program_frame.h"

namespace natal {

namespace k = platform::key;

namespace {

// The final prompt on row 25, and the columns of its three words "to".
constexpr std::string_view kFinalPrompt =
    " Press ENTER to save changes.   Press BACKSPACE to review.   Press ESC to quit. ";
constexpr int kPromptKeyWords[] = {14, 49, 72};

// One run of natal: everything it keeps lives here for the length of the run.
class NatalRun {
 public:
  explicit NatalRun(platform::Platform& p) : p_(p), s_(p.screen()), cities_(p, look_) {}

  int run(const std::string& tail);

 private:
  void set_up_display();
  void load_named_subject(const std::string& name);
  platform::Key final_prompt();
  int save(const City& birth, const City& planner);
  int failed(const std::string& action);

  platform::Platform& p_;
  platform::Screen& s_;
  shared::Options options_;
  Look look_;
  CityList cities_;
  FormState form_;
};

int NatalRun::run(const std::string& tail) {
  // F9 switches the palettes at any key read or event point of the run.
  p_.keyboard().route(k::kF9, [this] { look_.toggle(); });
  set_up_display();

  s_.clear();
  shared::StartDecision start = shared::start_check(shared::Program::natal, tail);
  if (start.action != shared::StartAction::main_flow)
    return shared::hand_over_to_menu(p_, shared::Program::natal, options_.program_directory);

  load_named_subject(subject_name_from_tail(start.rest));

  CheckResult stop;  // the field to edit first: the Title field
  for (;;) {
    edit_form(p_, look_, form_, cities_, stop);
    for (;;) {
      platform::Key key = final_prompt();
      working_note(s_, look_);
      if (key == k::kEsc) {
        chime(p_.sound());
        return 0;
      }
      if (key != k::kEnter && key != k::kBackspace) {
        buzz(p_.sound());
        continue;
      }
      chime(p_.sound());
      form_.texts = read_fields(s_);
      // The city list keeps the places as the full check reads them.
      City birth{field_value(form_.texts[Field::birth_location]),
                 field_value(form_.texts[Field::birth_coordinates])};
      City planner{field_value(form_.texts[Field::planner_location]),
                   field_value(form_.texts[Field::planner_coordinates])};
      stop = check_all(form_.texts, form_.subject);
      if (!stop.passed) {
        buzz(p_.sound());
        buzz(p_.sound());
        break;
      }
      if (key == k::kEnter) return save(birth, planner);
      break;
    }
  }
}

// The display probe, then the options file (monochrome by "/M", or the
// colour question when there is no options file), then the palette.
void NatalRun::set_up_display() {
  bool colour = p_.colour_display();
  options_ = shared::read_options();
  if (!options_.file_found) {
    s_.color(platform::kGrey, platform::kBlack);
    s_.clear();
    s_.print("Do you have a color display? (y/n) ");
    std::string answer = p_.keyboard().read_line(s_);
    if (answer == "N" || answer == "n") colour = false;
  }
  if (options_.monochrome) colour = false;
  look_.set_colour(colour);
}

// The subject named on the command tail; without a record of that name
// every field starts empty, the Filename field holding the name.
void NatalRun::load_named_subject(const std::string& name) {
  look_.use(s_, &Palette::blink, &Palette::alert);
  s_.print_at(2, 30, "...working...");
  s_.color(platform::kGrey, platform::kBlack);  // for the question of an older record
  form_.subject.name = name;
  load_subject(name, form_.subject, old_style_zone_question(p_));
  form_.texts = to_display(form_.subject);
}

platform::Key NatalRun::final_prompt() {
  s_.show_cursor(false);
  look_.use(s_, &Palette::highlight, &Palette::alert);
  s_.print_at(25, 1, kFinalPrompt);
  look_.use(s_, &Palette::blink, &Palette::alert);
  for (int column : kPromptKeyWords) s_.print_at(25, column, "to");
  return p_.keyboard().wait_key();
}

// Saves a subject that passed the full check: the record is rewritten with
// its carried lines when the birth data are unchanged, else NATALS is
// written, the chart is computed from it and the chart report appended.
int NatalRun::save(const City& birth, const City& planner) {
  const Subject& subject = form_.subject;
  cities_.add_new_places(birth, planner);
  if (!needs_new_chart(subject)) {
    FileOutcome written = write_record_with_carried_lines(subject);
    return written.ok ? 0 : failed(written.action);
  }

  FileOutcome natals = write_natals(subject);
  if (!natals.ok) return failed(natals.action);
  look_.use(s_, &Palette::highlight, &Palette::alert);
  s_.print_at(23, 1, "working");
  // Each dot is a step of the work: key events (F9) are served there.
  auto dot = [this] {
    s_.print(".");
    p_.keyboard().serve_events();
  };
  // A chart or report that cannot be written puts the old record back.
  RecordBackup old_record(subject.name);
  FileOutcome chart = compute_chart(subject.name, dot);
  if (!chart.ok) {
    old_record.restore();
    return failed(chart.action);
  }
  FileOutcome report = NatalReport(record_file_name(subject.name), p_.clock().today(), dot);
  if (!report.ok) {
    old_record.restore();
    return failed(report.action);
  }
  look_.use(s_, &Palette::highlight, &Palette::grey);
  return 0;
}

int NatalRun::failed(const std::string& action) {
  shared::failure_screen(p_, shared::Program::natal, action);
  return 1;
}

}  // namespace

int run(platform::Platform& p, const std::string& tail) {
  return NatalRun(p).run(tail);
}

}  // namespace natal
