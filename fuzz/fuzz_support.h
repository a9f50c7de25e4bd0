// What every fuzz target of the suite's file readers shares. The readers
// open their files by name in the current directory, so a target moves
// once into a scratch directory of its own, writes the fuzzed bytes under
// the name the reader expects and lets the reader at it.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

// Moves into a fresh directory under /tmp for the rest of the run (the
// first call does it, later calls do nothing); a run that ends normally
// removes it.
inline void enter_scratch_directory() {
  static std::string directory;
  if (!directory.empty()) return;
  char pattern[] = "/tmp/moravel-fuzz-XXXXXX";
  if (!mkdtemp(pattern) || chdir(pattern) != 0) std::abort();
  directory = pattern;
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(directory, ec);
  });
}

// Writes the bytes as the whole file `name` in the current directory.
inline void write_file(const std::string& name, std::string_view bytes) {
  std::FILE* f = std::fopen(name.c_str(), "wb");
  if (!f) std::abort();
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) std::abort();
  std::fclose(f);
}

// The bytes of a file; aborts when it cannot be read.
inline std::string file_bytes(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) std::abort();
  std::string bytes;
  char buffer[8192];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
  std::fclose(f);
  return bytes;
}

// A file of the source tree (the sample files a target starts from), and
// one the build makes (the compiled implications databases).
inline std::string source_file(const std::string& relative) {
  return file_bytes(std::string(MORAVEL_SOURCE_DIR) + "/" + relative);
}
inline std::string binary_file(const std::string& relative) {
  return file_bytes(std::string(MORAVEL_BINARY_DIR) + "/" + relative);
}

// Before the first input: copies sample files of the source tree into the
// scratch directory, each pair (name there, path in the source tree).
struct SampleFile {
  const char* name;
  const char* source;
};
inline void place_samples_once(std::initializer_list<SampleFile> samples) {
  static bool placed = false;
  if (placed) return;
  for (const SampleFile& sample : samples) write_file(sample.name, source_file(sample.source));
  placed = true;
}

// One input that stands for several files: the parts are separated by the
// line kPartSeparator (the seed corpora are made the same way).
inline constexpr std::string_view kPartSeparator = "\n=====\n";
inline std::vector<std::string_view> split_parts(std::string_view input, std::size_t parts) {
  std::vector<std::string_view> out;
  while (out.size() + 1 < parts) {
    std::size_t at = input.find(kPartSeparator);
    if (at == std::string_view::npos) break;
    out.push_back(input.substr(0, at));
    input.remove_prefix(at + kPartSeparator.size());
  }
  out.push_back(input);
  while (out.size() < parts) out.push_back({});
  return out;
}

inline std::string_view as_text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz
