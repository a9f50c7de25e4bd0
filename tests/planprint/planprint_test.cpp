/*
 * Runs the planprint program inside the test process and examines what it leaves behind: exit
 * status, messages, PDFs and PNG previews. PDFs are judged through pdfinfo and pdftotext, and the
 * page labels are read from the raw file. Input comes from a generated planner file in which a
 * line is 50 characters plus CR LF and a page is 74 lines, or 3848 bytes; the damaged inputs are
 * cut from it by these sizes. Archives are made with the real archivers, and those tests are
 * skipped where lha or arc is missing.
 */
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <regex>
#include <sstream>

#include "planprint/page_drawing.h"
#include "planprint/planprint_program.h"
#include "planprint/print_codes.h"
#include "test_support.h"
#include "tests/planprint/sample_planner.h"

namespace {

namespace fs = std::filesystem;

// What one run gave back: status is 0 for a finished print and 1 for a refusal, whose message is
// in err.
struct Outcome {
  int status;
  std::string out, err;
};

Outcome planprint(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  int status = planprint::run(args, out, err);
  return {status, out.str(), err.str()};
}

// Standard output of a shell command line.
std::string command_output(const std::string& command) {
  // Stays empty when the command cannot be run, so a missing tool shows up as a failed comparison
  // and not as an error of its own.
  std::string output;
  if (std::FILE* p = popen((command + " 2>/dev/null").c_str(), "r")) {
    char buffer[4096];
    // The buffer is not null-terminated, so exactly the n bytes read are appended.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, p)) > 0;)
      output.append(buffer, n);
    pclose(p);
  }
  return output;
}

// The value of a field of pdfinfo's report, "Title:   text" and the like.
std::string pdf_info(const std::string& pdf, const std::string& field) {
  std::istringstream info(command_output("pdfinfo " + pdf));
  for (std::string line; std::getline(info, line);)
    if (line.rfind(field + ":", 0) == 0) {
      // The search starts after the colon. A field with nothing but blanks after it gives an empty
      // text, while a field that is not there gives "(no Title)" or the like, so the two can be
      // told apart in a failure.
      std::size_t at = line.find_first_not_of(' ', field.size() + 1);
      return at == std::string::npos ? "" : line.substr(at);
    }
  return "(no " + field + ")";
}

// The page labels of a PDF as cairo writes them: "index << /S /D /St n
// /P (prefix) >>" gives the sheet at index the label prefix + n.
std::map<int, std::string> page_labels(const std::string& pdf) {
  // Keys count sheets from 0. "1 << /S /D /St 3 /P (2-) >>" gives sheet 1 the prefix "2-" and the
  // number 3, so its label is "2-3". A part that is absent from an entry adds nothing.
  std::map<int, std::string> labels;
  static const std::regex entry(R"((\d+) << (?:/S /D /St (\d+) ?)?(?:/P \(([^)]*)\) )?>>)");
  for (std::sregex_iterator it(pdf.begin(), pdf.end(), entry), end; it != end; ++it)
    labels[std::stoi((*it)[1])] = (*it)[3].str() + (*it)[2].str();
  return labels;
}

// The PDF without its creation date, which is the time of the run.
std::string undated(std::string pdf) {
  // Everything up to the closing bracket goes, and the bracket stays. Two PDFs made at different
  // times can then be compared byte by byte.
  std::size_t at = pdf.find("/CreationDate (");
  if (at != std::string::npos) pdf.erase(at, pdf.find(')', at) - at);
  return pdf;
}

// Names of the files in the current directory that a run may have written.
std::vector<std::string> outputs() {
  // Leaves out the input files by name, so whatever remains counts as output. A test that puts in
  // another kind of input, such as a .B04 file, would find it listed here.
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator("."))
    if (e.path().extension() != ".B03" && e.path().extension() != ".ZIP" &&
        e.path().filename() != "MORAVEL.OPT")
      names.push_back(e.path().filename().string());
  return names;
}

// 12 pages: cover, three front pages, month pages, three day pairs, notes.
const std::string kMarch = sample_planner::planner_file(12);

