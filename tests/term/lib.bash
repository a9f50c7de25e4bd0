# Helpers for the real-terminal tests: a program runs in a detached tmux
# session of 80 x 25 cells; keys go in with send-keys, the screen comes back
# with capture-pane.
command -v tmux >/dev/null || { echo "tmux is missing (make deps installs it)"; exit 1; }

# Columns are counted in characters, so the helpers work in a UTF-8 locale
# whatever the caller's.
export LC_ALL=C.UTF-8

BUILD="$(cd "$1" && pwd)"
SESSION="moravel-term-$$"
WORK="$(mktemp -d /tmp/moravel-term-XXXXXX)"
SOCKET="$WORK/tmux.sock"
tmx() { tmux -S "$SOCKET" "$@"; }
cleanup() { tmx kill-server 2>/dev/null; rm -rf "$WORK"; }
trap cleanup EXIT

# start_program NAME ARG...: runs the program from the build tree in $WORK,
# under the terminal type $TERM_TYPE (xterm-256color unless set) and the
# locale $PROGRAM_LOCALE (the session's own unless set).
TERM_TYPE="${TERM_TYPE:-xterm-256color}"
PROGRAM_LOCALE="${PROGRAM_LOCALE:-}"
start_program() {
  local name="$1"; shift
  local locale=""
  [ -n "$PROGRAM_LOCALE" ] && locale="LC_ALL=$PROGRAM_LOCALE"
  tmx -f /dev/null new-session -d -s "$SESSION" -x 80 -y 25 -c "$WORK" \
    "$locale TERM=$TERM_TYPE $BUILD/$name $*; echo; echo PROGRAM-ENDED; sleep 30"
}
stop_program() { tmx kill-session -t "$SESSION" 2>/dev/null; }
screen_text() { tmx capture-pane -p -t "$SESSION"; }
cursor_shown() { [ "$(tmx display -p -t "$SESSION" '#{cursor_flag}')" = 1 ]; }
screen_row() { screen_text | sed -n "${1}p"; }
keys() { tmx send-keys -t "$SESSION" "$@"; }

# wait_for TEXT: waits up to ten seconds for TEXT to appear on the screen.
wait_for() {
  for _ in $(seq 100); do
    screen_text | grep -qF -- "$1" && return 0
    sleep 0.1
  done
  echo "FAIL: never saw '$1' on the screen:"; screen_text; exit 1
}
expect_row() {  # expect_row ROW COLUMN TEXT
  local row; row="$(screen_row "$1")"
  row="$(printf '%-80s' "$row")"  # capture-pane drops trailing blanks
  local got="${row:$(($2 - 1)):${#3}}"
  [ "$got" = "$3" ] || { echo "FAIL: row $1 column $2: expected '$3', got '$got'"; screen_text; exit 1; }
}
