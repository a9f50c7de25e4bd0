// Files in the current directory, as the suite's programs use them: text
// lines ended by CR LF, comma-separated items, appending, fixed-length
// records by number, deleting and testing for existence.
//
// Every operation reports failure through its result (false, an empty
// optional or `ok() == false`) and never throws, so a caller can go on to
// the step that tests it, as the programs' failure handling expects.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The whole file as lines without their line ends (CR LF, a bare LF or a
// lone CR). A last line without a line end is a line; a file that ends with
// a line end has no empty line after it. Empty optional when the file cannot
// be read, or the name is no plain file (a directory, a pipe, a device).
std::optional<std::vector<std::string>> read_lines(const std::string& name);

// Writes the lines, each ended by CR LF, into a new file (an existing one is
// replaced). False when the file cannot be created or written.
bool write_lines(const std::string& name, const std::vector<std::string>& lines);

// Appends the lines, each ended by CR LF; a last line of the file that has
// no line end is ended first. False on failure.
bool append_lines(const std::string& name, const std::vector<std::string>& lines);

// Writes the lines, each ended by CR LF, into `temporary` and renames that
// over `name`, so that a failed write leaves the old file whole. Whatever
// stands under `temporary` is removed first: a link left there would carry
// the lines to a file outside the current directory. False on failure.
bool replace_lines(const std::string& name, const std::string& temporary,
                   const std::vector<std::string>& lines);

bool file_exists(const std::string& name);
// Deletes the file; true when it is gone afterwards (also when it never was).
bool delete_file(const std::string& name);

// Sequential reader of a text file, with the comma-separated item rules of
// the suite's list files: an item ends at a comma or at the end of a line;
// blanks before an item are skipped and blanks after it dropped; an item
// that begins with a double quote runs to its closing quote (what follows
// up to the next comma or line end is dropped). Line ends are CR LF or LF.
class TextReader {
 public:
  TextReader() = default;
  explicit TextReader(const std::string& name) { open(name); }
  ~TextReader();
  TextReader(const TextReader&) = delete;
  TextReader& operator=(const TextReader&) = delete;

  bool open(const std::string& name);
  bool is_open() const { return file_ != nullptr; }
  void close();

  // True when nothing is left to read.
  bool eof();
  // The next item (see above); empty at the end of the file.
  std::string read_item();
  // The rest of the current line, as it stands, without its line end.
  std::string read_rest_of_line();
  // A whole line (the rest of the current one).
  std::string read_line() { return read_rest_of_line(); }

 private:
  int peek();
  int get();
  void skip_line_end();

  std::FILE* file_ = nullptr;
};

// Sequential writer. `create` replaces the file, `append` adds to its end.
class TextWriter {
 public:
  TextWriter() = default;
  ~TextWriter();
  TextWriter(const TextWriter&) = delete;
  TextWriter& operator=(const TextWriter&) = delete;

  bool create(const std::string& name);
  bool append(const std::string& name);
  // Writes bytes as they are.
  void write(std::string_view text);
  // Writes the text and CR LF.
  void write_line(std::string_view text = {});
  // Closes the file; false when any write or the close failed.
  bool close();
  bool ok() const { return file_ != nullptr && !failed_; }

 private:
  std::FILE* file_ = nullptr;
  bool failed_ = false;
};

// A file of fixed-length records read and written by record number (from 1).
class RecordFile {
 public:
  RecordFile() = default;
  ~RecordFile();
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  // Opens an existing file for reading and writing, or creates it when
  // `create` is set.
  bool open(const std::string& name, std::size_t record_length, bool create = false);
  void close();
  // Number of whole records in the file.
  std::size_t count() const;
  // Record n (from 1); empty optional past the end or on a read error.
  std::optional<std::string> read(std::size_t n) const;
  // Writes record n, padded with blanks or cut to the record length.
  bool write(std::size_t n, std::string_view data);

 private:
  std::FILE* file_ = nullptr;
  std::size_t length_ = 0;
};

// True when `name` is a DOS base name: 1 to 8 letters, digits or the
// characters _ - $, and not a device name (CON, PRN, AUX, NUL, COM1 to COM4,
// LPT1 to LPT3). Letters may be of either case; callers put names in
// capitals. Names that pass can never leave the current directory.
bool is_dos_base_name(std::string_view name);

}  // namespace platform
