// A place build that fails half-way must not leave place files that the next
// run takes for complete.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <string>

#include "motions/motions_ephemerides.h"
#include "motions/motions_program.h"
#include "motions_fixture.h"
#include "platform/headless.h"

namespace {

// While it lives, the process can open one more file and no second one:
// the way to make a file creation fail for a user (root) whom file modes do
// not stop. A new file takes the lowest free number, so the limit is the
// number the second one would take.
class OneMoreFile {
 public:
  OneMoreFile() {
    getrlimit(RLIMIT_NOFILE, &saved_);
    const int first = dup(0);
    const int second = dup(0);
    close(first);
    close(second);
    rlimit limited = saved_;
    limited.rlim_cur = static_cast<rlim_t>(second);
    setrlimit(RLIMIT_NOFILE, &limited);
  }
  ~OneMoreFile() { setrlimit(RLIMIT_NOFILE, &saved_); }
  OneMoreFile(const OneMoreFile&) = delete;
  OneMoreFile& operator=(const OneMoreFile&) = delete;

 private:
  rlimit saved_{};
};

TEST(PlaceBuild, ALunarEventFileThatCannotBeCreatedLeavesThePlaceIncomplete) {
  test_support::TempDir dir;
  motions_fixture::copy_holidays();
  motions_fixture::write_subject("MARY", motions_fixture::options("9103", "M"));
  motions_fixture::write_planners("MARY\r\n");
  {
    platform::HeadlessPlatform p;
    ASSERT_EQ(motions::run(p, std::string(1, '\xf7')), 0);
  }
  motions::PlaceListReader list;
  list.open();
  motions::PlaceRecord place;
  ASSERT_TRUE(list.next(place));
  ASSERT_TRUE(motions::place_files_complete(place));

  // The subject's zone changed: the place is built again, but only the
  // daily place file can be created; the old lunar event file stays.
  place.zone = "6";
  ASSERT_FALSE(motions::place_files_complete(place));
  platform::HeadlessPlatform p;
  motions::TimeEstimate estimate;
  try {
    OneMoreFile only_the_daily_place_file;
    motions::build_place_files(p, place, estimate);
    ADD_FAILURE() << "the build went through";
  } catch (const motions::RunFailure& failure) {
    EXPECT_EQ(failure.action, "build file N40W75.VOC,");
  }
  ASSERT_TRUE(motions_fixture::file_lines("N40W75.VOC").back() == "991299,0,0,0,0");
  // A daily place file with the new header and no records would pass.
  EXPECT_FALSE(motions::place_files_complete(place));
}

}  // namespace
