// dbcompile: compiles the readable source of the implications database into
// the two record files the builder reads.
//
//   dbcompile SOURCE_DIR OUTPUT_DIR NAME...
//       reads SOURCE_DIR/sun.txt ... pluto.txt and writes OUTPUT_DIR/NAME.DBP
//       and OUTPUT_DIR/NAME.DBS for every NAME (one source serves them all).
//   dbcompile --check SOURCE_DIR
//       checks the source as above and, in addition, that every one of the
//       600 transit keys has a text and that no two texts are the same.
//
// A source file holds one text a line: the 3-character key (moving body,
// aspect, natal point), one blank, the text. Empty lines and lines beginning
// with "#" are passed over. The builder adds the final period itself, so a
// text never ends in one.
//
// Record n of the .DBP file (128 bytes) holds the key of n = 60 x (P - 1) +
// 12 x (A - 1) + T: bytes 1-2 the number of its continuation record in the
// .DBS file (16-bit, low byte first, 0 for none), bytes 3-128 the first 126
// bytes of key + encoded text + carriage return; the rest, when there is
// more, fills the next .DBS record. The encoding marks every word start
// after the first: a blank and the character c become the byte 128 + c.
// Records 601-720 (Midheaven and Ascendant as moving points) hold empty
// texts. Unused bytes are blanks.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "builder/codes.h"
#include "builder/database.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMaxBytes = builder::kMaxStoredText;  // key, text and CR
constexpr int kRecords = 720;
constexpr int kTransitRecords = 600;  // the ten moving bodies

// The moving bodies and natal points, and the aspects, in record order.
constexpr std::string_view kPoints = builder::kNatalPointCodes;
constexpr std::string_view kMovingBodies = builder::kMovingBodyCodes;
constexpr std::string_view kAspects = builder::kAspectCodes;

// The source file of each moving body, in the order of kMovingBodies.
constexpr std::string_view kBodyFiles[] = {"sun",     "moon",   "mercury", "venus",   "mars",
                                           "jupiter", "saturn", "uranus",  "neptune", "pluto"};

struct Text {
  std::string key;
  std::string text;   // as written, without the key
  std::string where;  // "FILE:LINE"
};

// The key of record n (1-720).
std::string key_of(int n) {
  int i = n - 1;
  return {kPoints[i / 60], kAspects[i % 60 / 12], kPoints[i % 12]};
}

// The stored bytes of a text: key, word-start encoded text, carriage return.
std::string stored(const std::string& key, std::string_view text) {
  return key + builder::word_start_encoded(text) + '\r';
}

class Source {
 public:
  // Reads the ten body files of `dir`; every fault of a line goes to the
  // error list, a missing file to the missing list.
  void read(const fs::path& dir) {
    for (std::size_t b = 0; b < std::size(kBodyFiles); ++b) {
      fs::path file = dir / (std::string(kBodyFiles[b]) + ".txt");
      std::ifstream in(file, std::ios::binary);
      if (!in) {
        missing_files.push_back(file.string());
        missing_bodies += kMovingBodies[b];
        continue;
      }
      std::string line;
      for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        read_line(kMovingBodies[b], file.string() + ":" + std::to_string(number), line);
      }
    }
  }

  std::vector<std::string> errors;
  std::vector<std::string> missing_files;
  std::string missing_bodies;  // the moving bodies of the missing files
  std::map<int, Text> texts;   // by record number

 private:
  void fail(const std::string& where, const std::string& message) {
    errors.push_back(where + ": " + message);
  }

  void read_line(char body, const std::string& where, const std::string& line) {
    if (line.find_first_not_of(' ') == std::string::npos || line[0] == '#') return;
    std::string key = line.substr(0, 3);
    if (key.size() < 3 || kMovingBodies.find(key[0]) == std::string_view::npos ||
        kAspects.find(key[1]) == std::string_view::npos ||
        kPoints.find(key[2]) == std::string_view::npos)
      return fail(where, "malformed key \"" + key +
                             "\" (moving body of \"rlmvwjsunp\", aspect of \"cxsto\", natal "
                             "point of \"rlmvwjsunpha\")");
    if (key[0] != body) {
      std::size_t b = kMovingBodies.find(key[0]);
      return fail(where, "key \"" + key + "\" belongs in " + std::string(kBodyFiles[b]) + ".txt");
    }
    if (line.size() < 5 || line[3] != ' ')
      return fail(where, "key \"" + key + "\" must be followed by one blank and its text");
    std::string text = line.substr(4);
    for (std::size_t i = 0; i < text.size(); ++i) {
      unsigned char c = static_cast<unsigned char>(text[i]);
      std::string column = " at column " + std::to_string(i + 5);
      if (c < 32 || c > 126)
        return fail(where, "bad character (code " + std::to_string(c) + ")" + column +
                               ": texts are printable ASCII and single blanks");
      if (c == ' ' && i == 0) return fail(where, "two blanks after the key");
      if (c == ' ' && text[i - 1] == ' ') return fail(where, "double blank" + column);
    }
    if (text.back() == ' ') return fail(where, "blank at the end of the text");
    if (text.back() == '.') return fail(where, "the text ends in a period (the builder adds it)");
    std::size_t bytes = stored(key, text).size();
    if (bytes > kMaxBytes)
      return fail(where, "text too long: " + std::to_string(bytes - 4) +
                             " bytes encoded, at most " + std::to_string(kMaxBytes - 4));
    int n = builder::ImplicationsDb::record_of(key);
    auto [it, added] = texts.try_emplace(n, Text{key, text, where});
    if (!added)
      fail(where, "key \"" + key + "\" is given again (first at " + it->second.where + ")");
  }
};

