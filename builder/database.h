// The implications database NAME.DBP / NAME.DBS: the consideration text of
// every transit key, in records of 128 bytes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

namespace builder {

// The bytes of a record of either file.
constexpr std::size_t kDatabaseRecord = 128;
// The most bytes a stored text takes (key, encoded text and carriage
// return): the 126 text bytes of its .DBP record and one .DBS record.
constexpr std::size_t kMaxStoredText = kDatabaseRecord - 2 + kDatabaseRecord;

class ImplicationsDb {
 public:
  // Opens NAME.DBP and NAME.DBS; BuildFailure "read the NAME database"
  // when either cannot be read, the name is no DOS base name, or a file's
  // size is not a multiple of 128.
  void open(const std::string& name);
  const std::string& name() const { return name_; }
  bool is_open() const { return !name_.empty(); }

  // The record number of a transit key (body "rlmvwjsunp", aspect "cxsto",
  // natal point among the 12 bodies and points) or of a key that reads as
  // a non-zero number; 0 for any other key.
  static int record_of(std::string_view key);

  // The text of record n, up to its first carriage return (the whole text
  // when it has none), with the key in bytes 1-3. BuildFailure "read the
  // NAME database" when n or its continuation lies outside the files.
  std::string record(int n) const;

  // The text of a key. A key record_of() does not know means the motions
  // day file is damaged: BuildFailure `bad_key_action`.
  std::string text(std::string_view key, const std::string& bad_key_action) const;

 private:
  std::string name_;
  std::string dbp_, dbs_;  // the two files' bytes
};

// The word-start encoding of a readable text: every word after the first
// is marked by a byte of 128 + its first character, which stands for a
// blank and that character.
std::string word_start_encoded(std::string_view words);

// The bytes of the two files of a database whose record n holds texts[n -
// 1] (its key in bytes 1-3; a carriage return is added): a text of more than
// 125 characters continues in the next record of the .DBS file, and a text
// is cut at 253 characters.
struct DatabaseFiles {
  std::string dbp, dbs;
};
DatabaseFiles database_files(const std::vector<std::string>& texts);

}  // namespace builder
