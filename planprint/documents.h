// The print program's outputs: a PDF of one or more planner files, one
// sheet as a PNG preview, and the legend of the print codes. Each is
// written under a temporary name in the output directory and renamed when
// it is whole, so that a failed run leaves no partial file.
#pragma once

#include <filesystem>
#include <span>
#include <string>

#include "planprint/page_drawing.h"
#include "planprint/planner_file.h"

namespace planprint {

// Every sheet of `files` in order, then the legend sheet when asked. With
// several files each page label starts with the file's extension
// ("B01 2-3"). Throws PrintError.
void write_pdf(const std::filesystem::path& path, std::span<const PlannerFile* const> files,
               const PageDrawer& drawer, bool legend);

// The sheet holding planner page `page` of `file` at `dpi`. Throws
// PrintError.
void write_png(const std::filesystem::path& path, const PlannerFile& file, std::size_t page,
               const PageDrawer& drawer, double dpi = 150);

// The document title: "subject - period", or the file name when the cover
// names no subject.
std::string document_title(std::span<const PlannerFile* const> files);

}  // namespace planprint
