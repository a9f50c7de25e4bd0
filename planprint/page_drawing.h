// Drawing planner pages with cairo: two 50 x 74 cell pages side by side on
// a landscape sheet, as an open spread. Text is set in DejaVu Sans Mono,
// symbols in DejaVu Sans (both found through fontconfig by pango), and the
// box lines and page tab edges are drawn as strokes through the cell
// centres, so that boxes join at any zoom.
#pragma once

#include <cairo.h>

#include <memory>
#include <span>
#include <string>

#include "planprint/planner_file.h"

namespace planprint {

enum class Paper { letter, a4 };

// Geometry of one landscape sheet, in points.
struct SheetLayout {
  double width = 0, height = 0;
  double left_x = 0, right_x = 0, top = 0;  // top left corners of the two page grids
  double cell_width = 0, cell_height = 0;
  double font_size = 0;  // of the text face
  double stretch = 1;    // horizontal scale of the text face
};
SheetLayout sheet_layout(Paper paper);

// The planner pages (from 1) on one sheet; 0 where a side stays empty.
// The cover stands alone on the right of the first sheet; then each sheet
// holds an even page on the left and the odd page after it on the right.
struct Spread {
  std::size_t left = 0, right = 0;
};
std::size_t sheet_count(std::size_t pages);
Spread spread(std::size_t sheet, std::size_t pages);  // sheet from 0
// The page label of a sheet: "1", "2-3", or "80" for a last page alone.
std::string spread_label(Spread s);

class PageDrawer {
 public:
  explicit PageDrawer(const SheetLayout& layout);
  ~PageDrawer();
  PageDrawer(const PageDrawer&) = delete;
  PageDrawer& operator=(const PageDrawer&) = delete;

  const SheetLayout& layout() const;
  // Draws `lines` of codes as a grid of cells with its top left corner at
  // (x, y).
  void draw_grid(cairo_t* cr, std::span<const std::string> lines, double x, double y) const;
  void draw_sheet(cairo_t* cr, const PlannerFile& file, std::size_t sheet) const;
  // One sheet listing every print code with its printed shape.
  void draw_legend(cairo_t* cr) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace planprint
