/*
 * Turns a command line into PDF files or PNG previews of a planner's files. run answers --help and
 * --version itself; otherwise parse_arguments fills an Arguments, and print decides from it which
 * documents to write. When a planner is named, chosen_files finds its files through PlannerSource,
 * parses them and puts them in printing order. A wrong argument or a missing file travels up as a
 * PrintError, which run turns into one message and status 1.
 */
#include "planprint/planprint_program.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <optional>

#include "planprint/documents.h"
#include "planprint/page_drawing.h"
#include "planprint/planner_file.h"
#include "planprint/planner_source.h"
#include "platform/files.h"
#include "shared/options.h"
#include "shared/program_frame.h"
#include "shared/text.h"

namespace planprint {

namespace {

constexpr const char* kUsage =
    "Usage: planprint [options] NAME [MONTHS...]\n"
    "Prints the planner files NAME.Smm of the planner NAME (S the size letter,\n"
    "mm the month) and its forecast report NAME.S00 as PDF: two pages a sheet,\n"
    "as the open planner shows them. The files are read from the current\n"
    "directory or from the planner archive that MORAVEL.OPT names.\n"
    "\n"
    "  MONTHS          months 1 to 12 to print (all when none are named)\n"
    "  --one           one PDF, NAME.pdf, instead of one per file (NAME-Smm.pdf)\n"
    "  --png PAGE      instead of PDFs, the sheet holding page PAGE of each file\n"
    "                  as a PNG preview (NAME-Smm-pPAGE.png)\n"
    "  --paper KIND    letter (the default) or a4\n"
    "  --legend        add a sheet that shows every print code; without NAME,\n"
    "                  write that sheet alone as LEGEND.pdf\n"
    "  -o, --output DIR  write into DIR instead of the current directory\n"
    "  --help          show this text\n"
    "  --version       show the version\n";

constexpr const char* kVersion = "planprint 1.9 (Moravel Personal Planner)\n";

struct Arguments {
  std::string name;
  std::vector<int> months;
  bool one = false, legend = false;
  std::optional<std::size_t> png_page;
  Paper paper = Paper::letter;
  std::filesystem::path output = ".";
};

// The whole text must be one decimal number: "03" gives 3, while "3x", "+3", an empty text and a
// value too large for int give nothing. A minus sign gets through, so the callers check the range.
std::optional<int> number(const std::string& text) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Throws PrintError on a wrong argument.
Arguments parse_arguments(const std::vector<std::string>& args) {
  Arguments a;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Steps i onto the value, so the loop does not take it for an argument of its own. Whatever
    // comes next is the value, even with a dash in front: "-o --one" names a directory "--one".
    auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw PrintError(arg + " needs a value. Try planprint --help.");
      return args[++i];
    };
    if (arg == "--one") {
      a.one = true;
    } else if (arg == "--legend") {
      a.legend = true;
    } else if (arg == "--png") {
      auto page = number(value());
      if (!page || *page < 1) throw PrintError("--png needs a page number from 1 on.");
      a.png_page = static_cast<std::size_t>(*page);
    } else if (arg == "--paper") {
      const std::string& kind = value();
      if (kind == "letter")
        a.paper = Paper::letter;
      else if (kind == "a4")
        a.paper = Paper::a4;
      else
        throw PrintError("the paper \"" + kind + "\" is neither letter nor a4.");
    } else if (arg == "-o" || arg == "--output") {
      a.output = value();
    } else if (arg.size() > 1 && arg[0] == '-') {
      throw PrintError("there is no option " + arg + ". Try planprint --help.");
    } else if (a.name.empty()) {
      // The menu program puts its start marker in front of the name.
      a.name = arg[0] == shared::kStartMarker ? arg.substr(1) : arg;
      // Refuses an empty argument and DOS device names such as CON as well. A name that passes
      // holds no dot or path separator, which matters because the output file names are built from
      // it.
      if (!platform::is_dos_base_name(a.name))
        throw PrintError("\"" + a.name +
                         "\" is no planner name: 1 to 8 letters, digits, _, - or $.");
      a.name = shared::upper_case(a.name);
    } else {
      // Reached only once a name is set, so the name must come before the months: "3 MARY" takes 3
      // as the planner and then fails on MARY as a month.
      auto month = number(arg);
      if (!month || *month < 1 || *month > 12)
        throw PrintError("\"" + arg + "\" is no month: months are 1 to 12.");
      a.months.push_back(*month);
    }
  }
  if (a.name.empty() && !a.legend) throw PrintError("which planner? Try planprint --help.");
  return a;
}

