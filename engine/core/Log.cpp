/*
 * Sends each message through Write, which appends it to one process-wide list and echoes it to
 * standard error while echo is on. The queries scan that same list linearly.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {

namespace {
struct LogState {
  std::vector<LogLine> lines;
  bool echo = true;
};
LogState& state() {
  static LogState s;
  return s;
}
const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "";
}
// Keeps a runaway loop that logs every frame from growing memory without bound.
constexpr size_t kMaxLines = 100000;
}  // namespace

void Log::Info(const std::string& text) { Write(LogLevel::Info, text); }
void Log::Warning(const std::string& text) { Write(LogLevel::Warning, text); }
void Log::Error(const std::string& text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, const std::string& text) {
  LogState& s = state();
  // Drops the oldest half at once: at 100000 lines, 50000 go and the new one makes 50001. Dropping
  // one line per write would shift the whole vector each time.
  if (s.lines.size() >= kMaxLines) s.lines.erase(s.lines.begin(), s.lines.begin() + kMaxLines / 2);
  s.lines.push_back({level, text});
  if (s.echo) std::fprintf(stderr, "[%s] %s\n", Prefix(level), text.c_str());
}

// A live reference: a later Write or Clear can invalidate iterators and elements taken from it.
const std::vector<LogLine>& Log::Lines() { return state().lines; }

bool Log::Contains(const std::string& fragment) {
  for (auto& l : state().lines) {
    if (l.text.find(fragment) != std::string::npos) return true;
  }
  return false;
}

bool Log::Contains(LogLevel level, const std::string& fragment) {
  for (auto& l : state().lines) {
    if (l.level == level && l.text.find(fragment) != std::string::npos) return true;
  }
  return false;
}

// Counts retained lines only, so the result can fall once old lines are dropped.
int Log::Count(LogLevel level) {
  int n = 0;
  for (auto& l : state().lines) n += l.level == level ? 1 : 0;
  return n;
}

void Log::Clear() { state().lines.clear(); }
void Log::SetEcho(bool echo) { state().echo = echo; }

}  // namespace engine
