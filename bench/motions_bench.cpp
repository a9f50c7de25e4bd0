// Part 1 of motions, the place ephemerides, for 10 places of 12 months each
// (3,720 days): the place list, then every daily place file and lunar event
// file, on the headless screen. Target: under 0.25 s a run.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "motions/motions_ephemerides.h"
#include "motions/place_list.h"
#include "platform/headless.h"

namespace {

constexpr int kPlaces = 10;
const std::filesystem::path kSourceRoot =
    std::filesystem::path(__FILE__).parent_path().parent_path();

void write_bytes(const std::string& name, const std::string& bytes) {
  std::ofstream(name, std::ios::binary) << bytes;
}

// A subject record with the use date 9103, a 12-month planner and the given
// location code; the chart block holds plain numbers.
std::string subject_record(const std::string& code) {
  std::string text =
      "Bench Subject\r\nA,E,F(R2),C(BRAVIK),H(HOLIDAYS),I(9103),P(Y),S(B),V(1.6)\r\n";
  text += "550615,1430,5\r\n75.10,40.00,PLACE\r\n" + code + "\r\n5,75.10,40.00,PLACE\r\n";
  for (int line = 7; line <= 17; ++line) text += "\r\n";
  for (int line = 18; line <= 48; ++line) text += " 12.5 \r\n";
  return text;
}

// A scratch directory holding the planners list, ten subject records at
// ten places and the shipped holidays file.
class BenchDirectory {
 public:
  BenchDirectory() {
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
    for (int i = 0; i < kPlaces; ++i) {
      const std::string name = "SUBJ" + std::to_string(i);
      write_bytes(name + ".NAT", subject_record("N" + std::to_string(30 + i) + "W75"));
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

void BM_PartOneTenPlacesTwelveMonths(benchmark::State& state) {
  BenchDirectory directory;
  long days = 0;
  for (auto _ : state) {
    for (int i = 0; i < kPlaces; ++i)
      std::filesystem::remove("N" + std::to_string(30 + i) + "W75.VOC");
    platform::HeadlessPlatform p;
    p.screen().set_band(3, 23);
    const motions::WorkTotals totals = motions::build_place_list();
    motions::TimeEstimate estimate;
    estimate.start(0, totals.place_days);
    motions::compute_place_ephemerides(p, estimate);
    days = totals.place_days;
  }
  if (std::filesystem::file_size("N39W75.LOC") < 372u * motions::kRecordLines)
    state.SkipWithError("the daily place files were not written");
  state.counters["days"] = static_cast<double>(days);
}
BENCHMARK(BM_PartOneTenPlacesTwelveMonths)->Unit(benchmark::kMillisecond);

}  // namespace
