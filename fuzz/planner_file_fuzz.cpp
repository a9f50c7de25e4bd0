// A planner file as the print program reads and draws it: parsed into
// pages, its title taken from the cover, and its first sheet drawn.
#include <cairo.h>

#include "fuzz/fuzz_support.h"
#include "planprint/page_drawing.h"
#include "planprint/planner_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static planprint::PageDrawer drawer(planprint::sheet_layout(planprint::Paper::letter));
  planprint::PlannerFile file;
  try {
    file = planprint::parse_planner_file("MARY.B07", fuzz::as_text(data, size));
  } catch (const planprint::PrintError&) {
    return 0;
  }
  planprint::planner_title(file);
  // A tiny surface: what is drawn does not matter, only that every code
  // of the file goes through the drawing.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 8, 8);
  cairo_t* cr = cairo_create(surface);
  cairo_scale(cr, 0.01, 0.01);
  drawer.draw_sheet(cr, file, 0);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  return 0;
}
