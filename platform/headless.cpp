#include "platform/headless.h"

#include <cstdio>

namespace platform {

void ScriptKeys::add(std::string_view script) {
  for (Key k : parse_key_script(script)) keys_.push_back(k);
}

std::optional<Key> ScriptKeys::next(bool wait) {
  if (next_ < keys_.size()) return keys_[next_++];
  if (wait) throw KeysExhausted();
  return std::nullopt;
}

static std::string number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

void RecordingSound::tone(double hertz, double ticks) {
  log.push_back("tone " + number(hertz) + " " + number(ticks));
}

void RecordingSound::rest(double ticks) {
  log.push_back("rest " + number(ticks));
}

HeadlessPlatform::HeadlessPlatform(std::string_view script)
    : Platform(screen_model_, keyboard_model_, sounds, fixed_clock, launches),
      keys(script),
      keyboard_model_(keys) {}

}  // namespace platform

namespace platform {

CommandResult RecordingLauncher::run_command(const std::vector<std::string>& args,
                                             const std::string& output_file) {
  std::string line;
  for (const std::string& a : args) line += (line.empty() ? "" : " ") + a;
  if (!output_file.empty()) line += " > " + output_file;
  commands.push_back(line);
  if (run_commands) return platform::run_command(args, output_file);
  return command_result;
}

}  // namespace platform
