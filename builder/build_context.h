// What the page writers of one planner are given: its inputs, and the main
// flow's services for naming, confirming, progress, key events and the
// archive.
#pragma once

#include <string>
#include <string_view>

#include "builder/database.h"
#include "builder/inputs.h"

namespace builder {

// The main flow's side of building one output file.
class BuildServices {
 public:
  virtual ~BuildServices() = default;
  // The rebuild question for an output file of this name when it already
  // exists (in the directory or in the archive); true when the file is to
  // be built. When it is, " Building: " + name has been shown and the file
  // counts as in progress (the cancel and failure paths delete it) until
  // finished() or abandoned().
  virtual bool confirm(const std::string& file_name) = 0;
  // The output file is complete and closed: move it into the archive
  // (BuildFailure "move F into A" when that fails; the file stays on disk).
  virtual void finished(const std::string& file_name) = 0;
  // Progress text at the cursor ("910701 ", ".").
  virtual void progress(std::string_view text) = 0;
  // The event point between two steps: ESC may bring up the cancel prompt
  // here (which may end the run by an exception).
  virtual void serve_events() = 0;
  // A warning line on the screen.
  virtual void note(std::string_view line) = 0;
};

// Everything one pass over a planner's motions day file uses.
struct PlannerRun {
  const Subject& subject;
  const ImplicationsDb& database;
  MotionsDayFile& motions;  // opened at its start
  HolidayCursor& holidays;  // at its first record
  const DaylightDays& daylight;
  BuildServices& services;

  // "read the NAME.PLN natal file": a damaged motions day file.
  std::string motions_failure() const { return "read the " + subject.name + ".PLN natal file"; }
  // The output file name: NAME + "." + size letter + two digits.
  std::string output_name(int month) const;
};

// The forecast report NAME.S00 of the whole motions day file.
void write_report(PlannerRun& run);

// The planner files NAME.Smm, one per month of the motions day file.
void write_planner_files(PlannerRun& run);

}  // namespace builder
