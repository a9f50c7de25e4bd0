/*
 * Turns a short key into a text held in fixed-size records, and builds the bytes of the same
 * two-file layout. open() loads both files whole and comes before text() or record(); text() maps
 * the key to a number with record_of() and hands it to record(). database_files() writes what
 * record() reads: a two-byte link, 126 text bytes and, for a longer text, a record in the second
 * file.
 */
#include "builder/database.h"

#include "builder/codes.h"
#include "builder/inputs.h"
#include "shared/text.h"

namespace builder {
namespace {

constexpr std::size_t kRecord = kDatabaseRecord;

// The whole file's bytes; empty optional when it cannot be read.
std::optional<std::string> file_bytes(const std::string& name) {
  std::FILE* f = std::fopen(name.c_str(), "rb");
  if (!f) return std::nullopt;
  std::string bytes;
  char buffer[8192];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
  bool bad = std::ferror(f);
  std::fclose(f);
  if (bad) return std::nullopt;
  return bytes;
}

}  // namespace

void ImplicationsDb::open(const std::string& name) {
  const std::string action = "read the " + name + " database";
  // Cleared first, so a failed open leaves is_open() false even when another database was open
  // before.
  name_.clear();
  if (!platform::is_dos_base_name(name)) throw BuildFailure{action};
  auto dbp = file_bytes(name + ".DBP");
  auto dbs = file_bytes(name + ".DBS");
  if (!dbp || !dbs || dbp->size() % kRecord != 0 || dbs->size() % kRecord != 0)
    throw BuildFailure{action};
  dbp_ = std::move(*dbp);
  dbs_ = std::move(*dbs);
  name_ = name;
}

int ImplicationsDb::record_of(std::string_view key) {
  // A key that reads as a number names its record.
  std::string_view digits = shared::trim(key);
  if (!digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos) {
    long n = 0;
    for (char c : digits) {
      n = n * 10 + (c - '0');
      // The cap stops a long run of digits before n can overflow.
      if (n > 1000000) return 0;
    }
    return static_cast<int>(n);
  }
  if (key.size() < 3) return 0;
  int p = position_in(kMovingBodyCodes, key[0]);
  int a = position_in(kAspectCodes, key[1]);
  int t = position_in(kNatalPointCodes, key[2]);
  if (p == 0 || a == 0 || t == 0) return 0;
  // The natal point runs fastest and the body slowest: body 2, aspect 3 and point 5 give 60 + 24 +
  // 5 = 89.
  return 60 * (p - 1) + 12 * (a - 1) + t;
}

std::string ImplicationsDb::record(int n) const {
  const std::string action = "read the " + name_ + " database";
  if (n < 1 || static_cast<std::size_t>(n) * kRecord > dbp_.size()) throw BuildFailure{action};
  const char* rec = dbp_.data() + static_cast<std::size_t>(n - 1) * kRecord;
  // The link is 16 bits, low byte first, with the sign in the high byte; zero or less means no
  // continuation.
  int k = static_cast<unsigned char>(rec[0]) | (static_cast<signed char>(rec[1]) << 8);
  std::string text(rec + 2, kRecord - 2);
  if (k > 0) {
    if (static_cast<std::size_t>(k) * kRecord > dbs_.size()) throw BuildFailure{action};
    text.append(dbs_.data() + static_cast<std::size_t>(k - 1) * kRecord, kRecord);
  }
  std::size_t cr = text.find('\r');
  if (cr != std::string::npos) text.resize(cr);
  return text;
}

std::string ImplicationsDb::text(std::string_view key, const std::string& bad_key_action) const {
  int n = record_of(key.substr(0, 3));
  if (n == 0) throw BuildFailure{bad_key_action};
  return record(n);
}

std::string word_start_encoded(std::string_view words) {
  std::string out;
  bool blank = false;
  for (char c : words) {
    // A run of blanks leaves a single mark, and blanks at the end vanish.
    if (c == ' ') {
      blank = true;
      continue;
    }
    out += blank ? static_cast<char>(code_of(c) + 128) : c;
    blank = false;
  }
  return out;
}

DatabaseFiles database_files(const std::vector<std::string>& texts) {
  constexpr std::size_t kFirstPart = kRecord - 2;
  DatabaseFiles files;
  int continuations = 0;
  for (const std::string& t : texts) {
    // The carriage return counts towards the size: 125 characters fill the 126 bytes exactly,
    // while 126 push the return into a second record.
    std::string text = t.substr(0, kMaxStoredText - 1) + '\r';
    int k = 0;
    if (text.size() > kFirstPart) {
      // Links count from 1, because 0 stands for no continuation.
      k = ++continuations;
      std::string more = text.substr(kFirstPart);
      more.resize(kRecord, ' ');
      files.dbs += more;
      text.resize(kFirstPart);
    }
    text.resize(kFirstPart, ' ');
    files.dbp += static_cast<char>(k & 0xff);
    files.dbp += static_cast<char>((k >> 8) & 0xff);
    files.dbp += text;
  }
  return files;
}

}  // namespace builder
