// A planner file or forecast report being written: lines of exactly 50
// characters, each ended by CR LF (52 bytes), so that line n starts at
// byte 52 x (n - 1) and can be rewritten in place. The lines are kept in
// memory (a month file is some 300 KB) and written at the close, so that
// appending and rewriting cost no system call each.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace builder {

constexpr std::size_t kLineWidth = 50;
constexpr std::size_t kPageLines = 74;

// The action of the failure message when the file NAME cannot be written:
// "write the NAME file".
inline std::string write_action(std::string_view name) {
  return "write the " + std::string(name) + " file";
}

class PageFile {
 public:
  PageFile() = default;
  ~PageFile();
  PageFile(const PageFile&) = delete;
  PageFile& operator=(const PageFile&) = delete;

  // Creates the file, replacing an old one. False when it cannot be created.
  bool create(const std::string& name);
  bool is_open() const { return file_ != nullptr; }
  // Appends the text padded with blanks or cut to 50 characters, and CR LF.
  void append(std::string_view text);
  void append(const std::vector<std::string>& lines);
  void append_blank(std::size_t count);
  // Replaces line n (from 1) in place; the line must already exist.
  void rewrite(std::size_t n, std::string_view text);
  // Lines written so far.
  std::size_t line_count() const { return lines_; }
  // Closes the file; false when any write or the close failed.
  bool close();
  bool ok() const { return file_ != nullptr && !failed_; }
  const std::string& name() const { return name_; }

 private:
  // Writes the lines kept so far and closes the file.
  bool write_out();

  std::FILE* file_ = nullptr;
  std::string name_;
  std::string bytes_;  // every line written so far, CR LF included
  std::size_t lines_ = 0;
  bool failed_ = false;
};

}  // namespace builder
