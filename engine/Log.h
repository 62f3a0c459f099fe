// The engine's log at info, warning and error levels; tests capture it.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;
  static void Info(std::string_view text) { Write(LogLevel::Info, text); }
  static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  static void Error(std::string_view text) { Write(LogLevel::Error, text); }
  static void Write(LogLevel level, std::string_view text);
  // Replaces where lines go (nullptr restores standard error); returns the previous sink.
  static Sink SetSink(Sink sink);
  // Lowest level written to standard error by the default sink.
  static void SetConsoleLevel(LogLevel level);
};

// Collects every line while it lives; used by tests to check what the game logged.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  const std::vector<LogEntry>& Entries() const { return entries_; }
  bool Contains(LogLevel level, std::string_view text) const;
  int Count(LogLevel level) const;
  void Clear() { entries_.clear(); }

 private:
  std::vector<LogEntry> entries_;
  Log::Sink previous_;
};

}  // namespace eng
