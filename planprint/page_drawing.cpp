#include "planprint/page_drawing.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "planprint/print_codes.h"
#include "platform/screen.h"

namespace planprint {

namespace {

constexpr double kInch = 72;
// Sheet margins: top and bottom, the outer edge, and each side of the fold.
constexpr double kMarginTop = 0.3 * kInch;
constexpr double kMarginOuter = 0.4 * kInch;
constexpr double kGutter = 0.35 * kInch;
// The text face's size as a share of the line height, its widest
// horizontal stretch, and the spacing added between letters (in em: text
// extraction reads more than about 0.1 em as a word break).
constexpr double kFontShare = 0.93;
constexpr double kMaxStretch = 1.2;
constexpr double kTracking = 0.08;
// Box lines, as shares of the line height: single line width, double line
// width and the distance of a double line's strokes from the centre.
constexpr double kLineWidth = 0.075;
constexpr double kDoubleWidth = 0.055;
constexpr double kDoubleOffset = 0.11;

const char* const kTextFace = "DejaVu Sans Mono";
const char* const kSymbolFace = "DejaVu Sans";
// Fonts are loaded at this size and their metrics scaled.
constexpr double kReferenceSize = 100;

// A glyph found for a character: its face, its index in the face and its
// metrics per point of size.
struct FoundGlyph {
  int face = 0;
  unsigned long index = 0;
  double advance = 0, ink_x = 0, ink_y = 0, ink_width = 0, ink_height = 0;
};

}  // namespace

SheetLayout sheet_layout(Paper paper) {
  SheetLayout l;
  l.width = paper == Paper::a4 ? 841.89 : 11 * kInch;
  l.height = paper == Paper::a4 ? 595.28 : 8.5 * kInch;
  l.cell_height = (l.height - 2 * kMarginTop) / kPageLines;
  l.font_size = l.cell_height * kFontShare;
  // DejaVu Sans Mono advances 0.602 em a letter.
  double natural = 0.602 * l.font_size;
  double available = l.width / 2 - kMarginOuter - kGutter;
  l.cell_width =
      std::min(available / kPageColumns, natural * kMaxStretch + kTracking * l.font_size);
  l.stretch = std::max(1.0, (l.cell_width - kTracking * l.font_size) / natural);
  double spare = available - kPageColumns * l.cell_width;
  l.left_x = kMarginOuter + spare / 2;
  l.right_x = l.width / 2 + kGutter + spare / 2;
  l.top = kMarginTop;
  return l;
}

std::size_t sheet_count(std::size_t pages) {
  return pages == 0 ? 0 : pages / 2 + 1;
}

Spread spread(std::size_t sheet, std::size_t pages) {
  if (sheet == 0) return {0, pages >= 1 ? 1u : 0u};
  Spread s{2 * sheet, 2 * sheet + 1};
  if (s.left > pages) s.left = 0;
  if (s.right > pages) s.right = 0;
  return s;
}

std::string spread_label(Spread s) {
  if (s.left && s.right) return std::to_string(s.left) + "-" + std::to_string(s.right);
  return std::to_string(s.left ? s.left : s.right);
}

struct PageDrawer::Impl {
  SheetLayout layout;
  PangoFontMap* font_map = nullptr;
  PangoContext* context = nullptr;
  std::vector<PangoFont*> fonts;  // kept alive for their cairo faces
  std::vector<cairo_font_face_t*> faces;

  // Glyphs of one face at one size and stretch, shown in one call.
  struct Group {
    int face;
    double size, stretch;
  };
  std::vector<Group> groups;
  // A glyph of a code, placed relative to its cell's top left corner.
  struct Placed {
    int group;
    unsigned long index;
    double dx, dy;
  };
  std::array<std::vector<Placed>, 256> glyphs;
  std::array<Shape, 256> drawn{};  // box, tab and drawn shapes; text otherwise

  explicit Impl(const SheetLayout& l) : layout(l) {
    font_map = pango_cairo_font_map_new();
    context = pango_font_map_create_context(font_map);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    for (int code = 0; code < 256; ++code) place_code(static_cast<unsigned char>(code));
  }

  ~Impl() {
    for (auto* face : faces) cairo_font_face_destroy(face);
    for (auto* font : fonts) g_object_unref(font);
    g_object_unref(context);
    g_object_unref(font_map);
  }

