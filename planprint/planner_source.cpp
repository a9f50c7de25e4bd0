/*
 * Finds a planner's files in the current directory and in its archive, and hands out their bytes
 * by name. The constructor does the searching: it collects loose names, then picks the archive
 * file and fills archived_, which names() and read() later use. What archived_ holds depends on
 * the kind: for ZIP and LZH the contents, already unpacked through libarchive, for ARC and ZOO the
 * archiver's own spelling of the name, with the contents extracted by an outside command at each
 * read. Most failures to read or unpack surface as PrintError.
 */
#include "planprint/planner_source.h"

#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "planprint/planner_file.h"
#include "platform/files.h"
#include "shared/text.h"

// POSIX leaves this declaration to the program; the archivers are started with this same
// environment.
extern char** environ;

namespace planprint {

namespace {

// Larger than any planner month (80 pages of 74 lines of 52 bytes is about
// 300 kB); a larger entry is no planner file.
constexpr std::size_t kMaxFileBytes = 16 * 1024 * 1024;

// The archiver kinds, their file extension and their list and
// extract-to-standard-output commands (ZIP and LZH are read directly).
struct ArchiverCommands {
  std::string_view kind;
  std::vector<std::string> list;     // + archive
  std::vector<std::string> extract;  // + archive + file
};

// The result points into a static table and is not to be freed. Null means that the kind has no
// outside command, which read() takes as the sign that archived_ holds contents.
const ArchiverCommands* archiver_commands(const std::string& kind) {
  static const ArchiverCommands kCommands[] = {
      {"ARC", {"arc", "l"}, {"arc", "p"}},
      {"ZOO", {"zoo", "l"}, {"zoo", "xpq"}},
  };
  for (const auto& c : kCommands)
    if (c.kind == kind) return &c;
  return nullptr;
}

struct ArchiveCloser {
  void operator()(archive* a) const { archive_read_free(a); }
};

// Every entry of a ZIP or LZH archive that is one of the planner's files.
std::map<std::string, std::string> read_with_libarchive(const std::string& path,
                                                        const std::string& planner) {
  std::unique_ptr<archive, ArchiveCloser> a(archive_read_new());
  archive_read_support_format_zip(a.get());
  archive_read_support_format_lha(a.get());
  archive_read_support_filter_all(a.get());
  // Builds the error while the archive handle, which owns the detail text, is still open; the
  // caller throws it.
  auto failure = [&](const char* what) {
    const char* detail = archive_error_string(a.get());
    return PrintError("the planner archive " + path + " " + what +
                      (detail ? std::string(" (") + detail + ")." : std::string(".")));
  };
  if (archive_read_open_filename(a.get(), path.c_str(), 16384) != ARCHIVE_OK)
    throw failure("cannot be read");
  std::map<std::string, std::string> files;
  archive_entry* entry = nullptr;
  for (;;) {
    int r = archive_read_next_header(a.get(), &entry);
    if (r == ARCHIVE_EOF) break;
    // A warning still leaves a usable entry, so only worse results end the reading.
    if (r != ARCHIVE_OK && r != ARCHIVE_WARN) throw failure("is damaged");
    const char* pathname = archive_entry_pathname(entry);
    std::string name = shared::upper_case(pathname ? pathname : "");
    if (!is_planner_file_name(name, planner)) continue;
    std::string bytes;
    char buffer[65536];
    for (;;) {
      la_ssize_t n = archive_read_data(a.get(), buffer, sizeof buffer);
      if (n < 0) throw failure(("holds a damaged " + name).c_str());
      if (n == 0) break;
      bytes.append(buffer, static_cast<std::size_t>(n));
      // Checked after each block, so an entry that unpacks to a huge size is stopped at most one
      // buffer past the limit.
      if (bytes.size() > kMaxFileBytes)
        throw PrintError(name + " in " + path + " is far too large for a planner file.");
    }
    // Names that differ only in case share one key, and the last entry wins.
    files[name] = std::move(bytes);
  }
  return files;
}

}  // namespace

bool is_planner_file_name(const std::string& file_name, const std::string& planner) {
  // Exactly four characters must follow the planner name, which the indexing of ext[0] to ext[3]
  // below relies on.
  if (file_name.size() != planner.size() + 4 || file_name.compare(0, planner.size(), planner) != 0)
    return false;
  std::string_view ext = std::string_view(file_name).substr(planner.size());
  if (ext[0] != '.' || (ext[1] != 'B' && ext[1] != 'P' && ext[1] != 'W')) return false;
  if (!std::isdigit(static_cast<unsigned char>(ext[2])) ||
      !std::isdigit(static_cast<unsigned char>(ext[3])))
    return false;
  return planner_file_month(file_name) <= 12;
}

// Runs a command found through PATH, without a shell, and returns its standard output. Nothing
// comes back when it cannot start, ends by a signal or with a nonzero status, or prints too much.
std::optional<std::string> run_for_output(const std::vector<std::string>& argv) {
  int out[2];
  if (pipe(out) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addclose(&actions, out[1]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  // A command that asks a question meets end of file here instead of waiting for the keyboard.
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  // These pointers refer to the strings of argv, which stay in place until the spawn returns; the
  // list must end with a null.
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  int started = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent's copy of the write end must go before reading, or the loop below would never see
  // end of file.
  close(out[1]);
  if (started != 0) {
    close(out[0]);
    return std::nullopt;
  }
  std::string output;
  char buffer[65536];
  bool too_long = false;
  for (;;) {
    ssize_t n = read(out[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    // Past the limit the output is still read but dropped, so that the command does not block on a
    // full pipe and waitpid can return.
    if (output.size() < kMaxFileBytes)
      output.append(buffer, static_cast<std::size_t>(n));
    else
      too_long = true;
  }
  close(out[0]);
  int status = 0;
  // Collects the ended child, so that no zombie remains, and tries again when a signal interrupts
  // the wait.
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (too_long || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return output;
}

PlannerSource::PlannerSource(const shared::Options& options, const std::string& planner)
    : planner_(planner) {
  // A missing "/Z:" means ZIP here, the archiver this platform has.
  kind_ = options.archiver_given ? options.archiver : "ZIP";
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(".", ec)) {
    std::string name = entry.path().filename().string();
    // Loose names must match in their case as they stand, whereas archived names are capitalised
    // before the test.
    if (is_planner_file_name(name, planner_) && entry.is_regular_file(ec)) loose_.push_back(name);
  }
  // With any other kind the loose files are the whole source.
  if (kind_ != "ARC" && kind_ != "LZH" && kind_ != "ZIP" && kind_ != "ZOO") return;
  // Checked before the name becomes part of a path and of an archiver's command line.
  if (!platform::is_dos_base_name(options.archive_name))
    throw PrintError("the planner archive name \"" + options.archive_name +
                     "\" of MORAVEL.OPT is no DOS base name.");
  // Archivers here write their extension in capitals or small letters.
  std::string lower_kind = kind_;
  for (auto& c : lower_kind) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  archive_file_ = options.archive_name + "." + kind_;
  if (!std::filesystem::is_regular_file(archive_file_, ec) &&
      std::filesystem::is_regular_file(options.archive_name + "." + lower_kind, ec))
    archive_file_ = options.archive_name + "." + lower_kind;
  // A missing archive is no error here; read() reports a file that is in neither place.
  if (!std::filesystem::is_regular_file(archive_file_, ec)) return;
  archive_found_ = true;
  if (const ArchiverCommands* commands = archiver_commands(kind_)) {
    std::vector<std::string> list = commands->list;
    list.push_back(archive_file_);
    auto listing = run_for_output(list);
    if (!listing)
      throw PrintError("the planner archive " + archive_file_ + " cannot be listed: is \"" +
                       list[0] + "\" installed?");
    // Each word of the listing is tested, so the archiver's column layout does not matter. An
    // entry "mary.b03" is stored under "MARY.B03" with "mary.b03" as its value.
    std::istringstream words(*listing);
    for (std::string word; words >> word;)
      if (is_planner_file_name(shared::upper_case(word), planner_))
        archived_[shared::upper_case(word)] = word;
  } else {
    archived_ = read_with_libarchive(archive_file_, planner_);
  }
}

std::vector<std::string> PlannerSource::names() const {
  std::vector<std::string> all = loose_;
  for (const auto& [name, _] : archived_) all.push_back(name);
  std::sort(all.begin(), all.end());
  // unique drops only neighbouring duplicates, hence the sort first; a file both loose and
  // archived is listed once.
  all.erase(std::unique(all.begin(), all.end()), all.end());
  return all;
}

std::string PlannerSource::read(const std::string& file_name) const {
  // A loose file takes precedence over an archived one of the same name.
  if (std::find(loose_.begin(), loose_.end(), file_name) != loose_.end()) {
    std::ifstream in(file_name, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that could not be opened is caught here: its stream has the fail bit set without end
    // of file.
    if (!in.good() && !in.eof()) throw PrintError(file_name + " cannot be read.");
    if (bytes.size() > kMaxFileBytes)
      throw PrintError(file_name + " is far too large for a planner file.");
    return bytes;
  }
  auto it = archived_.find(file_name);
  if (it == archived_.end())
    throw PrintError(file_name + " is neither here nor in the planner archive.");
  const ArchiverCommands* commands = archiver_commands(kind_);
  if (!commands) return it->second;
  std::vector<std::string> extract = commands->extract;
  extract.push_back(archive_file_);
  // The command gets the name as the archiver spelled it, not the capitalised key.
  extract.push_back(it->second);
  auto bytes = run_for_output(extract);
  if (!bytes) throw PrintError(file_name + " cannot be extracted from " + archive_file_ + ".");
  // arc ends each printed file with a form feed.
  if (kind_ == "ARC" && bytes->size() % kLineBytes == 1 && bytes->back() == '\f') bytes->pop_back();
  // One ARC page arrives as 3849 bytes, remainder 1 by 52, and leaves as 3848; with the form feed
  // parse_planner_file would refuse it.
  return *bytes;
}

}  // namespace planprint
