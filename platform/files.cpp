#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <filesystem>

namespace platform {

std::optional<std::vector<std::string>> read_lines(const std::string& name) {
  // Only a file holds lines: a pipe or a device of that name would wait for
  // ever or never end.
  if (!file_exists(name)) return std::nullopt;
  std::FILE* f = std::fopen(name.c_str(), "rb");
  if (!f) return std::nullopt;
  std::string data;
  std::array<char, 8192> buffer;
  std::size_t n;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), f)) > 0) data.append(buffer.data(), n);
  bool bad = std::ferror(f) != 0;
  std::fclose(f);
  if (bad) return std::nullopt;

  // A lone CR ends a line too, as it does for TextReader: otherwise it would
  // stay inside a line, and a line written back with it would read as two.
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < data.size()) {
    std::size_t end = data.find_first_of("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(data.substr(start));
      break;
    }
    lines.push_back(data.substr(start, end - start));
    start = end + 1;
    if (data[end] == '\r' && start < data.size() && data[start] == '\n') ++start;
  }
  return lines;
}

static bool write_all(const std::string& name, const char* mode,
                      const std::vector<std::string>& lines) {
  TextWriter w;
  bool opened = mode[0] == 'w' ? w.create(name) : w.append(name);
  if (!opened) return false;
  for (const auto& line : lines) w.write_line(line);
  return w.close();
}

bool write_lines(const std::string& name, const std::vector<std::string>& lines) {
  return write_all(name, "w", lines);
}

bool replace_lines(const std::string& name, const std::string& temporary,
                   const std::vector<std::string>& lines) {
  if (!delete_file(temporary)) return false;
  if (!write_lines(temporary, lines)) {
    delete_file(temporary);
    return false;
  }
  std::error_code error;
  std::filesystem::rename(temporary, name, error);
  if (error) delete_file(temporary);
  return !error;
}

// The whole addition goes to the file in one write; a write that fails
// halfway (a full disk) is cut back off, so the file never keeps half a
// line that the next reader would take for a whole one.
bool append_lines(const std::string& name, const std::vector<std::string>& lines) {
  int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  struct stat info;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return false;
  }
  const off_t size = info.st_size;
  // A last line without its line end is ended first, or the first appended
  // line would be joined to it.
  std::string text;
  char last = '\n';
  if (size > 0 && ::pread(fd, &last, 1, size - 1) != 1) last = '\n';
  if (last != '\n' && last != '\r') text = "\r\n";
  for (const auto& line : lines) {
    text += line;
    text += "\r\n";
  }
  std::size_t written = 0;
  while (written < text.size()) {
    ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    written += static_cast<std::size_t>(n);
  }
  bool ok = written == text.size();
  if (!ok && ::ftruncate(fd, size) != 0) ok = false;
  if (::close(fd) != 0) ok = false;
  return ok;
}

bool file_exists(const std::string& name) {
  std::error_code ec;
  return std::filesystem::is_regular_file(name, ec);
}

bool delete_file(const std::string& name) {
  std::error_code ec;
  std::filesystem::remove(name, ec);
  return !std::filesystem::exists(name, ec);
}

// ---- TextReader ------------------------------------------------------------

TextReader::~TextReader() {
  close();
}

bool TextReader::open(const std::string& name) {
  close();
  // A directory of that name opens on this system but reads as an empty
  // file; it is no file to read.
  if (!file_exists(name)) return false;
  file_ = std::fopen(name.c_str(), "rb");
  return file_ != nullptr;
}

void TextReader::close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

int TextReader::peek() {
  if (!file_) return EOF;
  int c = std::fgetc(file_);
  if (c != EOF) std::ungetc(c, file_);
  return c;
}

int TextReader::get() {
  return file_ ? std::fgetc(file_) : EOF;
}

bool TextReader::eof() {
  return peek() == EOF;
}

// Consumes a line end (CR LF, LF, or a lone CR) if one comes next.
void TextReader::skip_line_end() {
  int c = peek();
  if (c == '\r') {
    get();
    if (peek() == '\n') get();
  } else if (c == '\n') {
    get();
  }
}

