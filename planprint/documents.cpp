#include "planprint/documents.h"

#include <cairo-pdf.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>

namespace planprint {

namespace {

constexpr const char* kCreator = "planprint (Moravel Personal Planner 1.9)";

cairo_status_t write_to_file(void* closure, const unsigned char* data, unsigned int length) {
  return std::fwrite(data, 1, length, static_cast<std::FILE*>(closure)) == length
             ? CAIRO_STATUS_SUCCESS
             : CAIRO_STATUS_WRITE_ERROR;
}

// Runs `write` on a temporary file beside `path` and renames it to `path`
// when the writing and the closing worked; otherwise removes it and throws.
void write_whole(const std::filesystem::path& path,
                 const std::function<cairo_status_t(std::FILE*)>& write) {
  std::filesystem::path dir = path.parent_path().empty() ? "." : path.parent_path();
  std::string temp = (dir / ("." + path.filename().string() + ".XXXXXX")).string();
  int fd = mkstemp(temp.data());
  if (fd < 0) throw PrintError("cannot write " + path.string() + ": " + std::strerror(errno) + ".");
  std::FILE* out = fdopen(fd, "wb");
  if (!out) {
    close(fd);
    unlink(temp.c_str());
    throw PrintError("cannot write " + path.string() + ": " + std::strerror(errno) + ".");
  }
  cairo_status_t status = write(out);
  bool closed = std::fclose(out) == 0;
  if (status != CAIRO_STATUS_SUCCESS || !closed) {
    unlink(temp.c_str());
    std::string why =
        status != CAIRO_STATUS_SUCCESS ? cairo_status_to_string(status) : "the disk may be full";
    throw PrintError("cannot write " + path.string() + ": " + why + ".");
  }
  // mkstemp makes the file private; the output is an ordinary document.
  mode_t mask = umask(0);
  umask(mask);
  chmod(temp.c_str(), 0666 & ~mask);
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    unlink(temp.c_str());
    throw PrintError("cannot write " + path.string() + ": " + ec.message() + ".");
  }
}

std::string extension(const PlannerFile& file) {
  std::size_t dot = file.name.rfind('.');
  return dot == std::string::npos ? file.name : file.name.substr(dot + 1);
}

}  // namespace

std::string document_title(std::span<const PlannerFile* const> files) {
  if (files.empty()) return "Moravel print codes";
  std::string subject, first, last;
  bool report = false;
  for (const PlannerFile* f : files) {
    PlannerTitle t = planner_title(*f);
    if (subject.empty()) subject = t.subject;
    if (t.month == 0) {
      report = true;
    } else {
      if (first.empty()) first = t.period;
      last = t.period;
    }
  }
  if (subject.empty()) return files.front()->name;
  std::string period = first;
  if (last != first) period += " to " + last;
  if (report) period += period.empty() ? "Forecast report" : ", forecast report";
  return subject + " - " + period;
}

void write_pdf(const std::filesystem::path& path, std::span<const PlannerFile* const> files,
               const PageDrawer& drawer, bool legend) {
  const SheetLayout& l = drawer.layout();
  write_whole(path, [&](std::FILE* out) {
    cairo_surface_t* surface =
        cairo_pdf_surface_create_for_stream(write_to_file, out, l.width, l.height);
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE,
                                   document_title(files).c_str());
    std::string names;
    for (const PlannerFile* f : files) names += (names.empty() ? "" : ", ") + f->name;
    if (!names.empty())
      cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_SUBJECT,
                                     ("Moravel planner " + names).c_str());
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, kCreator);
    cairo_t* cr = cairo_create(surface);
    for (const PlannerFile* f : files) {
      for (std::size_t sheet = 0; sheet < sheet_count(f->page_count()); ++sheet) {
        std::string label = spread_label(spread(sheet, f->page_count()));
        if (files.size() > 1) label = extension(*f) + " " + label;
        cairo_pdf_surface_set_page_label(surface, label.c_str());
        drawer.draw_sheet(cr, *f, sheet);
        cairo_show_page(cr);
      }
    }
    if (legend) {
      cairo_pdf_surface_set_page_label(surface, "Legend");
      drawer.draw_legend(cr);
      cairo_show_page(cr);
    }
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    cairo_status_t status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    return status;
  });
}

void write_png(const std::filesystem::path& path, const PlannerFile& file, std::size_t page,
               const PageDrawer& drawer, double dpi) {
  const SheetLayout& l = drawer.layout();
  double scale = dpi / 72;
  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(std::lround(l.width * scale)),
                                 static_cast<int>(std::lround(l.height * scale)));
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_scale(cr, scale, scale);
  drawer.draw_sheet(cr, file, page / 2);
  cairo_destroy(cr);
  try {
    write_whole(path, [&](std::FILE* out) {
      return cairo_surface_write_to_png_stream(surface, write_to_file, out);
    });
  } catch (...) {
    cairo_surface_destroy(surface);
    throw;
  }
  cairo_surface_destroy(surface);
}

}  // namespace planprint
