// The machine's own services: clock, program start, command shell, and the
// choice between the terminal and the headless screen.
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <optional>

#include "platform/headless.h"
#include "platform/terminal.h"

namespace platform {

std::string command_tail(int argc, const char* const* argv) {
  std::string tail;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) tail += ' ';
    tail += argv[i];
  }
  std::size_t start = tail.find_first_not_of(' ');
  tail = start == std::string::npos ? std::string() : tail.substr(start);
  for (auto& c : tail)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return tail;
}

static bool is_executable(const std::string& path) {
  struct stat info;
  return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
         access(path.c_str(), X_OK) == 0;
}

std::string resolve_program(const std::string& program) {
  std::string path = program;
  for (auto& c : path)
    if (c == '\\') c = '/';
  if (is_executable(path)) return path;
  std::string lower = path;
  for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (is_executable(lower)) return lower;
  // The directory as given, the name in lower case.
  std::size_t slash = path.rfind('/');
  if (slash != std::string::npos) {
    std::string mixed = path.substr(0, slash + 1) + lower.substr(slash + 1);
    if (is_executable(mixed)) return mixed;
  }
  return {};
}

// Starts a child program with these arguments (args[0] looked up on the
// search path when `search_path`, else the path itself) and the standard
// files that `actions` arranges; its process id, or empty when it could not
// be started.
static std::optional<pid_t> spawn_child(const std::vector<std::string>& args, bool search_path,
                                        const posix_spawn_file_actions_t* actions) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t child = 0;
  const int spawned = search_path
                          ? posix_spawnp(&child, argv[0], actions, nullptr, argv.data(), environ)
                          : posix_spawn(&child, argv[0], actions, nullptr, argv.data(), environ);
  if (spawned != 0) return std::nullopt;
  return child;
}

// Waits for a started child to end, through interrupted waits; its wait
// status, or empty when it cannot be waited for.
static std::optional<int> wait_for(pid_t child) {
  int status = 0;
  while (waitpid(child, &status, 0) < 0)
    if (errno != EINTR) return std::nullopt;
  return status;
}

CommandResult run_command(const std::vector<std::string>& args, const std::string& output_file) {
  CommandResult result;
  if (args.empty()) return result;
  int out_pipe[2];
  if (pipe(out_pipe) != 0) return result;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  if (output_file.empty())
    posix_spawn_file_actions_adddup2(&actions, out_pipe[1], STDOUT_FILENO);
  else
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output_file.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, out_pipe[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, out_pipe[0]);
  posix_spawn_file_actions_addclose(&actions, out_pipe[1]);
  std::fflush(nullptr);
  const std::optional<pid_t> child = spawn_child(args, true, &actions);
  posix_spawn_file_actions_destroy(&actions);
  close(out_pipe[1]);
  if (child) {
    char buffer[4096];
    ssize_t n;
    while ((n = read(out_pipe[0], buffer, sizeof buffer)) > 0)
      result.output.append(buffer, static_cast<std::size_t>(n));
  }
  close(out_pipe[0]);
  if (!child) return result;
  const std::optional<int> status = wait_for(*child);
  if (!status) return result;
  // A program that could not be found exits 127 from the spawned child.
  result.status = WIFEXITED(*status) ? WEXITSTATUS(*status) : -1;
  return result;
}