std::string TextReader::read_item() {
  while (peek() == ' ') get();
  std::string item;
  int c = peek();
  if (c == '"') {
    get();
    while ((c = get()) != EOF && c != '"' && c != '\n' && c != '\r') item += static_cast<char>(c);
    // Whatever follows the closing quote up to the item's end is dropped.
    while ((c = peek()) != EOF && c != ',' && c != '\r' && c != '\n') get();
  } else {
    while ((c = peek()) != EOF && c != ',' && c != '\r' && c != '\n') {
      item += static_cast<char>(c);
      get();
    }
    while (!item.empty() && item.back() == ' ') item.pop_back();
  }
  if (peek() == ',')
    get();
  else
    skip_line_end();
  return item;
}

std::string TextReader::read_rest_of_line() {
  std::string line;
  int c;
  while ((c = peek()) != EOF && c != '\r' && c != '\n') {
    line += static_cast<char>(c);
    get();
  }
  skip_line_end();
  return line;
}

// ---- TextWriter ------------------------------------------------------------

TextWriter::~TextWriter() {
  close();
}

bool TextWriter::create(const std::string& name) {
  close();
  failed_ = false;
  file_ = std::fopen(name.c_str(), "wb");
  return file_ != nullptr;
}

bool TextWriter::append(const std::string& name) {
  close();
  failed_ = false;
  file_ = std::fopen(name.c_str(), "ab");
  return file_ != nullptr;
}

void TextWriter::write(std::string_view text) {
  if (!file_) {
    failed_ = true;
    return;
  }
  if (!text.empty() && std::fwrite(text.data(), 1, text.size(), file_) != text.size())
    failed_ = true;
}

void TextWriter::write_line(std::string_view text) {
  write(text);
  write("\r\n");
}

bool TextWriter::close() {
  if (!file_) return false;
  bool good = !failed_ && std::fclose(file_) == 0;
  file_ = nullptr;
  return good;
}

// ---- RecordFile ------------------------------------------------------------

RecordFile::~RecordFile() {
  close();
}

bool RecordFile::open(const std::string& name, std::size_t record_length, bool create) {
  close();
  length_ = record_length;
  file_ = std::fopen(name.c_str(), "r+b");
  if (!file_ && create) file_ = std::fopen(name.c_str(), "w+b");
  return file_ != nullptr && length_ > 0;
}

void RecordFile::close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

std::size_t RecordFile::count() const {
  if (!file_) return 0;
  if (std::fseek(file_, 0, SEEK_END) != 0) return 0;
  long size = std::ftell(file_);
  return size < 0 ? 0 : static_cast<std::size_t>(size) / length_;
}

std::optional<std::string> RecordFile::read(std::size_t n) const {
  if (!file_ || n < 1 || n > count()) return std::nullopt;
  if (std::fseek(file_, static_cast<long>((n - 1) * length_), SEEK_SET) != 0) return std::nullopt;
  std::string record(length_, ' ');
  if (std::fread(record.data(), 1, length_, file_) != length_) return std::nullopt;
  return record;
}

bool RecordFile::write(std::size_t n, std::string_view data) {
  if (!file_ || n < 1) return false;
  std::string record(data.substr(0, std::min(data.size(), length_)));
  record.resize(length_, ' ');
  if (std::fseek(file_, static_cast<long>((n - 1) * length_), SEEK_SET) != 0) return false;
  if (std::fwrite(record.data(), 1, length_, file_) != length_) return false;
  return std::fflush(file_) == 0;
}

bool is_dos_base_name(std::string_view name) {
  if (name.empty() || name.size() > 8) return false;
  for (unsigned char c : name)
    if (!std::isalnum(c) && c != '_' && c != '-' && c != '$') return false;
  std::string upper(name);
  for (auto& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  static constexpr std::array<std::string_view, 12> kDevices = {
      "CON", "PRN", "AUX", "NUL", "COM1", "COM2", "COM3", "COM4", "LPT1", "LPT2", "LPT3", "CLOCK$"};
  return std::find(kDevices.begin(), kDevices.end(), upper) == kDevices.end();
}

}  // namespace platform