// The chosen files of the planner, read and checked.
std::vector<PlannerFile> chosen_files(const Arguments& a) {
  PlannerSource source(shared::read_options(), a.name);
  std::vector<std::string> names = source.names();
  std::string where =
      source.archive_file().empty() ? std::string(" here") : " here or in " + source.archive_file();
  if (names.empty()) {
    std::string why = source.archive_file().empty()
                          ? " (the archiver kind of MORAVEL.OPT is none of ARC, LZH, ZIP, ZOO)"
                      : source.archive_found()
                          ? ""
                          : ", and the planner archive " + source.archive_file() + " is missing";
    throw PrintError("found no planner file " + a.name + ".* here" + why + ".");
  }
  std::vector<PlannerFile> files;
  // Each month asked for needs a file in at least one size, and this is settled before any file is
  // read. A missing month 7 is reported as "MARY.?07", the ? standing for the size letter.
  for (int month : a.months) {
    bool found = false;
    for (const auto& name : names) found = found || planner_file_month(name) == month;
    if (!found) {
      char mm[3] = {static_cast<char>('0' + month / 10), static_cast<char>('0' + month % 10), 0};
      throw PrintError("found no planner file " + a.name + ".?" + mm + where + ".");
    }
  }
  for (const auto& name : names) {
    int month = planner_file_month(name);
    // The report, month 0, comes along even when months are named. One month can match several
    // files, one for each size.
    bool wanted = month == 0 || a.months.empty() ||
                  std::find(a.months.begin(), a.months.end(), month) != a.months.end();
    if (wanted) files.push_back(parse_planner_file(name, source.read(name)));
  }
  // Months in the order of the calendar (by year too when every month page
  // names its year), the report after them.
  std::vector<PlannerTitle> titles;
  for (const auto& f : files) titles.push_back(planner_title(f));
  // A single month file without a year turns the years off for all; otherwise its key, say 4,
  // would sort before a dated 199503.
  bool years = std::all_of(titles.begin(), titles.end(),
                           [](const PlannerTitle& t) { return t.month == 0 || t.year != 0; });
  // Indices are sorted instead of the files, so titles[i] still belongs to files[i] while keys are
  // compared.
  std::vector<std::size_t> order(files.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  auto key = [&](std::size_t i) {
    // March 1995 gives 199503, or 3 without years. The report's 1000000 lies above 999912, the key
    // of December 9999.
    return titles[i].month == 0 ? 1000000 : (years ? titles[i].year * 100 : 0) + titles[i].month;
  };
  // The sort is stable, so files of one month in different sizes keep the name order they came in.
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t x, std::size_t y) { return key(x) < key(y); });
  std::vector<PlannerFile> sorted;
  for (std::size_t i : order) sorted.push_back(std::move(files[i]));
  return sorted;
}

std::string counted(std::size_t n, const std::string& thing) {
  return std::to_string(n) + " " + thing + (n == 1 ? "" : "s");
}

// "MARY.B03" becomes "MARY-B03": size letter and month stay in the stem, so the outputs of
// different files do not overwrite each other.
std::string output_stem(const PlannerFile& file) {
  std::string stem = file.name;
  std::replace(stem.begin(), stem.end(), '.', '-');
  return stem;
}

void print(const Arguments& a, std::ostream& out) {
  std::error_code ec;
  if (!std::filesystem::is_directory(a.output, ec))
    throw PrintError("cannot write into " + a.output.string() + ": there is no such directory.");
  PageDrawer drawer(sheet_layout(a.paper));
  // parse_arguments lets an empty name through only with --legend; --one and --png have no effect
  // then.
  if (a.name.empty()) {
    write_pdf(a.output / "LEGEND.pdf", {}, drawer, true);
    out << "LEGEND.pdf: the print codes\n";
    return;
  }
  std::vector<PlannerFile> files = chosen_files(a);
  if (a.png_page) {
    // Every file is checked before the first PNG is written, so a page that one of them lacks, the
    // report included, stops the run without output.
    for (const auto& f : files)
      if (*a.png_page > f.page_count())
        throw PrintError(f.name + " has " + std::to_string(f.page_count()) +
                         " pages: there is no page " + std::to_string(*a.png_page) + ".");
    for (const auto& f : files) {
      std::string name = output_stem(f) + "-p" + std::to_string(*a.png_page) + ".png";
      write_png(a.output / name, f, *a.png_page, drawer);
      out << name << ": the sheet of page " << *a.png_page << " of " << f.name << "\n";
    }
    return;
  }
  // These pointers refer into files, which must stay unchanged until the last write_pdf call.
  std::vector<const PlannerFile*> all;
  for (const auto& f : files) all.push_back(&f);
  if (a.one) {
    std::string name = a.name + ".pdf";
    write_pdf(a.output / name, all, drawer, a.legend);
    out << name << ": " << counted(files.size(), "file") << "\n";
    return;
  }
  for (const PlannerFile* f : all) {
    std::string name = output_stem(*f) + ".pdf";
    write_pdf(a.output / name, std::span(&f, 1), drawer, a.legend);
    out << name << ": " << counted(f->page_count(), "page") << " on "
        << counted(sheet_count(f->page_count()), "sheet") << "\n";
  }
}

}  // namespace

int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // Looked for in all arguments before any parsing, so "--bogus --help" still prints the help and
  // returns 0.
  for (const auto& arg : args) {
    if (arg == "--help") {
      out << kUsage;
      return 0;
    }
    if (arg == "--version") {
      out << kVersion;
      return 0;
    }
  }
  try {
    print(parse_arguments(args), out);
    return 0;
  } catch (const PrintError& e) {
    err << "planprint: " << e.what() << "\n";
    return 1;
  }
}

}  // namespace planprint
