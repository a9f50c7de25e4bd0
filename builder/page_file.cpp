#include "builder/page_file.h"

#include "builder/inputs.h"

namespace builder {

namespace {
constexpr std::size_t kRecordLength = kLineWidth + 2;  // the text and CR LF
}

PageFile::~PageFile() {
  if (file_) write_out();
}

bool PageFile::create(const std::string& name) {
  if (file_) close();
  file_ = std::fopen(name.c_str(), "wb");
  name_ = name;
  bytes_.clear();
  lines_ = 0;
  failed_ = file_ == nullptr;
  return file_ != nullptr;
}

void PageFile::append(std::string_view text) {
  if (!file_) return;
  const std::size_t at = bytes_.size();
  bytes_.append(text.substr(0, kLineWidth));
  bytes_.resize(at + kLineWidth, ' ');
  bytes_ += "\r\n";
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
  bytes_.replace((n - 1) * kRecordLength, kLineWidth, fit(text, kLineWidth));
}

bool PageFile::write_out() {
  bool good = std::fwrite(bytes_.data(), 1, bytes_.size(), file_) == bytes_.size() && !failed_;
  good = std::fflush(file_) == 0 && good;
  good = std::fclose(file_) == 0 && good;
  file_ = nullptr;
  bytes_.clear();
  return good;
}

bool PageFile::close() {
  if (!file_) return false;
  return write_out();
}

}  // namespace builder
