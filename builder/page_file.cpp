#include "builder/page_file.h"

#include "builder/inputs.h"

namespace builder {

PageFile::~PageFile() {
  if (file_) std::fclose(file_);
}

bool PageFile::create(const std::string& name) {
  if (file_) close();
  file_ = std::fopen(name.c_str(), "w+b");
  name_ = name;
  lines_ = 0;
  at_end_ = true;
  failed_ = file_ == nullptr;
  return file_ != nullptr;
}

void PageFile::append(std::string_view text) {
  if (!file_) return;
  std::string line = fit(text, kLineWidth);
  line += "\r\n";
  // Only a rewrite moves the position away from the end; seeking before
  // every line would cost a flush and a system call each.
  if (!at_end_ && std::fseek(file_, 0, SEEK_END) != 0) failed_ = true;
  at_end_ = true;
  if (std::fwrite(line.data(), 1, line.size(), file_) != line.size()) failed_ = true;
  ++lines_;
}

void PageFile::append(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) append(line);
}

void PageFile::append_blank(std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) append("");
}

void PageFile::rewrite(std::size_t n, std::string_view text) {
  if (!file_ || n < 1 || n > lines_) {
    failed_ = true;
    return;
  }
  std::string line = fit(text, kLineWidth);
  line += "\r\n";
  long at = static_cast<long>((n - 1) * (kLineWidth + 2));
  at_end_ = false;
  if (std::fseek(file_, at, SEEK_SET) != 0 ||
      std::fwrite(line.data(), 1, line.size(), file_) != line.size())
    failed_ = true;
}

bool PageFile::close() {
  if (!file_) return false;
  bool good = !failed_ && std::fflush(file_) == 0;
  good = std::fclose(file_) == 0 && good;
  file_ = nullptr;
  return good;
}

}  // namespace builder
