// The builder on the headless screen, 30 planners of 12 months each, with
// the real ZIP archiver, beside zip alone adding the same files one by one
// as the builder must. Target: the whole run takes at most 1.5 times as long
// as zip alone.
//
// The planner transit files are made from the sample planner's January 1992
// (the motions end-to-end golden), its days laid out again over every month
// of 1992, so that each day has a real day's mix of events.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "builder/builder_program.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "shared/date_text.h"

namespace {

namespace fs = std::filesystem;

constexpr int kPlanners = 30;
const fs::path kSourceRoot = fs::path(__FILE__).parent_path().parent_path();

// The event lines of each day of the sample planner's month.
std::vector<std::vector<std::string>> sample_days() {
  auto lines = platform::read_lines((kSourceRoot / "tests/golden/motions_e2e/MARY.PLN").string());
  if (!lines) throw std::runtime_error("no sample planner transit file");
  std::vector<std::vector<std::string>> days;
  for (const std::string& line : *lines) {
    if (!line.empty() && line[0] == ':')
      days.emplace_back();
    else if (!days.empty())
      days.back().push_back(line);
  }
  return days;
}

// Twelve months of 1992, each day taking the sample's events of its day.
std::vector<std::string> year_of_transits() {
  const auto days = sample_days();
  std::vector<std::string> out;
  for (int month = 1; month <= 12; ++month) {
    for (int day = 1; day <= shared::days_in_month(1992, month); ++day) {
      out.push_back(":" + shared::DateText{1992, month, day}.text());
      const auto& events = days[static_cast<std::size_t>(day - 1) % days.size()];
      out.insert(out.end(), events.begin(), events.end());
    }
  }
  return out;
}

// The build's compiled databases: <build>/data beside <build>/bench.
fs::path database_dir() {
  return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "data";
}

class BenchDirectory {
 public:
  BenchDirectory() {
    char pattern[] = "/tmp/moravel-bench-XXXXXX";
    path_ = mkdtemp(pattern);
    old_ = fs::current_path();
    fs::current_path(path_);
    for (const char* name : {"SID.DBP", "SID.DBS"}) fs::copy_file(database_dir() / name, name);
    for (const char* form : {"COPRETCA.FRM", "COPRETCR.FRM", "FLYER.FRM", "ORDER.FRM"})
      fs::copy_file(kSourceRoot / "data/forms" / form, form);
    fs::copy_file(kSourceRoot / "data/HOLIDAYS.DAT", "HOLIDAYS.DAT");
    platform::write_lines("MORAVEL.OPT", {"/E:", "/Z:ZIP", "/A:PLANNERS"});
    transits_ = year_of_transits();
    std::vector<std::string> record = file_bytes_lines(kSourceRoot / "tests/data/samples/MARY.NAT");
    std::vector<std::string> planners;
    for (int i = 0; i < kPlanners; ++i) {
      const std::string name = "SUBJ" + std::to_string(i);
      std::vector<std::string> subject = record;
      subject[0] = "Bench Subject " + std::to_string(i);
      // Every third one also wants the forecast report.
      subject[1] = i % 3 == 0 ? "A,F(R2),I(9201),S(B)" : "A,I(9201),S(B)";
      platform::write_lines(name + ".NAT", subject);
      planners.push_back(name);
    }
    platform::write_lines("PLANNERS", planners);
  }
  ~BenchDirectory() {
    fs::current_path(old_);
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  // A fresh start: the transit files again, no archive, no outputs.
  void reset() {
    for (const auto& entry : fs::directory_iterator(".")) {
      const std::string ext = entry.path().extension().string();
      if (ext == ".ZIP" || (ext.size() == 4 && ext[1] == 'B')) fs::remove(entry.path());
    }
    for (int i = 0; i < kPlanners; ++i)
      platform::write_lines("SUBJ" + std::to_string(i) + ".PLN", transits_);
  }

 private:
  static std::vector<std::string> file_bytes_lines(const fs::path& path) {
    auto lines = platform::read_lines(path.string());
    if (!lines) throw std::runtime_error("no sample subject record");
    return *lines;
  }
  fs::path path_, old_;
  std::vector<std::string> transits_;
};

// The planner files and reports lying loose in the directory.
std::vector<std::string> loose_outputs() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(".")) {
    const std::string ext = entry.path().extension().string();
    if (ext.size() == 4 && ext[1] == 'B') names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

void run_builder() {
  platform::HeadlessPlatform p;
  p.launches.run_commands = true;
  p.launches.start_succeeds = true;
  if (builder::run(p, std::string(1, '\xf7')) != 0) throw std::runtime_error("builder failed");
}

void BM_BuilderThirtyPlannersWithZip(benchmark::State& state) {
  BenchDirectory directory;
  for (auto _ : state) {
    state.PauseTiming();
    directory.reset();
    state.ResumeTiming();
    run_builder();
  }
  state.counters["archive bytes"] = static_cast<double>(fs::file_size("PLANNERS.ZIP"));
}
BENCHMARK(BM_BuilderThirtyPlannersWithZip)->Unit(benchmark::kMillisecond)->Iterations(3);

// zip alone: the same output files added one by one to a new archive.
void BM_ZipAloneSameFiles(benchmark::State& state) {
  BenchDirectory directory;
  directory.reset();
  run_builder();
  platform::run_command({"unzip", "-q", "-o", "PLANNERS.ZIP"}, "");
  const std::vector<std::string> files = loose_outputs();
  if (files.empty()) state.SkipWithError("the builder wrote no files");
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove("PLANNERS.ZIP");
    state.ResumeTiming();
    for (const std::string& f : files)
      platform::run_command({"zip", "-q", "-j", "PLANNERS.ZIP", f}, "");
  }
  state.counters["files"] = static_cast<double>(files.size());
}
BENCHMARK(BM_ZipAloneSameFiles)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
