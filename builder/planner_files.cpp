// The planner files of one planner: one file per month of the motions day
// file, opened at the day header of the month's 1st, with a pair of day
// pages for every built day and the month end when the month is over.
#include "builder/build_context.h"
#include "builder/considerations.h"
#include "builder/day_pages.h"
#include "builder/front_pages.h"
#include "builder/month_end.h"
#include "builder/page_file.h"

namespace builder {
namespace {

class PlannerFiles {
 public:
  explicit PlannerFiles(PlannerRun& run) : run_(run), options_(run.subject.options) {}
  void write();

 private:
  void next_month(const shared::DateText& date);
  void finish_day();
  void finish_month();
  void check_written() const;

  PlannerRun& run_;
  const PlannerOptions& options_;
  SlotTable slots_;  // survives the months
  MonthState month_;
  std::optional<DayEvents> day_;
  PageFile file_;
  bool building_ = false;  // the month's file is open
  int page_counter_ = 1;
  int calendar_year_ = 0;  // the second calendar shows the planner's first year
};

void PlannerFiles::write() {
  bool first = true;
  while (auto record = run_.motions.next()) {
    run_.services.serve_events();
    if (first && !record->day_header) throw BuildStop{"INVALID SEQUENCE FOR TRANSIT TIMES"};
    first = false;
    if (!record->day_header) {
      take_event(*record, *day_, month_, options_, run_.database, run_.motions_failure());
      continue;
    }
    const shared::DateText& date = record->date;
    finish_day();
    if (calendar_year_ == 0) calendar_year_ = date.year;
    if (date.year != month_.year || date.month != month_.month) next_month(date);
    day_ = DayEvents{date, {}, "   ", {}, std::nullopt};
  }
  finish_day();
  finish_month();
}

// A change of month: the previous month's file is finished, the month data
// starts afresh (whether or not the month is built), and a month file opens
// when the new month begins on its 1st.
void PlannerFiles::next_month(const shared::DateText& date) {
  finish_month();
  month_ = MonthState(date.year, date.month);
  page_counter_ = 1;
  if (date.day != 1) return;
  const std::string name = run_.output_name(date.month);
  if (!run_.services.confirm(name)) return;
  if (!file_.create(name)) throw BuildFailure{write_action(name)};
  building_ = true;
  if (!options_.month_only)
    file_.append(front_pages(run_.subject, date.year, date.month, calendar_year_));
  check_written();
}

void PlannerFiles::finish_day() {
  if (!day_) return;
  DayEvents& day = *day_;
  if (building_ && options_.day_wanted(day.date.day)) {
    DayPage page;
    page.text = builder::finish_day(day, slots_, month_, run_.subject, run_.database,
                                    run_.motions_failure());
    page.date = day.date;
    page.title = run_.subject.title;
    page.page_id = page_id(run_.subject.name, day.date.month, page_counter_);
    page.holiday = run_.holidays.text_for(day.date);
    page.zone = zone_abbreviation(run_.subject.zone, run_.daylight.is_daylight(day.date));
    page.mercury_mark = day.mercury_mark;
    if (day.phase) {
      page.phase_hour = day.phase->hour;
      page.phase_prefix = phase_prefix(day.phase->phase, day.phase->sign);
    }
    page.chart = day_chart(day.entries, day.voids);
    file_.append(day_pages(page));
    check_written();
    ++page_counter_;
    run_.services.progress(day.date.text() + " ");
  }
  day_.reset();
}

void PlannerFiles::finish_month() {
  if (!building_) return;
  building_ = false;
  const std::string name = file_.name();
  finish_month_file(file_, month_, run_.subject);
  run_.services.finished(name);
}

void PlannerFiles::check_written() const {
  if (!file_.ok()) throw BuildFailure{write_action(file_.name())};
}

}  // namespace

std::string PlannerRun::output_name(int month) const {
  std::string mm = std::to_string(month);
  if (mm.size() < 2) mm = "0" + mm;
  return subject.name + "." + subject.options.size_letter + mm;
}

void write_planner_files(PlannerRun& run) {
  PlannerFiles(run).write();
}

}  // namespace builder