TEST(PlanprintTest, PrintsSpreadsWithTextTitleAndPageLabels) {
  test_support::TempDir dir;
  test_support::write_file("MARY.B03", kMarch);
  // The name is given in small letters on purpose: it must still find MARY.B03, and the PDF takes
  // the capitals.
  Outcome r = planprint({"mary"});
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_TRUE(fs::exists("MARY-B03.pdf"));

  EXPECT_EQ(pdf_info("MARY-B03.pdf", "Pages"), "7");  // 1, 2-3, ..., 10-11, 12
  EXPECT_EQ(pdf_info("MARY-B03.pdf", "Title"), "Mary Sample - March 1991");
  EXPECT_EQ(pdf_info("MARY-B03.pdf", "Creator"), "planprint (Moravel Personal Planner 1.9)");
  EXPECT_EQ(pdf_info("MARY-B03.pdf", "Page size").substr(0, 9), "792 x 612");

  // The last two wanted texts are the Moon and Sun signs, which must come out as characters that
  // can be searched, not just as drawings.
  std::string text = command_output("pdftotext -layout MARY-B03.pdf -");
  for (const char* wanted :
       {"Mary Sample", "UNIQUELY PREPARED FOR", "FRIDAY", "SCHEDULING CONSIDERATIONS",
        "APPOINTMENTS / TIME RECORD", "NOTES AND MEMOS", "\u263D", "\u2609"})
    EXPECT_NE(text.find(wanted), std::string::npos) << wanted;
  // The day's two pages face each other: page 6 left, page 7 right.
  std::string sheet4 = command_output("pdftotext -layout -f 4 -l 4 MARY-B03.pdf -");
  EXPECT_NE(sheet4.find("APPOINTMENTS / TIME RECORD"), std::string::npos);
  EXPECT_NE(sheet4.find("SCHEDULING CONSIDERATIONS"), std::string::npos);

  // The first sheet keeps the default label "1".
  std::map<int, std::string> labels = page_labels(test_support::read_file("MARY-B03.pdf"));
  // Index 1 is the second sheet. Sheet k holds pages 2k and 2k + 1, so index 3 is "6-7", and index
  // 6 has page 12 alone.
  EXPECT_EQ(labels[1], "2-3");
  EXPECT_EQ(labels[3], "6-7");
  EXPECT_EQ(labels[6], "12");

  // With --one the PDF is called MARY.pdf, without the month, and the month may be given as 3 or
  // 03.
  Outcome a4 = planprint({"MARY", "3", "--paper", "a4", "--one"});
  ASSERT_EQ(a4.status, 0) << a4.err;
  EXPECT_EQ(pdf_info("MARY.pdf", "Page size"), "841.89 x 595.28 pts (A4)");
}

