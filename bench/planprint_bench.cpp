// Printing one planner month of 80 pages (41 sheets) to PDF: reading the
// file, loading the faces and drawing every sheet. Target: under 0.5 s.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "planprint/documents.h"
#include "planprint/page_drawing.h"
#include "planprint/planner_file.h"
#include "tests/planprint/sample_planner.h"

static void BM_PrintEightyPageMonth(benchmark::State& state) {
  const std::string bytes = sample_planner::planner_file(80);
  char dir[] = "/tmp/moravel-bench-XXXXXX";
  std::filesystem::path out = std::filesystem::path(mkdtemp(dir)) / "MARY-B03.pdf";
  for (auto _ : state) {
    planprint::PlannerFile file = planprint::parse_planner_file("MARY.B03", bytes);
    planprint::PageDrawer drawer(planprint::sheet_layout(planprint::Paper::letter));
    const planprint::PlannerFile* files[] = {&file};
    planprint::write_pdf(out, files, drawer, false);
  }
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(out));
  std::filesystem::remove_all(out.parent_path());
}
BENCHMARK(BM_PrintEightyPageMonth)->Unit(benchmark::kMillisecond);
