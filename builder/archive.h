// The planner archive: each finished planner file and forecast report is
// moved into one archive with an archiver program of the installation's
// choice, and the archive's listing tells which outputs already exist.
//
// The archivers are run without a command shell (an argument list, the
// listing written to a file by the builder), so no name ever reaches a
// command interpreter:
//   ZIP  zip -q -j A.ZIP F      unzip -Z1 A.ZIP [F]
//   ARC  arc a A F              arc l A [F]
//   LZH  lha a A.LZH F          lha l A.LZH [F]
//   ZOO  zoo a A F              zoo l A [F]
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace builder {

// The listing file that the start-up listing writes.
inline constexpr const char* kListingFile = "PLANNERS.DIR";
// The scratch listing of one file, read after a move and deleted.
inline constexpr const char* kCheckFile = "PLANNERS.CHK";

struct ArchiverCommands {
  std::vector<std::string> add;   // followed by the file name
  std::vector<std::string> list;  // optionally followed by the file name
};

// The commands of an archiver kind for archive `name`; empty optional for a
// kind that is none of ZIP, ARC, LZH and ZOO, or a name that is no DOS base
// name (no command is then run).
std::optional<ArchiverCommands> archiver_commands(const std::string& kind, const std::string& name);

// Whether a listing line names the file: the name stands in it as a whole
// word (bounded by the line's ends, blanks, tabs, "/" or "\"), in any case.
bool line_names_file(const std::string& line, const std::string& file_name);

class Archive {
 public:
  Archive(platform::Platform& p, const std::string& kind, const std::string& name);

  // At start: deletes PLANNERS.DIR, runs the full listing into it and keeps
  // its lines.
  void refresh_listing();
  // Whether the archive already holds the file: the start listing or a move
  // of this run names it.
  bool is_listed(const std::string& file_name) const;
  // Adds the file to the archive and checks that the archive lists it; only
  // then is the loose file deleted. False when the file is not in the
  // archive (it then stays on disk).
  bool move(const std::string& file_name);
  // At the end of the run.
  void delete_listing();

  const std::string& name() const { return name_; }

 private:
  // The screen around an archiver run: its output in the lower rows.
  void run_on_screen(const std::vector<std::string>& args, const std::string& output_file,
                     int blank_lines_after, platform::CommandResult& result);

  platform::Platform& p_;
  std::string name_;
  std::optional<ArchiverCommands> commands_;
  std::vector<std::string> listed_;  // the kept listing's lines
};

}  // namespace builder
