// The motions program on the headless screen, 10 places of 12 months each
// (3,720 days):
// - part 1, the place ephemerides: the place list, then every daily place
//   file and lunar event file. Target: under 0.25 s a run.
// - the whole run of 30 planners, three at each place, with parts 1 and 2:
//   every place file and the 30 planner transit files. Target: under 1 s.
// - part 2 alone (the place files are complete, so a run only writes the
//   planner transit files), and the reading of the daily place files that
//   part 2 does, record by record, to show their share of the run.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "motions/daily_place_file.h"
#include "motions/motions_ephemerides.h"
#include "motions/motions_program.h"
#include "motions/place_list.h"
#include "platform/headless.h"

namespace {

constexpr int kPlaces = 10;
constexpr int kPlannersPerPlace = 3;
const std::filesystem::path kSourceRoot =
    std::filesystem::path(__FILE__).parent_path().parent_path();

void write_bytes(const std::string& name, const std::string& bytes) {
  std::ofstream(name, std::ios::binary) << bytes;
}

std::string place_code(int place) {
  return "N" + std::to_string(30 + place) + "W75";
}

// A subject record with the use date 9103, a 12-month planner and the given
// location code. The chart block spreads the natal points round the circle,
// differently for every `chart`, so that the planners have their share of
// transits.
std::string subject_record(const std::string& code, int chart) {
  std::string text =
      "Bench Subject\r\nA,E,F(R2),C(BRAVIK),H(HOLIDAYS),I(9103),P(Y),S(B),V(1.6)\r\n";
  text += "550615,1430,5\r\n75.10,40.00,PLACE\r\n" + code + "\r\n5,75.10,40.00,PLACE\r\n";
  for (int line = 7; line <= 17; ++line) text += "\r\n";
  text += " 12.5 \r\n";  // sidereal time
  for (int line = 19; line <= 48; ++line) {
    const int degrees = (line * 47 + chart * 29) % 360;
    text += " " + std::to_string(degrees) + ".25 \r\n";
  }
  return text;
}

// A scratch directory holding the planners list, the subject records of
// `planners_per_place` planners at each of ten places and the shipped
// holidays file.
class BenchDirectory {
 public:
  explicit BenchDirectory(int planners_per_place) {
    char pattern[] = "/tmp/moravel-bench-XXXXXX";
    path_ = mkdtemp(pattern);
    old_ = std::filesystem::current_path();
    // The shipped holidays file, found from this source file's place in the tree.
    std::ifstream holidays(kSourceRoot / "data" / "HOLIDAYS.DAT", std::ios::binary);
    std::ostringstream bytes;
    bytes << holidays.rdbuf();
    std::filesystem::current_path(path_);
    write_bytes("HOLIDAYS.DAT", bytes.str());
    std::string planners;
    for (int i = 0; i < kPlaces * planners_per_place; ++i) {
      const std::string name = "SUBJ" + std::to_string(i);
      write_bytes(name + ".NAT", subject_record(place_code(i % kPlaces), i));
      planners += name + "\r\n";
    }
    write_bytes("PLANNERS", planners);
  }
  ~BenchDirectory() {
    std::filesystem::current_path(old_);
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }

 private:
  std::filesystem::path path_, old_;
};

// Without their lunar event files the places are incomplete and are built
// again by the next run.
void remove_lunar_event_files() {
  for (int i = 0; i < kPlaces; ++i) std::filesystem::remove(place_code(i) + ".VOC");
}

// A whole run of motions as the menu program starts it.
void run_motions() {
  platform::HeadlessPlatform p;
  if (motions::run(p, std::string(1, '\xf7')) != 0) throw std::runtime_error("motions failed");
}

std::uintmax_t planner_file_bytes(int planners) {
  std::uintmax_t bytes = 0;
  for (int i = 0; i < planners; ++i)
    bytes += std::filesystem::file_size("SUBJ" + std::to_string(i) + ".PLN");
  return bytes;
}

void BM_PartOneTenPlacesTwelveMonths(benchmark::State& state) {
  BenchDirectory directory(1);
  long days = 0;
  for (auto _ : state) {
    remove_lunar_event_files();
    platform::HeadlessPlatform p;
    p.screen().set_band(3, 23);
    const motions::WorkTotals totals = motions::build_place_list();
    motions::TimeEstimate estimate;
    estimate.start(0, totals.place_days);
    motions::compute_place_ephemerides(p, estimate);
    days = totals.place_days;
  }
  if (std::filesystem::file_size(place_code(kPlaces - 1) + ".LOC") < 372u * motions::kRecordLines)
    state.SkipWithError("the daily place files were not written");
  state.counters["days"] = static_cast<double>(days);
}
BENCHMARK(BM_PartOneTenPlacesTwelveMonths)->Unit(benchmark::kMillisecond);

void BM_WholeRunTenPlacesThirtyPlanners(benchmark::State& state) {
  BenchDirectory directory(kPlannersPerPlace);
  for (auto _ : state) {
    remove_lunar_event_files();
    run_motions();
  }
  state.counters["PLN bytes"] =
      static_cast<double>(planner_file_bytes(kPlaces * kPlannersPerPlace));
}
BENCHMARK(BM_WholeRunTenPlacesThirtyPlanners)->Unit(benchmark::kMillisecond);

void BM_PartTwoThirtyPlanners(benchmark::State& state) {
  BenchDirectory directory(kPlannersPerPlace);
  run_motions();  // the place files, complete from here on
  for (auto _ : state) run_motions();
  state.counters["PLN bytes"] =
      static_cast<double>(planner_file_bytes(kPlaces * kPlannersPerPlace));
}
BENCHMARK(BM_PartTwoThirtyPlanners)->Unit(benchmark::kMillisecond);

// What part 2 reads of the daily place files for the 30 planners: each
// planner reads the header and the records of its place from the place start
// to the end of its last month (March 1991 to February 1992, 365 records).
void BM_ReadingTheDailyPlaceFilesOfThirtyPlanners(benchmark::State& state) {
  BenchDirectory directory(kPlannersPerPlace);
  run_motions();
  constexpr int kRecordsRead = 365;
  long records = 0;
  for (auto _ : state) {
    for (int planner = 0; planner < kPlaces * kPlannersPerPlace; ++planner) {
      motions::DailyPlaceFileReader reader;
      motions::PlaceFileHeader header;
      motions::DayRecord record;
      if (!reader.open(place_code(planner % kPlaces) + ".LOC") ||
          reader.read_header(header) != motions::DailyPlaceFileReader::Status::ok) {
        state.SkipWithError("a daily place file cannot be read");
        return;
      }
      for (int day = 0; day < kRecordsRead; ++day) {
        if (reader.read_record(record) != motions::DailyPlaceFileReader::Status::ok) {
          state.SkipWithError("a daily place file is cut short");
          return;
        }
        benchmark::DoNotOptimize(record);
        ++records;
      }
    }
  }
  state.counters["records"] =
      benchmark::Counter(static_cast<double>(records), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReadingTheDailyPlaceFilesOfThirtyPlanners)->Unit(benchmark::kMillisecond);

}  // namespace