  // The glyph of `utf8` (one character) in `family` or the face that
  // fontconfig finds for it; nothing when no font has it.
  std::optional<FoundGlyph> find_glyph(const char* family, std::string_view utf8) {
    PangoFontDescription* desc = pango_font_description_from_string(family);
    pango_font_description_set_absolute_size(desc, kReferenceSize * PANGO_SCALE);
    PangoFontset* set =
        pango_font_map_load_fontset(font_map, context, desc, pango_language_from_string("en"));
    pango_font_description_free(desc);
    if (!set) return std::nullopt;
    PangoFont* font = pango_fontset_get_font(set, static_cast<guint>(platform::decode_utf8(utf8)));
    g_object_unref(set);
    if (!font) return std::nullopt;
    cairo_scaled_font_t* scaled = pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(font));
    cairo_glyph_t* found = nullptr;
    int count = 0;
    bool ok = scaled &&
              cairo_scaled_font_text_to_glyphs(scaled, 0, 0, utf8.data(),
                                               static_cast<int>(utf8.size()), &found, &count,
                                               nullptr, nullptr, nullptr) == CAIRO_STATUS_SUCCESS &&
              count == 1 && found[0].index != 0;
    std::optional<FoundGlyph> glyph;
    if (ok) {
      cairo_text_extents_t e;
      cairo_scaled_font_glyph_extents(scaled, found, 1, &e);
      glyph = FoundGlyph{0,
                         found[0].index,
                         e.x_advance / kReferenceSize,
                         e.x_bearing / kReferenceSize,
                         e.y_bearing / kReferenceSize,
                         e.width / kReferenceSize,
                         e.height / kReferenceSize};
      cairo_font_face_t* f = cairo_scaled_font_get_font_face(scaled);
      auto at = std::find(faces.begin(), faces.end(), f);
      if (at == faces.end()) {
        faces.push_back(cairo_font_face_reference(f));
        fonts.push_back(PANGO_FONT(g_object_ref(font)));
        at = faces.end() - 1;
      }
      glyph->face = static_cast<int>(at - faces.begin());
    }
    if (found) cairo_glyph_free(found);
    g_object_unref(font);
    return glyph;
  }

  int group(int face, double size, double stretch) {
    for (std::size_t g = 0; g < groups.size(); ++g)
      if (groups[g].face == face && groups[g].size == size && groups[g].stretch == stretch)
        return static_cast<int>(g);
    groups.push_back({face, size, stretch});
    return static_cast<int>(groups.size() - 1);
  }

  // Text: on the line's baseline, centred in the cell by its advance, so
  // that runs of letters read as words.
  void place_text(unsigned char code, std::string_view utf8) {
    auto g = find_glyph(kTextFace, utf8);
    if (!g) return;
    const auto& l = layout;
    double dx = (l.cell_width - g->advance * l.font_size * l.stretch) / 2;
    glyphs[code].push_back({group(g->face, l.font_size, l.stretch), g->index, dx,
                            l.cell_height / 2 + 0.36 * l.font_size});
  }

  // A symbol: fitted into the cell's width and centred by its ink.
  void place_symbol(unsigned char code, std::string_view utf8) {
    auto g = find_glyph(kSymbolFace, utf8);
    if (!g) return;
    const auto& l = layout;
    // As large as its ink fits the cell, up to a little above the text.
    double size = std::min({l.font_size * 1.25, 0.92 * l.cell_width / std::max(g->ink_width, 0.01),
                            0.85 * l.cell_height / std::max(g->ink_height, 0.01)});
    double dx = l.cell_width / 2 - (g->ink_x + g->ink_width / 2) * size;
    double dy = l.cell_height / 2 - (g->ink_y + g->ink_height / 2) * size;
    glyphs[code].push_back({group(g->face, size, 1), g->index, dx, dy});
  }

  // One or two small capitals side by side in one cell.
  void place_small(unsigned char code, std::string_view letters) {
    const auto& l = layout;
    double size = std::min(l.font_size * 0.72, 0.98 * l.cell_width / (0.602 * letters.size()));
    double x = (l.cell_width - 0.602 * size * letters.size()) / 2;
    for (char c : letters) {
      auto g = find_glyph(kTextFace, std::string_view(&c, 1));
      if (!g) continue;
      glyphs[code].push_back(
          {group(g->face, size, 1), g->index, x, l.cell_height / 2 + 0.365 * size});
      x += g->advance * size;
    }
  }

  void place_code(unsigned char code) {
    drawn[code] = Shape::text;
    if (box_arms(code).any()) {
      drawn[code] = Shape::box;
    } else if (const PrintCode* row = print_code(code)) {
      switch (row->shape) {
        case Shape::text:
          place_text(code, row->glyph);
          break;
        case Shape::symbol:
          place_symbol(code, row->glyph);
          break;
        case Shape::small:
          place_small(code, row->glyph);
          break;
        default:
          drawn[code] = row->shape;
          break;
      }
    } else if (code > 32 && code < 127) {
      char c = static_cast<char>(code);
      place_text(code, std::string_view(&c, 1));
    } else if (code >= 128) {
      place_text(code, platform::cp437_to_utf8(code));
    }
  }
};