// The two files' bytes: record n of .DBP for every n, continuation records
// of .DBS in order of need.
builder::DatabaseFiles compile(const std::map<int, Text>& texts) {
  std::vector<std::string> records;
  for (int n = 1; n <= kRecords; ++n) {
    auto it = texts.find(n);
    records.push_back(key_of(n) +
                      builder::word_start_encoded(it == texts.end() ? "" : it->second.text));
  }
  return builder::database_files(records);
}

// Writes the file through a scratch copy, so that a failed write leaves no
// half file under the real name.
bool write_file(const fs::path& file, const std::string& bytes) {
  fs::path scratch = file;
  scratch += ".new";
  {
    std::ofstream out(scratch, std::ios::binary | std::ios::trunc);
    if (!out || !out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return false;
  }
  std::error_code ec;
  fs::rename(scratch, file, ec);
  return !ec;
}

// The record numbers of the transit keys that have no text in the files
// that are there.
std::vector<int> missing_keys(const Source& source) {
  std::vector<int> missing;
  for (int n = 1; n <= kTransitRecords; ++n)
    if (!source.texts.count(n) && source.missing_bodies.find(key_of(n)[0]) == std::string::npos)
      missing.push_back(n);
  return missing;
}

int usage() {
  std::cerr << "usage: dbcompile SOURCE_DIR OUTPUT_DIR NAME...\n"
               "       dbcompile --check SOURCE_DIR\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  bool check = !args.empty() && args[0] == "--check";
  if (check ? args.size() != 2 : args.size() < 3) return usage();
  fs::path source_dir = args[check ? 1 : 0];

  Source source;
  source.read(source_dir);
  for (const auto& e : source.errors) std::cerr << "dbcompile: " << e << "\n";
  if (!source.errors.empty()) {
    std::size_t n = source.errors.size();
    std::cerr << "dbcompile: " << n << (n == 1 ? " fault" : " faults") << " in "
              << source_dir.string() << "; no database written\n";
    return 1;
  }

  std::vector<int> missing = missing_keys(source);
  const std::string kind = check ? "error: " : "warning: ";
  const std::string empty = check ? "" : " (written as empty texts)";
  for (const auto& f : source.missing_files)
    std::cerr << "dbcompile: " << kind << "no " << f << ": its 60 transit keys have no text"
              << empty << "\n";
  if (!missing.empty()) {
    std::string keys;
    for (int n : missing) keys += " " + key_of(n);
    std::cerr << "dbcompile: " << kind << missing.size() << " transit keys have no text" << empty
              << ":" << keys << "\n";
  }

  if (check) {
    bool ok = missing.empty() && source.missing_files.empty();
    std::map<std::string, const Text*> seen;
    for (const auto& [n, t] : source.texts) {
      auto [it, added] = seen.try_emplace(t.text, &t);
      if (!added) {
        std::cerr << "dbcompile: " << t.where << ": the same text as " << it->second->where << "\n";
        ok = false;
      }
    }
    const Text* longest = nullptr;
    for (const auto& [n, t] : source.texts)
      if (!longest || stored(t.key, t.text).size() > stored(longest->key, longest->text).size())
        longest = &t;
    std::cout << "dbcompile: " << source.texts.size() << " texts";
    if (longest)
      std::cout << "; the longest, " << longest->key << " (" << longest->where << "), takes "
                << stored(longest->key, longest->text).size() << " of " << kMaxBytes << " bytes";
    std::cout << "\n";
    return ok ? 0 : 1;
  }

  fs::path output_dir = args[1];
  std::error_code ec;
  fs::create_directories(output_dir, ec);
  builder::DatabaseFiles db = compile(source.texts);
  for (std::size_t i = 2; i < args.size(); ++i) {
    for (const char* ext : {".DBP", ".DBS"}) {
      fs::path file = output_dir / (args[i] + ext);
      if (!write_file(file, ext[3] == 'P' ? db.dbp : db.dbs)) {
        std::cerr << "dbcompile: cannot write " << file.string() << "\n";
        return 1;
      }
    }
  }
  return 0;
}
