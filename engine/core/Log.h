#pragma once

#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

// The engine log. Lines are kept for the current world so tests can read them.
class Log {
 public:
  static void Info(const std::string& text);
  static void Warning(const std::string& text);
  static void Error(const std::string& text);
  static void Write(LogLevel level, const std::string& text);

  static const std::vector<LogLine>& Lines();
  static bool Contains(const std::string& fragment);
  static bool Contains(LogLevel level, const std::string& fragment);
  static int Count(LogLevel level);
  static void Clear();
  // Also print lines to standard error (the game does; tests keep quiet).
  static void SetEcho(bool echo);
};

}  // namespace engine