TEST(PlanprintTest, ChosenMonthsAndTheReportInOnePdf) {
  test_support::TempDir dir;
  test_support::write_file("MARY.B03", kMarch);
  test_support::write_file("MARY.B04", kMarch);
  std::string report = kMarch;  // a forecast report has the same cover
  // Five pages of 74 lines of 52 bytes. They take three sheets: page 1, pages 2-3 and pages 4-5.
  test_support::write_file("MARY.B00", report.substr(0, 5 * 74 * 52));
  Outcome r = planprint({"MARY", "03", "--one"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_FALSE(fs::exists("MARY-B03.pdf"));
  EXPECT_EQ(pdf_info("MARY.pdf", "Pages"), "10");  // 7 sheets of March, then 3 of the report
  EXPECT_EQ(pdf_info("MARY.pdf", "Title"), "Mary Sample - March 1991, forecast report");
  std::map<int, std::string> labels = page_labels(test_support::read_file("MARY.pdf"));
  // With several files in one PDF, each label starts with the file's extension, since page numbers
  // begin again in every file. March fills indexes 0 to 6, so index 8 is the second sheet of the
  // report.
  EXPECT_EQ(labels[1], "B03 2-3");
  EXPECT_EQ(labels[8], "B00 2-3");
}

// A page number of 0 stands for an empty half. The first sheet has page 1 on the right only, and
// with 80 pages the last has page 80 on the left only; page 81 would share that sheet.
TEST(PlanprintTest, SpreadsPutEvenPagesLeft) {
  struct Case {
    std::size_t sheet, pages, left, right;
    const char* label;
  } cases[] = {{0, 80, 0, 1, "1"},
               {1, 80, 2, 3, "2-3"},
               {39, 80, 78, 79, "78-79"},
               {40, 80, 80, 0, "80"},
               {40, 81, 80, 81, "80-81"}};
  for (const auto& c : cases) {
    planprint::Spread s = planprint::spread(c.sheet, c.pages);
    EXPECT_EQ(s.left, c.left) << c.sheet;
    EXPECT_EQ(s.right, c.right) << c.sheet;
    EXPECT_EQ(planprint::spread_label(s), c.label);
  }
  // The count is half the pages, rounded down, plus one: 80 and 81 pages both give 41.
  EXPECT_EQ(planprint::sheet_count(80), 41u);
  EXPECT_EQ(planprint::sheet_count(81), 41u);
}

TEST(PlanprintTest, BoxLinesJoinInThePngPreview) {
  test_support::TempDir dir;
  test_support::write_file("MARY.B03", kMarch);
  Outcome r = planprint({"MARY", "--png", "7"});
  ASSERT_EQ(r.status, 0) << r.err;
  cairo_surface_t* png = cairo_image_surface_create_from_png("MARY-B03-p7.png");
  ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
  const unsigned char* data = cairo_image_surface_get_data(png);
  int stride = cairo_image_surface_get_stride(png);
  // A pixel takes four bytes, and the first three are its colours. All of them must be below half
  // for the spot to count as ink, so pale grey at the rim of a line does not.
  auto dark = [&](double x, double y) {
    const unsigned char* p = data + static_cast<int>(y) * stride + 4 * static_cast<int>(x);
    return p[0] < 128 && p[1] < 128 && p[2] < 128;
  };
  planprint::SheetLayout l = planprint::sheet_layout(planprint::Paper::letter);
  // The layout is in points, 72 to the inch, and the preview has 150 pixels to the inch.
  const double px = 150.0 / 72;
  // The considerations page (right): its left box edge runs down column 1
  // from line 5 to line 73, its top edge along line 5 over columns 1 to 46.
  double edge_x = (l.right_x + 0.5 * l.cell_width) * px;
  int gaps = 0;
  for (double y = (l.top + 4.5 * l.cell_height) * px; y <= (l.top + 72.5 * l.cell_height) * px; ++y)
    gaps += !dark(edge_x, y);
  EXPECT_EQ(gaps, 0) << "gaps in the vertical edge";
  gaps = 0;
  double edge_y = (l.top + 4.5 * l.cell_height) * px;
  for (double x = edge_x; x <= (l.right_x + 45.5 * l.cell_width) * px; ++x)
    gaps += !dark(x, edge_y);
  EXPECT_EQ(gaps, 0) << "gaps in the top edge";
  // Between two lines of text, away from any box line, the paper is white.
  EXPECT_FALSE(dark((l.right_x + 20.5 * l.cell_width) * px, (l.top + 40 * l.cell_height) * px));
  // The pixels belong to the surface, so it may go only after the last use of dark().
  cairo_surface_destroy(png);
}

// Prints MARY.B03 loose, then archived by `archive_command` (and the file
// deleted) with the options `options`: both PDFs must be the same.
void expect_archived_prints_as_loose(const std::string& archive_command,
                                     const std::string& options) {
  test_support::TempDir dir;
  test_support::write_file("MARY.B03", kMarch);
  ASSERT_EQ(planprint({"MARY"}).status, 0);
  // Moves the reference out of the way, because the second run writes to the same name.
  fs::rename("MARY-B03.pdf", "loose.pdf");
  ASSERT_EQ(std::system((archive_command + " >/dev/null 2>&1").c_str()), 0);
  // With the loose file gone, the archive is the only place the pages can come from.
  fs::remove("MARY.B03");
  // Without options no MORAVEL.OPT exists at all, which is how the ZIP test reaches the default
  // archive PLANNERS.ZIP.
  if (!options.empty()) test_support::write_file("MORAVEL.OPT", options);
  Outcome r = planprint({"MARY"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(undated(test_support::read_file("MARY-B03.pdf")),
            undated(test_support::read_file("loose.pdf")));
}

TEST(PlanprintTest, ZipArchiveIsReadAsItsDefault) {
  expect_archived_prints_as_loose("zip -q PLANNERS.ZIP MARY.B03", "");
}

TEST(PlanprintTest, LzhArchiveIsRead) {
  if (std::system("command -v lha >/dev/null") != 0) GTEST_SKIP() << "lha is not installed";
  expect_archived_prints_as_loose("lha a PLANNERS.LZH MARY.B03", "/Z:LZH\r\n");
}

TEST(PlanprintTest, ArcArchiveIsReadWithTheArchiver) {
  if (std::system("command -v arc >/dev/null") != 0) GTEST_SKIP() << "arc is not installed";
  expect_archived_prints_as_loose("arc a PLANNERS MARY.B03", "/Z:ARC\r\n");
}

TEST(PlanprintTest, BadInputIsRefusedWithoutAPartialPdf) {
  std::string no_line_end = kMarch;
  no_line_end.replace(2 * 52 + 50, 2, "  ");
  // The sizes are chosen to reach different checks: ten bytes less ends inside a line, while 73 *
  // 52 bytes are whole lines but not a whole page.
  struct Case {
    const char* what;
    // No value means that the file is not written, while an empty string makes an empty file; the
    // two have different messages.
    std::optional<std::string> file;  // MARY.B03
    std::string options;
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {"no file, no archive",
       std::nullopt,
       "",
       {"MARY"},
       "no planner file MARY.* here, and the planner archive PLANNERS.ZIP is missing"},
      {"archive of the options missing",
       std::nullopt,
       "/A:OLD\r\n/Z:LZH\r\n",
       {"MARY"},
       "OLD.LZH is missing"},
      {"month not there", kMarch, "", {"MARY", "4"}, "no planner file MARY.?04"},
      {"no month", kMarch, "", {"MARY", "13"}, "\"13\" is no month"},
      {"cut short", kMarch.substr(0, kMarch.size() - 10), "", {"MARY"}, "MARY.B03 is cut short"},
      {"no CR LF",
       no_line_end,
       "",
       {"MARY"},
       "MARY.B03: line 3 is not 50 characters followed by CR LF"},
      {"not whole pages",
       kMarch.substr(0, 73 * 52),
       "",
       {"MARY"},
       "its 73 lines are no whole number of 74-line pages"},
      {"no file with --legend", std::nullopt, "", {"MARY", "--legend"}, "no planner file"},
      {"empty file", std::string(), "", {"MARY"}, "MARY.B03 is empty"},
      {"hostile name", kMarch, "", {"../MARY"}, "\"../MARY\" is no planner name"},
      {"device name", kMarch, "", {"CON"}, "\"CON\" is no planner name"},
      {"hostile archive name", std::nullopt, "/A:A*B\r\n", {"MARY"}, "archive name \"A*B\""},
      {"no output directory", kMarch, "", {"MARY", "-o", "nowhere"}, "cannot write into nowhere"},
      {"unwritable directory",
       kMarch,
       "",
       {"MARY", "-o", "/proc"},
       "cannot write /proc/MARY-B03.pdf"},
      {"page out of range", kMarch, "", {"MARY", "--png", "13"}, "MARY.B03 has 12 pages"},
      {"unknown option", kMarch, "", {"MARY", "--colour"}, "no option --colour"},
  };
  for (const auto& c : cases) {
    // A new directory for each case, so that files of an earlier case cannot satisfy or spoil this
    // one.
    test_support::TempDir dir;
    if (c.file) test_support::write_file("MARY.B03", *c.file);
    if (!c.options.empty()) test_support::write_file("MORAVEL.OPT", c.options);
    Outcome r = planprint(c.args);
    EXPECT_EQ(r.status, 1) << c.what;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.what << ": " << r.err;
    // Searching backwards from position 0 can match only at the very start, so the message must
    // begin with the program's name.
    EXPECT_EQ(r.err.rfind("planprint: ", 0), 0u) << c.what;
    EXPECT_TRUE(outputs().empty()) << c.what;
  }
}

TEST(PlanprintTest, DamagedArchiveIsNamed) {
  test_support::TempDir dir;
  // Starts with the signature of a ZIP entry, so a look at the first four bytes is not enough to
  // notice the damage.
  test_support::write_file("PLANNERS.ZIP", "PK\3\4 this is no zip archive at all");
  Outcome r = planprint({"MARY"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("PLANNERS.ZIP"), std::string::npos) << r.err;
}

TEST(PlanprintTest, EveryCodeOfTheTableHasAShapeAndTheLegendPrints) {
  for (const auto& row : planprint::print_codes()) {
    bool drawn = row.shape == planprint::Shape::box || row.shape == planprint::Shape::tab_left ||
                 row.shape == planprint::Shape::tab_right ||
                 row.shape == planprint::Shape::sextile || row.shape == planprint::Shape::quincunx;
    // A code is either drawn as a shape or printed as a glyph, never both and never neither. The
    // cast to int makes a failure show the code as a number instead of a raw character.
    EXPECT_EQ(drawn, row.glyph.empty()) << int(row.code);
    EXPECT_EQ(row.shape == planprint::Shape::box, planprint::box_arms(row.code).any())
        << int(row.code);
  }
  // Codes the planner gives another meaning are no box lines.
  for (int code : {188, 200, 201, 202, 203, 206, 210, 211})
    EXPECT_FALSE(planprint::box_arms(static_cast<unsigned char>(code)).any()) << code;
  test_support::TempDir dir;
  // The legend alone needs no planner file, whereas a name given together with --legend is still
  // looked up.
  Outcome r = planprint({"--legend"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::string text = command_output("pdftotext LEGEND.pdf -");
  EXPECT_NE(text.find("Mercury turns direct"), std::string::npos);
  EXPECT_NE(text.find("\u2648"), std::string::npos);  // Aries
}

}  // namespace
