// One whole moment (angles, Koch cusps, bodies 1 to 11) in each program's mode.
#include <benchmark/benchmark.h>

#include "astro/astronomy.h"

namespace {

void one_moment(benchmark::State& state, astro::Mode mode) {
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
  for (auto _ : state) {
    benchmark::DoNotOptimize(astro::compute_moment(input, mode, dot));
  }
  benchmark::DoNotOptimize(dots);
}

void BM_MomentNatal(benchmark::State& state) {
  one_moment(state, astro::Mode::natal);
}
void BM_MomentMotions(benchmark::State& state) {
  one_moment(state, astro::Mode::motions);
}

BENCHMARK(BM_MomentNatal);
BENCHMARK(BM_MomentMotions);

}  // namespace
