// The engine's log at info, warning and error levels; tests capture it.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

// Who a line is for. The game's own trace lines (its single-instance notes, the saved texts a
// resume reads, the advertisement requests) belong in the log file; the terminal shows only
// what the program has to say about itself, unless it is asked to be verbose.
enum class LogAudience { Everyone, LogFileOnly };

struct LogEntry {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;
  static void Info(std::string_view text, LogAudience a = LogAudience::Everyone) { Write(LogLevel::Info, text, a); }
  static void Warning(std::string_view text, LogAudience a = LogAudience::Everyone) { Write(LogLevel::Warning, text, a); }
  static void Error(std::string_view text, LogAudience a = LogAudience::Everyone) { Write(LogLevel::Error, text, a); }
  static void Write(LogLevel level, std::string_view text, LogAudience a = LogAudience::Everyone);
  // Replaces where lines go (nullptr restores standard error); returns the previous sink.
  static Sink SetSink(Sink sink);
  // Lowest level written to standard error by the default sink.
  static void SetConsoleLevel(LogLevel level);
  // Verbose: the terminal shows every line of the log, the game's trace lines included.
  static void SetVerbose(bool verbose);
  // Every line also goes to this file ("" stops). When it passes maxBytes it is moved to
  // file + ".1" (replacing the older one) and a fresh file begins, so the log stays small.
  // False when the file cannot be opened.
  static bool SetFile(const std::string& file, long maxBytes = 256 * 1024);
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
