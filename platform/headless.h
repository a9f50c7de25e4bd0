// The headless platform: the screen model alone, keys from a script, and
// sound, clock and program start that record what they were asked to do.
#pragma once

#include <string>
#include <vector>

#include "platform/platform.h"

namespace platform {

class ScriptKeys : public KeySource {
 public:
  ScriptKeys() = default;
  explicit ScriptKeys(std::string_view script) { add(script); }
  void add(std::string_view script);
  void add_key(Key k) { keys_.push_back(k); }
  std::optional<Key> next(bool wait) override;
  bool typed_ahead() const override { return true; }
  std::size_t left() const { return keys_.size() - next_; }

 private:
  std::vector<Key> keys_;
  std::size_t next_ = 0;
};

class RecordingSound : public Sound {
 public:
  void beep() override { log.push_back("beep"); }
  void tone(double hertz, double ticks) override;
  void rest(double ticks) override;
  std::vector<std::string> log;  // "beep", "tone 1000 0.3", "rest 1.5"
};

class FixedClock : public Clock {
 public:
  double seconds_since_midnight() override { return seconds; }
  Date today() override { return date; }
  double seconds = 36000;
  Date date{1991, 3, 1};
};

class RecordingLauncher : public Launcher {
 public:
  struct Start {
    std::string program, tail;
  };
  bool start(const std::string& program, const std::string& tail) override {
    starts.push_back({program, tail});
    return start_succeeds;
  }
  int shell(const std::string& command_line) override {
    commands.push_back(command_line);
    return shell_status;
  }
  CommandResult run_command(const std::vector<std::string>& args,
                            const std::string& output_file) override;
  // A program run and waited for: recorded, then `on_run` stands for what
  // the program would have done (writing its files, say) and gives its exit
  // status; without it the status is `run_status`.
  int run(const std::string& program, const std::string& tail) override {
    runs.push_back({program, tail});
    return on_run ? on_run(program, tail) : run_status;
  }
  std::vector<Start> starts;
  std::vector<std::string> commands;  // shell lines and programs run, arguments joined by blanks
  std::vector<Start> runs;
  bool start_succeeds = false;  // as when the program is not there
  int shell_status = 0;
  int run_status = 0;
  std::function<int(const std::string& program, const std::string& tail)> on_run;
  // Programs run with run_command are carried out for real when set;
  // otherwise they are only recorded and give `command_result`.
  bool run_commands = false;
  CommandResult command_result{0, ""};
};

// Everything headless in one object, for tests:
//   HeadlessPlatform p("<F1><ENTER>");
//   run(p);  EXPECT_EQ(p.screen().text(9, 2, 11), "I tried to ");
class HeadlessPlatform : public Platform {
 public:
  explicit HeadlessPlatform(std::string_view script = {});
  bool colour_display() const override { return colour; }

  ScriptKeys keys;
  RecordingSound sounds;
  FixedClock fixed_clock;
  RecordingLauncher launches;
  bool colour = true;

 private:
  Screen screen_model_;
  Keyboard keyboard_model_;
};

}  // namespace platform
