// The services a program of the suite takes from its machine: the screen
// model, the keyboard with key events, sound, the clock, starting another
// program and the command shell. A main flow receives a Platform and uses
// nothing else, so the same flow runs in a real terminal and headless in
// tests (scripted keys, the screen read back cell by cell, started programs
// recorded instead of run).
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "platform/screen.h"

namespace platform {

// Thrown when a program waits for a key that a script can never give.
struct KeysExhausted : std::runtime_error {
  KeysExhausted()
      : std::runtime_error("the key script is used up while the program waits for a key") {}
};

// Thrown to end the program at once from anywhere in its work (the cancel
// prompt's "Y"); run_program catches it.
struct ProgramExit {
  int status = 0;
};

// Where keys come from: a terminal or a script.
class KeySource {
 public:
  virtual ~KeySource() = default;
  // The next key. When `wait` is false, an empty result at once when no key
  // is waiting. When `wait` is true and no key can ever come, KeysExhausted.
  virtual std::optional<Key> next(bool wait) = 0;
  // A script has every key typed ahead: key events are served only when the
  // routed key is the next one, so a script runs in the order it is written.
  virtual bool typed_ahead() const = 0;
};

// The keyboard: waiting and non-waiting reads, line input, and key events.
// A routed key never reaches a read: its handler runs instead, at the next
// read or at the next serve_events() point of a long computation, and the
// work goes on where it stopped.
class Keyboard {
 public:
  explicit Keyboard(KeySource& source) : source_(source) {}

  // Called before the keyboard waits and at event points (a terminal shows
  // the screen then).
  void on_idle(std::function<void()> idle) { idle_ = std::move(idle); }

  Key wait_key();
  std::optional<Key> poll_key();
  // Reads a line with echo at the cursor in the current colours: printable
  // keys are added while the cursor is left of column 80 (the answer never
  // wraps), BACKSPACE removes the last one, ENTER ends. With
  // `line_end` the cursor then moves to the next line.
  std::string read_line(Screen& screen, bool line_end = true);

  void route(Key k, std::function<void()> handler) { routes_[k] = std::move(handler); }
  void unroute(Key k) { routes_.erase(k); }
  // The event point of long loops: runs the handlers of routed keys that
  // were pressed; other keys wait for the next read.
  void serve_events();
  // Throws away every key that is waiting.
  void discard_waiting();
  // Keys taken from the source at event points and not read yet.
  std::size_t held_keys() const { return buffer_.size(); }

 private:
  bool dispatch(Key k);
  std::optional<Key> next_key(bool wait);

  KeySource& source_;
  std::function<void()> idle_;
  std::map<Key, std::function<void()>> routes_;
  std::deque<Key> buffer_;
  bool in_handler_ = false;
};

class Sound {
 public:
  virtual ~Sound() = default;
  // The system beep.
  virtual void beep() = 0;
  // A tone of `hertz` for `ticks` clock ticks of 1/18.2 second.
  virtual void tone(double hertz, double ticks) = 0;
  // Silence for `ticks` clock ticks.
  virtual void rest(double ticks) = 0;
};

struct Date {
  int year = 1990, month = 1, day = 1;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual double seconds_since_midnight() = 0;
  virtual Date today() = 0;
};

// What a program run by Launcher::run_command did: its exit status (-1 when
// it could not be started or did not exit normally) and what it printed that
// did not go to the output file.
struct CommandResult {
  int status = -1;
  std::string output;
};

// Runs args[0], looked up on the search path, with its standard input empty;
// its standard output goes to `output_file` (created or replaced) when one is
// named, and everything else it prints comes back in the result.
CommandResult run_command(const std::vector<std::string>& args, const std::string& output_file);

class Launcher {
 public:
  virtual ~Launcher() = default;
  // Replaces the running program by `program` (a DOS-style path: "\" is
  // taken as "/", and the name is looked for as given, then in lower case)
  // with the command tail `tail`. Returns only when that fails (false), or
  // true from a launcher that records the start instead of carrying it out.
  virtual bool start(const std::string& program, const std::string& tail) = 0;
  // Runs a command line through the command shell; its exit status.
  virtual int shell(const std::string& command_line) = 0;
  // Runs a program found on the search path with these arguments, without a
  // command shell, so that no argument is ever read as shell syntax.
  virtual CommandResult run_command(const std::vector<std::string>& args,
                                    const std::string& output_file) = 0;
  // Starts `program` (a DOS-style path, looked for as `start` does) with the
  // words of `tail` as its arguments, lends it the terminal and waits for
  // its end: its exit status (128 + the signal's number when a signal ended
  // it), or kNotStarted when it could not be started.
  virtual int run(const std::string& program, const std::string& tail) = 0;
  static constexpr int kNotStarted = -1;
};

class Platform {
 public:
  Platform(Screen& screen, Keyboard& keyboard, Sound& sound, Clock& clock, Launcher& launcher)
      : screen_(screen), keyboard_(keyboard), sound_(sound), clock_(clock), launcher_(launcher) {}
  virtual ~Platform() = default;

  Screen& screen() { return screen_; }
  Keyboard& keyboard() { return keyboard_; }
  Sound& sound() { return sound_; }
  Clock& clock() { return clock_; }
  Launcher& launcher() { return launcher_; }

  // The display probe: whether the display shows colours.
  virtual bool colour_display() const { return true; }
  // Shows the screen model on the terminal now (nothing when headless).
  virtual void present() {}

 private:
  Screen& screen_;
  Keyboard& keyboard_;
  Sound& sound_;
  Clock& clock_;
  Launcher& launcher_;
};

// The command tail of a program started with these arguments, as DOS hands
// it over: the arguments joined by single blanks, leading blanks removed,
// the letters a to z changed to capitals.
std::string command_tail(int argc, const char* const* argv);

// The path a DOS-style program name stands for: "\" becomes "/"; the name as
// given when it names an executable file, else its lower-case form when
// that does; empty when neither exists.
std::string resolve_program(const std::string& program);

// Runs a program's main flow on the machine's real services: a terminal when
// standard input and output are terminals; otherwise the headless screen,
// with keys from standard input in the scripted notation, and the last
// screen printed to standard output as 25 lines of UTF-8 when it ends.
int run_program(int argc, const char* const* argv,
                const std::function<int(Platform&, const std::string& tail)>& main_flow);

}  // namespace platform