PageDrawer::PageDrawer(const SheetLayout& layout) : impl_(std::make_unique<Impl>(layout)) {}
PageDrawer::~PageDrawer() = default;
const SheetLayout& PageDrawer::layout() const {
  return impl_->layout;
}

namespace {

// Box line runs of one row or column of cells, in half cells: cell i spans
// 2i to 2i + 2 with its centre at 2i + 1. `before` and `after` tell for
// each cell whether it has an arm of the style towards the start or the
// end of the run. Consecutive arms become one segment.
template <typename Arms>
void box_runs(std::size_t cells, Arms arms, std::vector<std::pair<int, int>>& runs) {
  bool open = false;
  int from = 0;
  for (std::size_t i = 0; i < cells; ++i) {
    auto [before, after] = arms(i);
    int edge = static_cast<int>(2 * i), centre = edge + 1;
    if (open && !before) {
      runs.push_back({from, edge});
      open = false;
    }
    if (before && !open) {
      from = edge;
      open = true;
    }
    if (!before && after) {
      from = centre;
      open = true;
    }
    if (before && !after) {
      runs.push_back({from, centre});
      open = false;
    }
  }
  if (open) runs.push_back({from, static_cast<int>(2 * cells)});
}

}  // namespace

void PageDrawer::draw_grid(cairo_t* cr, std::span<const std::string> lines, double x,
                           double y) const {
  const Impl& d = *impl_;
  const SheetLayout& l = d.layout;
  const double cw = l.cell_width, ch = l.cell_height;
  std::size_t columns = 0;
  for (const auto& line : lines) columns = std::max(columns, line.size());
  auto code_at = [&](std::size_t row, std::size_t column) -> unsigned char {
    return column < lines[row].size() ? static_cast<unsigned char>(lines[row][column]) : ' ';
  };

  // Glyphs, one call per face and size.
  std::vector<std::vector<cairo_glyph_t>> shown(d.groups.size());
  for (std::size_t r = 0; r < lines.size(); ++r)
    for (std::size_t c = 0; c < lines[r].size(); ++c)
      for (const auto& g : d.glyphs[code_at(r, c)]) {
        double stretch = d.groups[g.group].stretch;
        shown[g.group].push_back({g.index, (x + c * cw + g.dx) / stretch, y + r * ch + g.dy});
      }
  cairo_set_source_rgb(cr, 0, 0, 0);
  for (std::size_t g = 0; g < shown.size(); ++g) {
    if (shown[g].empty()) continue;
    cairo_save(cr);
    cairo_scale(cr, d.groups[g].stretch, 1);
    cairo_set_font_face(cr, d.faces[d.groups[g].face]);
    cairo_set_font_size(cr, d.groups[g].size);
    cairo_show_glyphs(cr, shown[g].data(), static_cast<int>(shown[g].size()));
    cairo_restore(cr);
  }

  // Box lines: single and double runs across each row and down each column.
  std::vector<std::pair<int, int>> runs;
  for (int style = 1; style <= 2; ++style) {
    double offsets[2] = {0, 0};
    int strokes = 1;
    if (style == 2) {
      offsets[0] = -kDoubleOffset * ch, offsets[1] = kDoubleOffset * ch;
      strokes = 2;
    }
    // Rows (across) and columns (down) alike: `count` lines of `cells`
    // cells each; cell_code(line, cell) is the code there.
    auto runs_of = [&](bool across, std::size_t count, std::size_t cells, auto cell_code) {
      for (std::size_t k = 0; k < count; ++k) {
        runs.clear();
        box_runs(
            cells,
            [&](std::size_t i) {
              BoxArms a = box_arms(cell_code(k, i));
              return across ? std::pair{a.left == style, a.right == style}
                            : std::pair{a.up == style, a.down == style};
            },
            runs);
        for (auto [from, to] : runs)
          for (int s = 0; s < strokes; ++s) {
            if (across) {
              double yy = y + (k + 0.5) * ch + offsets[s];
              cairo_move_to(cr, x + from * cw / 2, yy);
              cairo_line_to(cr, x + to * cw / 2, yy);
            } else {
              double xx = x + (k + 0.5) * cw + offsets[s] * cw / ch;
              cairo_move_to(cr, xx, y + from * ch / 2);
              cairo_line_to(cr, xx, y + to * ch / 2);
            }
          }
      }
    };
    runs_of(true, lines.size(), columns,
            [&](std::size_t r, std::size_t c) { return code_at(r, c); });
    runs_of(false, columns, lines.size(),
            [&](std::size_t c, std::size_t r) { return code_at(r, c); });
    if (style == 1) {
      // The page tab edges continue the box lines' stroke.
      for (std::size_t r = 0; r < lines.size(); ++r)
        for (std::size_t c = 0; c < lines[r].size(); ++c) {
          Shape s = d.drawn[code_at(r, c)];
          if (s != Shape::tab_left && s != Shape::tab_right) continue;
          double x0 = x + c * cw, y0 = y + r * ch;
          cairo_move_to(cr, s == Shape::tab_left ? x0 + cw : x0, y0);
          cairo_line_to(cr, s == Shape::tab_left ? x0 : x0 + cw, y0 + ch);
        }
    }
    cairo_set_line_width(cr, (style == 1 ? kLineWidth : kDoubleWidth) * ch);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
    cairo_stroke(cr);
  }

  // Aspect glyphs that no installed face holds, drawn as strokes.
  for (std::size_t r = 0; r < lines.size(); ++r)
    for (std::size_t c = 0; c < lines[r].size(); ++c) {
      Shape s = d.drawn[code_at(r, c)];
      if (s != Shape::sextile && s != Shape::quincunx) continue;
      double cx = x + (c + 0.5) * cw, cy = y + (r + 0.5) * ch;
      double radius = 0.34 * std::min(cw, ch);
      if (s == Shape::sextile) {
        for (double degrees : {90.0, 30.0, 150.0}) {
          double a = degrees * M_PI / 180, dx = radius * std::cos(a), dy = radius * std::sin(a);
          cairo_move_to(cr, cx - dx, cy - dy);
          cairo_line_to(cr, cx + dx, cy + dy);
        }
      } else {
        double top = cy - 0.8 * radius, bottom = cy + 0.8 * radius;
        cairo_move_to(cr, cx - radius, top);
        cairo_line_to(cr, cx + radius, top);
        cairo_move_to(cr, cx - 0.8 * radius, bottom);
        cairo_line_to(cr, cx, top);
        cairo_line_to(cr, cx + 0.8 * radius, bottom);
      }
    }
  cairo_set_line_width(cr, 0.08 * l.font_size);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

void PageDrawer::draw_sheet(cairo_t* cr, const PlannerFile& file, std::size_t sheet) const {
  Spread s = spread(sheet, file.page_count());
  const SheetLayout& l = impl_->layout;
  auto page = [&](std::size_t n) {
    return std::span<const std::string>(&*file.page(n), kPageLines);
  };
  if (s.left) draw_grid(cr, page(s.left), l.left_x, l.top);
  if (s.right) draw_grid(cr, page(s.right), l.right_x, l.top);
}

void PageDrawer::draw_legend(cairo_t* cr) const {
  const SheetLayout& l = impl_->layout;
  auto codes = print_codes();
  const std::size_t per_column = (codes.size() + 1) / 2;
  const double top = 0.9 * kInch, row_height = (l.height - top - 0.4 * kInch) / per_column;
  const double scale = std::min(1.6, row_height / l.cell_height);

  PangoLayout* text = pango_cairo_create_layout(cr);
  auto show = [&](const std::string& markup, const char* font, double tx, double ty) {
    PangoFontDescription* desc = pango_font_description_from_string(font);
    pango_layout_set_font_description(text, desc);
    pango_font_description_free(desc);
    pango_layout_set_text(text, markup.c_str(), -1);
    cairo_move_to(cr, tx, ty);
    pango_cairo_show_layout(cr, text);
  };
  cairo_set_source_rgb(cr, 0, 0, 0);
  show("Moravel print codes: what each code of a planner file prints as", "DejaVu Sans Bold 13",
       kMarginOuter, 0.4 * kInch);
  for (std::size_t i = 0; i < codes.size(); ++i) {
    double cx = kMarginOuter + (i < per_column ? 0 : l.width / 2);
    double cy = top + (i % per_column) * row_height;
    show(std::to_string(codes[i].code), "DejaVu Sans Mono 9", cx, cy + row_height * 0.15);
    std::string cell(1, static_cast<char>(codes[i].code));
    cairo_save(cr);
    cairo_translate(cr, cx + 0.45 * kInch, cy);
    cairo_scale(cr, scale, scale);
    draw_grid(cr, std::span<const std::string>(&cell, 1), 0, 0);
    cairo_restore(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    show(std::string(codes[i].meaning), "DejaVu Sans 9", cx + 0.9 * kInch, cy + row_height * 0.15);
  }
  g_object_unref(text);
}

}  // namespace planprint

// Fontconfig keeps its caches of font patterns for the life of the process
// and never frees them; the leak checker of the sanitizer builds is told so.
extern "C" __attribute__((used, visibility("default"))) const char* __lsan_default_suppressions() {
  return "leak:libfontconfig\n";
}
// ... and says nothing of it when the program ends.
extern "C" __attribute__((used, visibility("default"))) const char* __lsan_default_options() {
  return "print_suppressions=0";
}
