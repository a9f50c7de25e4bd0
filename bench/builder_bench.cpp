// The builder's day pages in memory: 12 months (365 days) of one planner,
// each day with a dozen fast transits (some going on from day to day),
// slow transits, a void of course every other day and the Moon phases,
// taken from their records through the considerations to the 148 lines of
// the two day pages. No files are written; the implications database is
// read once before the runs.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "builder/build_context.h"
#include "builder/considerations.h"
#include "builder/database.h"
#include "builder/day_pages.h"

namespace {

using namespace builder;

// BENCH.DBP / BENCH.DBS of 720 records, texts of 100 to 250 bytes, written
// into a scratch directory that stays the current directory.
void write_database() {
  static const char* kWords[] = {"plan",  "calls", "errands", "letters", "meetings", "rest",
                                 "money", "talks", "travel",  "repairs", "friends",  "work"};
  const std::string codes = "rlmvwjsunpha";
  std::vector<std::string> texts;
  for (int n = 1; n <= 720; ++n) {
    std::string key = n <= 600 ? std::string{codes[static_cast<std::size_t>((n - 1) / 60)],
                                             "cxsto"[((n - 1) % 60) / 12],
                                             codes[static_cast<std::size_t>((n - 1) % 12)]}
                               : "   ";
    std::string words = "This transit favours";
    for (int i = 0; i < 12 + n % 20; ++i) words += std::string(" ") + kWords[(n + i) % 12];
    texts.push_back(key + word_start_encoded(words));
  }
  const DatabaseFiles files = database_files(texts);
  std::ofstream("BENCH.DBP", std::ios::binary) << files.dbp;
  std::ofstream("BENCH.DBS", std::ios::binary) << files.dbs;
}

MotionsRecord record(int start, int exact, int end, std::string text) {
  MotionsRecord r;
  r.start = start, r.exact = exact, r.end = end, r.text = std::move(text);
  return r;
}

// The event records of day `i` (0 to 364) of the planner year.
std::vector<MotionsRecord> day_records(int i) {
  std::vector<MotionsRecord> records;
  const std::string fast = "lrmvw", aspects = "cxsto", points = "rmvwjsunpl";
  for (int k = 0; k < 12 + i % 3; ++k) {
    // Slower bodies keep their keys for a few days.
    const int drift = k < 4 ? i : i / 4;
    std::string key{fast[static_cast<std::size_t>(k % 5)],
                    aspects[static_cast<std::size_t>((k / 5 + drift) % 5)],
                    points[static_cast<std::size_t>((k + drift) % 10)]};
    const int start = (k * 97 + i * 13) % 1300 - 60;
    records.push_back(record(start, k % 2 ? start + 120 : 0, start + 240 + k * 50, key));
  }
  records.push_back(record(-1, 0, 1441, std::string{"jsunp"[i % 5], 'x', "rmvwj"[i / 30 % 5]}));
  records.push_back(record(-1, i % 7 ? 0 : 700, 1441, "sor"));
  if (i % 2 == 0)
    records.push_back(record(
        1000, 0, 1441, "LVG" + word_start_encoded("Moon void: keep to routine and finish tasks")));
  if (i % 7 == 3)
    records.push_back(
        record(0, 600, 0, "L@CFull" + word_start_encoded(" moon: plans come to light")));
  if (i % 60 == 10) records.push_back(record(0, -1, 0, "MRA"));
  return records;
}

struct Planner {
  ImplicationsDb db;
  Subject subject;
  std::vector<std::vector<MotionsRecord>> days;  // 365 days from 1 January 1991
};

Planner& planner() {
  static Planner p = [] {
    char pattern[] = "/tmp/moravel-bench-XXXXXX";
    std::filesystem::current_path(mkdtemp(pattern));
    write_database();
    Planner p;
    p.db.open("BENCH");
    p.subject.name = "BENCH";
    p.subject.title = "Bench Subject";
    p.subject.options = parse_options("A");
    p.subject.birth = {1955, 6, 15};
    p.subject.zone = "5";
    for (int i = 0; i < 365; ++i) p.days.push_back(day_records(i));
    return p;
  }();
  return p;
}

void BM_DayPagesOfTwelveMonths(benchmark::State& state) {
  Planner& p = planner();
  std::size_t lines = 0;
  for (auto _ : state) {
    SlotTable slots;
    shared::DateText date{1991, 1, 1};
    MonthState month(date.year, date.month);
    int page = 1;
    for (const std::vector<MotionsRecord>& records : p.days) {
      if (date.month != month.month) {
        month = MonthState(date.year, date.month);
        page = 1;
      }
      DayEvents day{date, {}, "   ", {}, std::nullopt};
      for (const MotionsRecord& r : records)
        take_event(r, day, month, p.subject.options, p.db, "bad key");
      DayPage pages;
      pages.text = finish_day(day, slots, month, p.subject, p.db, "bad key");
      pages.date = date;
      pages.title = p.subject.title;
      pages.page_id = page_id(p.subject.name, date.month, page++);
      pages.zone = zone_abbreviation(p.subject.zone, date.month > 4 && date.month < 11);
      pages.mercury_mark = day.mercury_mark;
      if (day.phase) {
        pages.phase_hour = day.phase->hour;
        pages.phase_prefix = phase_prefix(day.phase->phase, day.phase->sign);
      }
      pages.chart = day_chart(day.entries, day.voids);
      std::vector<std::string> out = day_pages(pages);
      lines += out.size();
      benchmark::DoNotOptimize(out.data());
      if (++date.day > shared::days_in_month(date.year, date.month))
        date = {1991, date.month + 1, 1};
    }
  }
  state.counters["days"] = benchmark::Counter(365.0 * static_cast<double>(state.iterations()),
                                              benchmark::Counter::kIsRate);
  benchmark::DoNotOptimize(lines);
}
BENCHMARK(BM_DayPagesOfTwelveMonths)->Unit(benchmark::kMillisecond);

// The main flow's side, doing nothing: every file is built, none archived.
class QuietServices : public BuildServices {
 public:
  bool confirm(const std::string&) override { return true; }
  void finished(const std::string& name) override { std::filesystem::remove(name); }
  void progress(std::string_view) override {}
  void serve_events() override {}
  void note(std::string_view) override {}
};

std::string crlf_lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += l + "\r\n";
  return text;
}

