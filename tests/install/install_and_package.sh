#!/bin/bash
# The installation and the Debian package of this build tree: every file in
# its place under a scratch prefix and nothing else, programs that still run
# and find their data when the installation is moved, manual pages that
# render without a warning, `make uninstall` leaving nothing behind, and a
# package whose file list is the installation's and whose dependencies are
# the libraries the programs link.
set -u
BUILD="$(cd "$1" && pwd)"
SOURCE="$(cd "$2" && pwd)"
WORK="$(mktemp -d /tmp/moravel-install-XXXXXX)"
# The install writes its manifest into the build tree: keep the one there.
[ -f "$BUILD/install_manifest.txt" ] && cp "$BUILD/install_manifest.txt" "$WORK/kept_manifest"
cleanup() {
  if [ -f "$WORK/kept_manifest" ]; then cp "$WORK/kept_manifest" "$BUILD/install_manifest.txt"
  else rm -f "$BUILD/install_manifest.txt"; fi
  rm -rf "$WORK"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }
export LC_ALL=C.UTF-8

# What this tree builds and ships, relative to the prefix.
programs="natal motions builder"
for p in MORAVEL planprint; do [ -x "$BUILD/$p" ] && programs="$programs $p"; done
{
  for p in $programs; do echo "bin/$p"; echo "share/man/man1/$p.1"; done
  [ -x "$BUILD/MORAVEL" ] && echo "bin/moravel"
  echo share/man/man7/moravel.7
  echo share/moravel/CITIES.DAT
  echo share/moravel/HOLIDAYS.DAT
  for f in "$SOURCE"/data/forms/*.FRM "$BUILD"/data/*.DBP "$BUILD"/data/*.DBS; do
    [ -f "$f" ] && echo "share/moravel/$(basename "$f")"
  done
} | sort > "$WORK/expected"

# ---- make install into a scratch prefix, under DESTDIR
DESTDIR="$WORK/stage" cmake --install "$BUILD" --prefix /opt/moravel > "$WORK/install.log" ||
  fail "the install failed: $(tail -5 "$WORK/install.log")"
PREFIX="$WORK/stage/opt/moravel"
(cd "$PREFIX" && find . -type f -o -type l | sed 's|^\./||' | sort) > "$WORK/installed"
diff "$WORK/expected" "$WORK/installed" > "$WORK/diff" || fail "installed files differ: $(cat "$WORK/diff")"
sed "s|^/opt/moravel/||" "$BUILD/install_manifest.txt" | sort > "$WORK/manifest"
diff "$WORK/expected" "$WORK/manifest" > "$WORK/diff" || fail "the manifest differs: $(cat "$WORK/diff")"
if [ -x "$BUILD/MORAVEL" ]; then
  [ "$(readlink "$PREFIX/bin/moravel")" = MORAVEL ] || fail "bin/moravel is no link to MORAVEL"
fi
cmp -s "$SOURCE/data/CITIES.DAT" "$PREFIX/share/moravel/CITIES.DAT" || fail "CITIES.DAT differs"

# ---- the manual pages render, without warnings
for page in "$PREFIX"/share/man/man1/*.1 "$PREFIX"/share/man/man7/moravel.7; do
  MANWIDTH=80 man --warnings -l "$page" > "$WORK/page.txt" 2> "$WORK/warnings" || fail "man -l $page"
  [ -s "$WORK/warnings" ] && fail "$(basename "$page"): $(cat "$WORK/warnings")"
  grep -q "^NAME" "$WORK/page.txt" || fail "$(basename "$page") has no NAME section"
  if command -v mandoc > /dev/null; then
    mandoc -T lint -W warning "$page" > "$WORK/lint" 2>&1 || fail "mandoc: $(cat "$WORK/lint")"
  fi
done

# ---- moved elsewhere as a whole, the programs run
mv "$PREFIX" "$WORK/moved"
PREFIX="$WORK/moved"
for p in $programs; do
  "$PREFIX/bin/$p" --version | grep -q "^$p .*1\.9" || fail "$p --version"
done
if [ -x "$PREFIX/bin/MORAVEL" ]; then
  bash "$SOURCE/tests/install/menu_in_empty_directory.sh" "$PREFIX/bin/moravel" "$WORK/planner" ||
    fail "the moved menu program"
fi
mv "$PREFIX" "$WORK/stage/opt/moravel"

# ---- make uninstall removes every installed file and the data directory
(cd "$BUILD" && DESTDIR="$WORK/stage" cmake -P "$SOURCE/cmake/uninstall.cmake" > "$WORK/uninstall.log") ||
  fail "uninstall"
left="$(cd "$WORK/stage" && find . -type f -o -type l)"
[ -z "$left" ] || fail "left after the uninstall: $left"
[ ! -d "$WORK/stage/opt/moravel/share/moravel" ] || fail "share/moravel is left"

# ---- the Debian package
(cd "$BUILD" && cpack -G DEB -B "$WORK/package" > "$WORK/cpack.log" 2>&1) ||
  fail "cpack: $(tail -5 "$WORK/cpack.log")"
deb="$(ls "$WORK"/package/moravel_1.9_*.deb)"
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sed 's|^\./usr/||' | sort > "$WORK/packaged"
diff "$WORK/expected" "$WORK/packaged" > "$WORK/diff" || fail "packaged files differ: $(cat "$WORK/diff")"
depends="$(dpkg-deb -f "$deb" Depends)"
needed="libc6 libstdc++6 libncursesw6"
[ -x "$BUILD/planprint" ] && needed="$needed libcairo2 libpango-1.0-0 libarchive13 fonts-dejavu-core"
for library in $needed; do
  printf '%s\n' "$depends" | tr ',' '\n' | sed 's/^ *//; s/ .*//' | grep -Fxq "$library" ||
    fail "Depends lacks $library: $depends"
done
[ "$(dpkg-deb -f "$deb" Recommends)" = "zip, unzip" ] || fail "Recommends: $(dpkg-deb -f "$deb" Recommends)"
[ "$(dpkg-deb -f "$deb" Package)" = moravel ] || fail "package name"
# Unpacked into a scratch root, as apt-get would install it.
dpkg -x "$deb" "$WORK/root"
for p in $programs; do
  "$WORK/root/usr/bin/$p" --help > /dev/null || fail "the packaged $p --help"
done
if [ -x "$WORK/root/usr/bin/MORAVEL" ]; then
  bash "$SOURCE/tests/install/menu_in_empty_directory.sh" "$WORK/root/usr/bin/moravel" "$WORK/unpacked" ||
    fail "the packaged menu program"
fi
echo "4 passed, 0 failed"
