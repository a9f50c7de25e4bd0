# Helpers for the black-box runs: the build tree in BUILD, the source tree
# in SOURCE (when given), a scratch directory WORK that is the current
# directory and goes away at the end, and fail MESSAGE.
BUILD="$(cd "$1" && pwd)"
SOURCE="$(cd "${2:-.}" && pwd)"
WORK="$(mktemp -d /tmp/moravel-cli-XXXXXX)"
trap 'rm -rf "$WORK"' EXIT
cd "$WORK"
fail() { echo "FAIL: $*"; exit 1; }
