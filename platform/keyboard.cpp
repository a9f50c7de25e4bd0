#include "platform/platform.h"

namespace platform {

bool Keyboard::dispatch(Key k) {
  auto route = routes_.find(k);
  if (route == routes_.end() || in_handler_) return false;
  // A handler that reads keys itself (the cancel prompt) must not be entered
  // again by a second routed key.
  in_handler_ = true;
  try {
    route->second();
  } catch (...) {
    in_handler_ = false;
    throw;
  }
  in_handler_ = false;
  return true;
}

// The next key that is not routed (a routed one runs its handler instead):
// first those held back at event points, then the source's.
std::optional<Key> Keyboard::next_key(bool wait) {
  for (;;) {
    std::optional<Key> k;
    if (!buffer_.empty()) {
      k = buffer_.front();
      buffer_.pop_front();
    } else {
      if (wait && idle_) idle_();
      k = source_.next(wait);
      if (!k) return std::nullopt;
    }
    if (!dispatch(*k)) return k;
  }
}

Key Keyboard::wait_key() {
  return *next_key(true);
}

std::optional<Key> Keyboard::poll_key() {
  return next_key(false);
}

void Keyboard::serve_events() {
  if (idle_) idle_();
  if (in_handler_) return;
  if (source_.typed_ahead()) {
    // Only a routed key that comes next in the script is served here.
    if (!buffer_.empty()) return;
    for (;;) {
      auto k = source_.next(false);
      if (!k) return;
      if (!dispatch(*k)) {
        buffer_.push_back(*k);
        return;
      }
    }
  }
  while (auto k = source_.next(false))
    if (!dispatch(*k)) buffer_.push_back(*k);
}

void Keyboard::discard_waiting() {
  buffer_.clear();
  // A script's keys are all typed ahead, so its rest is thrown away too.
  while (source_.next(false)) {
  }
}

std::string Keyboard::read_line(Screen& screen, bool line_end) {
  std::string line;
  for (;;) {
    // A routed key runs its handler here too and the line goes on; inside
    // a handler (the cancel prompt's own answer) it is no text and dropped.
    Key k = *next_key(true);
    if (k == key::kEnter) break;
    if (k == key::kBackspace) {
      if (!line.empty()) {
        line.pop_back();
        int col = screen.column() > 1 ? screen.column() - 1 : 1;
        screen.locate(screen.row(), col);
        screen.print(" ");
        screen.locate(screen.row(), col);
      }
      continue;
    }
    // The answer stays on its row: a line that ran past column 79 would wrap
    // and could scroll the screen under the program's fields.
    if (k >= 32 && k < 256 && k != 127 && screen.column() < kCols) {
      line += static_cast<char>(k);
      screen.print(std::string(1, static_cast<char>(k)));
    }
  }
  if (line_end) screen.print_line();
  return line;
}

}  // namespace platform
