/*
 * Edits the installation options on one screen and writes them back on request.
 * edit_installation_options reads the file into a single local copy, then loops: draw the fields,
 * show the message, wait for a key. ENTER passes the copy to change_field, which alters it in
 * memory and returns the line to show on the next round. The file is written only when F2 calls
 * save_install_options, so ESC simply drops the copy. The Field numbers tie the labels, the screen
 * rows and the two switches together.
 */
#include "menu/options_screen.h"

#include <algorithm>

#include "menu/menu_screen.h"
#include "menu/options_file.h"
#include "platform/files.h"
#include "shared/text.h"

namespace menu {
namespace {

namespace k = platform::key;
using platform::Platform;

// The version tag and the archiver kinds stand here as plain text, so a change to kVersionTag or
// kArchiverKinds must be repeated in these lines.
const HelpText kOptionsHelp = {
    "Program directory: where natal, motions, builder and MORAVEL are",
    "   installed, such as \\usr\\local\\bin\\; empty: the menu's own.",
    "Monochrome display: natal shows its screens without colours.",
    "Archive name: the planner archive, 1 to 8 letters or digits.",
    "Archiver: the archive's kind, ZIP, ARC, LZH or ZOO; its program",
    "   must be installed for `Build the Moravel planner file'.",
    "Version tag: always 1.9.",
    "",
    "Choose an option with UP and DOWN; ENTER changes it (type a new",
    "value, or press ENTER alone to keep it; ENTER switches the display",
    "and the archiver).  F2 saves MORAVEL.OPT; ESC goes back without",
    "saving.  Options in the file that the menu does not know are kept.",
};

// The archiver programs each kind stands for on this system.
struct ArchiverPrograms {
  std::string_view kind;
  // Either program will do for the kind; an empty name fills the place when there is no second
  // one.
  std::string_view programs[2];
};
constexpr ArchiverPrograms kArchiverPrograms[] = {
    {"ZIP", {"zip", "pkzip"}},
    {"ARC", {"arc", "pkarc"}},
    {"LZH", {"lha", "lharc"}},
    {"ZOO", {"zoo", ""}},
};

// field_count must stay last: it sizes kLabels, ends the drawing loop and is the modulus for UP
// and DOWN. A new field needs its label at the same position and its own case in value_text and
// change_field; their defaults would show it as the version tag and ask for it as an archive name.
enum Field { directory, monochrome, archive, archiver, version, field_count };
constexpr std::string_view kLabels[field_count] = {"Program directory (/E:)",
                                                   "Monochrome display (/M)", "Archive name (/A:)",
                                                   "Archiver (/Z:)", "Version tag (/V:)"};
constexpr int kFirstFieldRow = 6;
constexpr int kValueColumn = 32;

std::string installed_archivers(const MenuSetup& setup) {
  std::string kinds;
  for (const auto& archiver : kArchiverPrograms) {
    bool installed = false;
    // command_installed is itself tested first, since a setup may leave it unset; then no kind
    // counts as installed. With only zip and lha found, the text becomes "installed here: ZIP,
    // LZH".
    for (std::string_view program : archiver.programs)
      if (!program.empty() && setup.command_installed && setup.command_installed(program))
        installed = true;
    if (installed) kinds += (kinds.empty() ? "" : ", ") + std::string(archiver.kind);
  }
  return kinds.empty() ? "none of them is installed here" : "installed here: " + kinds;
}

std::string next_archiver(const std::string& kind) {
  const auto* at = std::find(std::begin(kArchiverKinds), std::end(kArchiverKinds), kind);
  // `at` is stepped on only when the kind was found, so it never moves past the end. ZIP gives
  // ARC, ZOO wraps round to ZIP, and a kind from the file that the table lacks also becomes ZIP.
  if (at == std::end(kArchiverKinds) || ++at == std::end(kArchiverKinds))
    return std::string(kArchiverKinds[0]);
  return std::string(*at);
}

std::string value_text(const InstallOptions& o, int field, const MenuSetup& setup) {
  switch (field) {
    case directory:
      // The menu's own directory is only shown here; the option itself stays empty and is saved
      // empty.
      return o.program_directory.empty() ? "(empty: " + setup.own_directory + ")"
                                         : o.program_directory;
    case monochrome:
      return o.monochrome ? "yes" : "no";
    case archive:
      return o.archive_name;
    case archiver:
      // This asks for the installed programs again on every redraw, so the list follows the system
      // while the screen is open.
      return o.archiver + "      (" + installed_archivers(setup) + ")";
    default:
      return std::string(kVersionTag);
  }
}

void draw_options(platform::Screen& s, const InstallOptions& o, int current,
                  const MenuSetup& setup) {
  draw_frame(s, "Installation options",
             " F1: help   UP/DOWN: choose   ENTER: change   F2: save   ESC: back");
  for (int f = 0; f < field_count; ++f) {
    // Fields take every second row, 6 to 14 for the five of them, which leaves row 16 for the kept
    // options below.
    int row = kFirstFieldRow + 2 * f;
    if (f == current) s.color(platform::kBlack, platform::kGrey);
    s.print_at(row, 4, " " + std::string(kLabels[f]) + " ");
    // The colours go back before the value is printed, so that the bar marks the label alone and
    // does not run on into later text.
    s.color(platform::kWhite, platform::kBlack);
    std::string value = value_text(o, f, setup);
    s.print_at(row, kValueColumn, value.substr(0, platform::kCols - kValueColumn));
  }
  if (!o.kept.empty()) {
    std::string kept;
    for (const std::string& line : o.kept) kept += (kept.empty() ? "" : "  ") + line;
    s.print_at(kFirstFieldRow + 2 * field_count, 4,
               ("Kept as they are: " + kept).substr(0, platform::kCols - 5));
  }
}

// ENTER on a field; a message when the typed value is refused.
std::string change_field(Platform& p, InstallOptions& o, int field) {
  // The switches and the fixed tag are settled at once; only the directory and the archive name go
  // on to ask for typed text.
  switch (field) {
    case monochrome:
      o.monochrome = !o.monochrome;
      return {};
    case archiver:
      o.archiver = next_archiver(o.archiver);
      return {};
    case version:
      return "The version tag is always " + std::string(kVersionTag) + ".";
    default:
      break;
  }
  std::string typed = ask_line(p, field == directory ? "Program directory (ENTER alone keeps it): "
                                                     : "Archive name (ENTER alone keeps it): ");
  // This must come before dos_directory, which returns empty text for empty input and would wipe
  // the stored directory.
  if (typed.empty()) return {};
  if (field == directory) {
    o.program_directory = dos_directory(typed);
    return {};
  }
  // Raised to capitals before the check, so that "planners" is both tested and stored as
  // "PLANNERS".
  typed = shared::upper_case(typed);
  if (!platform::is_dos_base_name(typed)) {
    p.sound().beep();
    return "An archive name is 1 to 8 letters, digits, _ - or $; it is left as it was.";
  }
  o.archive_name = typed;
  return {};
}

}  // namespace

std::string edit_installation_options(Platform& p, const MenuSetup& setup) {
  OptionsFileRead read = read_install_options();
  InstallOptions options = read.options;
  std::string message;
  // The options still hold their defaults in this state. A missing file gives the defaults too,
  // but without a message.
  if (read.state == OptionsFileState::unreadable)
    message = "MORAVEL.OPT cannot be read: the defaults are shown; F2 writes a new file.";
  int current = 0;
  for (;;) {
    draw_options(p.screen(), options, current, setup);
    show_message(p.screen(), message);
    platform::Key key = p.keyboard().wait_key();
    // Cleared only after a key has come, so that each message stays on the screen for exactly one
    // wait.
    message.clear();
    // UP adds field_count - 1 instead of taking 1 away, which keeps the remainder from going
    // negative: from field 0, (0 + 4) % 5 is 4, the last field.
    if (key == k::kUp)
      current = (current + field_count - 1) % field_count;
    else if (key == k::kDown)
      current = (current + 1) % field_count;
    else if (key == k::kEnter)
      message = change_field(p, options, current);
    else if (key == k::kF1)
      help_box(p, kOptionsHelp);
    else if (key == k::kEsc)
      return "The installation options are as they were.";
    else if (key == k::kF2) {
      // Only a successful write leaves the screen. After a failure the edits are still in
      // `options`, and F2 can be pressed again.
      if (save_install_options(options))
        return "The installation options are saved in MORAVEL.OPT.";
      p.sound().beep();
      message = "I could not write MORAVEL.OPT; the file is as it was.";
    } else {
      p.sound().beep();
    }
  }
}

}  // namespace menu