namespace {

class SystemClock : public Clock {
 public:
  double seconds_since_midnight() override {
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    std::tm local;
    time_t t = now.tv_sec;
    localtime_r(&t, &local);
    return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + now.tv_nsec / 1e9;
  }
  Date today() override {
    time_t t = std::time(nullptr);
    std::tm local;
    localtime_r(&t, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
  }
};

// What a launch does to the running program: it is replaced, it waits for
// another program, or it runs a shell command line.
enum class Launch { replace, run, shell };

// The words of a command tail, as the arguments of a started program.
std::vector<std::string> tail_words(const std::string& tail) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while ((at = tail.find_first_not_of(' ', at)) != std::string::npos) {
    std::size_t end = tail.find(' ', at);
    words.push_back(tail.substr(at, end - at));
    at = end;
  }
  return words;
}

class SystemLauncher : public Launcher {
 public:
  // `leave` runs before another program or command takes the terminal or
  // the keys, `come_back` when this program has them again.
  SystemLauncher(std::function<void(Launch)> leave, std::function<void(Launch)> come_back)
      : leave_(std::move(leave)), come_back_(std::move(come_back)) {}
  bool start(const std::string& program, const std::string& tail) override {
    std::string path = resolve_program(program);
    if (path.empty()) return false;
    leave_(Launch::replace);
    std::fflush(nullptr);
    const char* args[] = {path.c_str(), tail.c_str(), nullptr};
    execv(path.c_str(), const_cast<char* const*>(args));
    come_back_(Launch::replace);
    return false;
  }
  int shell(const std::string& command_line) override {
    leave_(Launch::shell);
    std::fflush(nullptr);
    int status = std::system(command_line.c_str());
    come_back_(Launch::shell);
    if (status == -1) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  CommandResult run_command(const std::vector<std::string>& args,
                            const std::string& output_file) override {
    return platform::run_command(args, output_file);
  }
  int run(const std::string& program, const std::string& tail) override {
    std::string path = resolve_program(program);
    if (path.empty()) return kNotStarted;
    std::vector<std::string> args = tail_words(tail);
    args.insert(args.begin(), path);
    leave_(Launch::run);
    std::fflush(nullptr);
    const std::optional<pid_t> child = spawn_child(args, false, nullptr);
    const std::optional<int> status = child ? wait_for(*child) : std::nullopt;
    come_back_(Launch::run);
    if (!status) return kNotStarted;
    if (WIFSIGNALED(*status)) return 128 + WTERMSIG(*status);
    return WEXITSTATUS(*status);
  }

 private:
  std::function<void(Launch)> leave_, come_back_;
};

// Standard input read whole as a key script. A program started from here
// reads on from the first key not used: standard input is put back just
// after the keys used (when it is a file, which can be put back), before
// the program starts and when this one ends, and read again after a
// program that was waited for.
class StdinScript : public KeySource {
 public:
  StdinScript() { read_on(); }
  std::optional<Key> next(bool wait) override {
    if (next_ < keys_.size()) return keys_[next_++].key;
    if (wait) throw KeysExhausted();
    return std::nullopt;
  }
  bool typed_ahead() const override { return true; }

  // Reads the script from where standard input stands now to its end.
  void read_on() {
    start_ = lseek(STDIN_FILENO, 0, SEEK_CUR);
    std::string text;
    char block[4096];
    for (;;) {
      ssize_t n = ::read(STDIN_FILENO, block, sizeof block);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      text.append(block, static_cast<std::size_t>(n));
    }
    keys_ = parse_key_script_positions(text);
    next_ = 0;
  }
  // Puts standard input back after the keys used, `unused` of those taken
  // from here not counted as used.
  void hand_on(std::size_t unused) const {
    if (start_ < 0) return;
    std::size_t used = next_ - std::min(unused, next_);
    off_t offset = start_ + static_cast<off_t>(used == 0 ? 0 : keys_[used - 1].end);
    lseek(STDIN_FILENO, offset, SEEK_SET);
  }

 private:
  std::vector<ScriptKey> keys_;
  std::size_t next_ = 0;
  off_t start_ = -1;  // where the script began in standard input; -1: a pipe
};

class HeadlessSound : public Sound {
 public:
  void beep() override {}
  void tone(double, double) override {}
  void rest(double) override {}
};

}  // namespace

int run_program(int argc, const char* const* argv,
                const std::function<int(Platform&, const std::string& tail)>& main_flow) {
  std::string tail = command_tail(argc, argv);
  SystemClock clock;
  Screen screen;
  int status = 0;

  if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) {
    Terminal terminal(screen);
    Keyboard keyboard(terminal);
    keyboard.on_idle([&] { terminal.show(); });
    SystemLauncher launcher([&](Launch) { terminal.suspend(); },
                            [&](Launch) { terminal.resume(); });
    TerminalPlatform platform(screen, keyboard, terminal, clock, launcher, terminal);
    std::string fault;
    try {
      status = main_flow(platform, tail);
    } catch (const ProgramExit& exit) {
      status = exit.status;
    } catch (const std::exception& e) {
      // The terminal is given back (by leaving this block) before saying so.
      fault = e.what();
      status = 70;
    }
    if (!fault.empty()) {
      terminal.suspend();
      std::cerr << argv[0] << ": " << fault << "\n";
    }
    return status;
  }

  StdinScript script;
  Keyboard keyboard(script);
  HeadlessSound sound;
  // A program that replaces this one also reads the keys held back at event
  // points; one that is waited for reads on after them (they stay here).
  SystemLauncher launcher(
      [&](Launch launch) {
        if (launch == Launch::replace) script.hand_on(keyboard.held_keys());
        if (launch == Launch::run) script.hand_on(0);
      },
      [&](Launch launch) {
        if (launch == Launch::run) script.read_on();
      });
  Platform platform(screen, keyboard, sound, clock, launcher);
  try {
    status = main_flow(platform, tail);
  } catch (const ProgramExit& exit) {
    status = exit.status;
  } catch (const KeysExhausted& e) {
    std::cerr << argv[0] << ": " << e.what() << "\n";
    status = 3;
  } catch (const std::exception& e) {
    std::cerr << argv[0] << ": " << e.what() << "\n";
    status = 70;
  }
  script.hand_on(keyboard.held_keys());
  std::cout << screen.dump_utf8();
  return status;
}

}  // namespace platform
