// The subject record NAME.NAT and the hand-over file NATALS.
//
// A record has three blocks: the data block (lines 1 to 17, what the entry
// form holds, in stored form), the chart block (lines 18 to 48, the birth
// chart's numbers) and the report block (from line 49, the chart pages).
// A save with unchanged birth data rewrites the data block and carries lines
// 18 to 271 over; otherwise the data block goes to NATALS and the chart
// computation makes the record anew from it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "natal/subject.h"

namespace natal {

// The hand-over file from the entry part to the chart computation.
inline constexpr const char* kNatalsFile = "NATALS";

// The outcome of a file operation. A failure carries the action text for
// the failure screen, completing "I tried to ... but it didn't work!", such
// as "write file MARY.NAT,".
struct FileOutcome {
  bool ok = true;
  std::string action;
};

// Asks the user for the planner zone of an older record (whose line 6 has
// no zone), given the planner place; returns the answer as typed.
using AskZone = std::function<std::string(const std::string& place)>;
// Writes one progress dot.
using ProgressDot = std::function<void()>;

enum class LoadStatus {
  loaded,
  no_record,     // no record of that name (a new subject): nothing changed
  refused_name,  // the name is no DOS base name: nothing read
};

// Loads NAME.NAT into `subject` (stored forms; call to_display for the form).
// Fields the record does not hold keep their values, as the form expects.
// A damaged or short record loads what it has; missing lines read as empty.
LoadStatus load_subject(const std::string& name, Subject& subject, const AskZone& ask_zone);

// The 17 lines of the data block, from a subject that passed the full check.
std::vector<std::string> data_block(const Subject& subject);

// True when the save must compute a new chart: the birth data changed, the
// record was older or unfinished, or the subject is saved under another
// name, title or birth place than it was loaded with.
bool needs_new_chart(const Subject& subject);

// Rewrites NAME.NAT as the data block and the 254 carried lines (271 lines).
FileOutcome write_record_with_carried_lines(const Subject& subject);

// Writes NATALS anew (a stale one is deleted first): line 1 the record's file
// name, then the data block.
FileOutcome write_natals(const Subject& subject);

// The chart computation: reads NATALS, checks that its line 1 names the
// record of `name`, creates that record from the data block, computes the
// birth chart and writes lines 18 to 48. Calls `dot` seventeen times.
FileOutcome compute_chart(const std::string& name, const ProgressDot& dot);

// The record NAME.NAT as it stood before a save that writes a new chart and
// report: a second name for the same file (it takes no room on the disk),
// so that a save that fails halfway can put the old record back whole.
class RecordBackup {
 public:
  explicit RecordBackup(const std::string& name);
  ~RecordBackup();
  RecordBackup(const RecordBackup&) = delete;
  RecordBackup& operator=(const RecordBackup&) = delete;

  // Puts the record back as it was; a record that did not exist before is
  // removed. Where the file system has no second names, a record that
  // existed is left as the save made it.
  void restore();

 private:
  std::string record_;
  std::string backup_;
  bool usable_ = false;   // the name is a base name and no old backup is in the way
  bool existed_ = false;  // the record was there before the save
  bool kept_ = false;     // and has its second name
};

// True when the Koch house cusps exist for the subject's birth moment and
// place (they do not near the poles).
bool koch_cusps_exist(const Subject& subject);

}  // namespace natal
