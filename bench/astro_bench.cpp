// One whole moment (angles, Koch cusps, bodies 1 to 11) in each program's mode, with the
// element table (a date of 1991) and with the Chebyshev series (the same day of 2027).
#include <benchmark/benchmark.h>

#include "astro/astronomy.h"

namespace {

void one_moment(benchmark::State& state, astro::Mode mode, astro::Ephemeris ephemeris) {
  // natal: a birth moment with a clock time; motions: local midnight of a place.
  const astro::MomentInput input = mode == astro::Mode::natal
                                       ? astro::MomentInput{.date = "910315",
                                                            .clock = "1430",
                                                            .zone = 5,
                                                            .longitude = 75.10,
                                                            .latitude = 40.43}
                                       : astro::MomentInput{.date = "910315",
                                                            .clock = "0000",
                                                            .zone = 5,
                                                            .daylight_flag = -1,
                                                            .longitude = 75.00,
                                                            .latitude = 40.00};
  int dots = 0;
  const astro::ProgressDot dot = [&dots] { ++dots; };
  const astro::Date date = ephemeris == astro::Ephemeris::series ? astro::Date{2027, 3, 15}
                                                                 : astro::parse_date(input.date);
  astro::series_table();  // decoded once, before the timing
  for (auto _ : state) {
    benchmark::DoNotOptimize(astro::compute_moment(date, input, mode, dot));
  }
  benchmark::DoNotOptimize(dots);
}

void BM_MomentNatal(benchmark::State& state) {
  one_moment(state, astro::Mode::natal, astro::Ephemeris::elements);
}
void BM_MomentMotions(benchmark::State& state) {
  one_moment(state, astro::Mode::motions, astro::Ephemeris::elements);
}
void BM_MomentNatalSeries(benchmark::State& state) {
  one_moment(state, astro::Mode::natal, astro::Ephemeris::series);
}
void BM_MomentMotionsSeries(benchmark::State& state) {
  one_moment(state, astro::Mode::motions, astro::Ephemeris::series);
}
// Decoding and checking the whole table, once per run of a program.
void BM_SeriesTableLoad(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        astro::parse_series_table(astro::built_in_series_table_bytes(), astro::series_table_file));
  }
}

BENCHMARK(BM_MomentNatal);
BENCHMARK(BM_MomentMotions);
BENCHMARK(BM_MomentNatalSeries);
BENCHMARK(BM_MomentMotionsSeries);
BENCHMARK(BM_SeriesTableLoad)->Unit(benchmark::kMillisecond);

}  // namespace
