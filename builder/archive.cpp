#include "builder/archive.h"

#include <cctype>

#include "platform/files.h"
#include "shared/program_frame.h"
#include "shared/text.h"

namespace builder {
namespace {

bool is_boundary(char c) {
  return c == ' ' || c == '\t' || c == '/' || c == '\\';
}

}  // namespace

std::optional<ArchiverCommands> archiver_commands(const std::string& kind,
                                                  const std::string& name) {
  if (!platform::is_dos_base_name(name)) return std::nullopt;
  if (kind == "ZIP")
    return ArchiverCommands{{"zip", "-q", "-j", name + ".ZIP"}, {"unzip", "-Z1", name + ".ZIP"}};
  if (kind == "ARC") return ArchiverCommands{{"arc", "a", name}, {"arc", "l", name}};
  if (kind == "LZH")
    return ArchiverCommands{{"lha", "a", name + ".LZH"}, {"lha", "l", name + ".LZH"}};
  if (kind == "ZOO") return ArchiverCommands{{"zoo", "a", name}, {"zoo", "l", name}};
  return std::nullopt;
}

bool line_names_file(const std::string& line, const std::string& file_name) {
  if (file_name.empty()) return false;
  const std::string text = shared::upper_case(line);
  const std::string wanted = shared::upper_case(file_name);
  for (std::size_t at = text.find(wanted); at != std::string::npos;
       at = text.find(wanted, at + 1)) {
    std::size_t after = at + wanted.size();
    bool starts = at == 0 || is_boundary(text[at - 1]);
    bool ends = after == text.size() || is_boundary(text[after]) || text[after] == '\r';
    if (starts && ends) return true;
  }
  return false;
}

Archive::Archive(platform::Platform& p, const std::string& kind, const std::string& name)
    : p_(p), name_(name), commands_(archiver_commands(kind, name)) {}

void Archive::run_on_screen(const std::vector<std::string>& args, const std::string& output_file,
                            int blank_lines_after, platform::CommandResult& result) {
  platform::Screen& s = p_.screen();
  for (int i = 0; i < 4; ++i) s.print_line();
  s.whole_screen();
  s.print_at(25, 1, std::string(80, ' '));
  s.locate(21, 1);
  result = p_.launcher().run_command(args, output_file);
  // The last lines the archiver printed show in rows 21 to 24, where its
  // output appears on the console; the banner never scrolls away.
  std::vector<std::string> lines;
  std::string line;
  for (char c : result.output + "\n") {
    if (c == '\n') {
      if (!line.empty()) lines.push_back(line.substr(0, 79));
      line.clear();
    } else if (static_cast<unsigned char>(c) >= 32 && c != 127) {
      line += c;
    }
  }
  std::size_t first = lines.size() > 4 ? lines.size() - 4 : 0;
  for (std::size_t i = first; i < lines.size(); ++i)
    s.print_at(21 + static_cast<int>(i - first), 1, lines[i]);
  s.set_band(3, 23);
  s.locate(23, 1);
  for (int i = 0; i < blank_lines_after; ++i) s.print_line();
  shared::show_esc_line(p_, shared::Program::builder);
  s.locate(23, 1);
}

void Archive::refresh_listing() {
  platform::delete_file(kListingFile);
  listed_.clear();
  if (!commands_) return;
  platform::CommandResult result;
  run_on_screen(commands_->list, kListingFile, 3, result);
  if (auto lines = platform::read_lines(kListingFile)) listed_ = std::move(*lines);
}

bool Archive::is_listed(const std::string& file_name) const {
  for (const std::string& line : listed_)
    if (line_names_file(line, file_name)) return true;
  return false;
}

bool Archive::move(const std::string& file_name) {
  if (!commands_ || !platform::is_dos_base_name(file_name.substr(0, file_name.find('.'))))
    return false;
  std::vector<std::string> add = commands_->add;
  add.push_back(file_name);
  platform::CommandResult added;
  run_on_screen(add, {}, 2, added);
  if (added.status != 0) return false;
  std::vector<std::string> list = commands_->list;
  list.push_back(file_name);
  platform::CommandResult listed;
  run_on_screen(list, kCheckFile, 2, listed);
  // An archiver that cannot list the file exits with a failure, whatever
  // its listing echoes of the name.
  bool found = false;
  auto lines = listed.status == 0 ? platform::read_lines(kCheckFile) : std::nullopt;
  if (lines) {
    for (const std::string& line : *lines)
      if (line_names_file(line, file_name)) {
        found = true;
        break;
      }
  }
  platform::delete_file(kCheckFile);
  if (!found) return false;
  platform::delete_file(file_name);
  listed_.push_back(file_name);
  return true;
}

void Archive::delete_listing() {
  platform::delete_file(kListingFile);
}

}  // namespace builder
