// The first part ("part 1 of 2"), the place ephemerides: for every place of "MOTIONS" whose
// files are not complete and unchanged, the positions at each local
// midnight of its period, written as the daily place file `<code>.LOC`,
// with the lunar events of the same days in `<code>.VOC`.
#pragma once

#include "motions/daily_place_file.h"
#include "motions/motions_estimate.h"
#include "motions/place_list.h"
#include "platform/platform.h"

namespace motions {

// The seven header lines the daily place file of a place must hold.
PlaceFileHeader place_file_header(const PlaceRecord& place);

// True when the place needs no computing: its lunar event file ends with
// the end record and its daily place file starts with the place's header.
bool place_files_complete(const PlaceRecord& place);

// Computes one place: day count + 1 midnights, day count records. Throws
// RunFailure when a file cannot be opened or written.
void build_place_files(platform::Platform& p, const PlaceRecord& place, TimeEstimate& estimate);

// Every place of "MOTIONS" in turn, skipping the complete ones.
void compute_place_ephemerides(platform::Platform& p, TimeEstimate& estimate);

}  // namespace motions