// BENCH.NAT, BENCH.PLN of the same 365 days, HOLIDAYS.DAT and the forms.
void write_planner_inputs() {
  std::vector<std::string> nat = {"Bench Subject", "A,C(BENCH)", "550615,1430,5", "", "", "5"};
  while (nat.size() < 270) nat.push_back("natal page line " + std::to_string(nat.size() + 1));
  std::ofstream("BENCH.NAT", std::ios::binary) << crlf_lines(nat);
  std::vector<std::string> pln;
  shared::DateText date{1991, 1, 1};
  for (int i = 0; i < 365; ++i) {
    pln.push_back(":" + date.text());
    for (const MotionsRecord& r : day_records(i))
      pln.push_back(std::to_string(r.start) + "," + std::to_string(r.exact) + "," +
                    std::to_string(r.end) + "," + r.text);
    if (++date.day > shared::days_in_month(date.year, date.month)) date = {1991, date.month + 1, 1};
  }
  std::ofstream("BENCH.PLN", std::ios::binary) << crlf_lines(pln);
  std::ofstream("HOLIDAYS.DAT", std::ios::binary)
      << crlf_lines({"910101,New Year's Day", "910407,Daylight saving time begins",
                     "910704,Independence Day", "911027,Daylight saving time ends"});
  for (const char* form : {"COPRETCA.FRM", "FLYER.FRM", "ORDER.FRM"})
    std::ofstream(form, std::ios::binary)
        << crlf_lines(std::vector<std::string>(74, std::string("form line of ") + form));
}

// The whole planner-file pass of one 12-month planner with its files: the
// inputs read, 12 planner files of 80 pages written and deleted.
void BM_PlannerFilesOfTwelveMonths(benchmark::State& state) {
  planner();
  write_planner_inputs();
  QuietServices services;
  for (auto _ : state) {
    Subject subject = read_subject("BENCH");
    ImplicationsDb db;
    db.open("BENCH");
    MotionsDayFile motions("BENCH");
    HolidayCursor holidays("HOLIDAYS");
    DaylightDays daylight(*shared::read_daylight_dates("HOLIDAYS", "910101"));
    PlannerRun run{subject, db, motions, holidays, daylight, services};
    write_planner_files(run);
  }
}
BENCHMARK(BM_PlannerFilesOfTwelveMonths)->Unit(benchmark::kMillisecond);

}  // namespace
