// The engine's log: lines go to standard error unless a sink (a test's capture) takes them.
#include "engine/Log.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>

namespace eng {
namespace {
// Hands each log line to an installed sink or, without one, to an optional log file and then to
// standard error. The settings live in function-local statics, so they are ready on first use,
// even during another file's static initialisation. Log::Write does the routing and reads those
// settings on each call, while LogCapture borrows the sink for its own lifetime.
Log::Sink& CurrentSink() {
  static Log::Sink sink;
  return sink;
}
LogLevel& ConsoleLevel() {
  static LogLevel level = LogLevel::Warning;
  return level;
}
bool& Verbose() {
  static bool verbose = false;
  return verbose;
}
struct LogFile {
  std::string path;
  long maxBytes = 0;
  std::FILE* f = nullptr;
  long size = 0;
};
LogFile& File() {
  static LogFile file;
  return file;
}
const char* const kNames[] = {"info", "warning", "error"};

void WriteFileLine(LogLevel level, std::string_view text) {
  LogFile& lf = File();
  if (!lf.f) return;
  // The size is checked before the write, so a file can pass maxBytes by one line before it is
  // moved aside. If reopening fails, f stays null and later lines skip the file.
  if (lf.size > lf.maxBytes) {
    std::fclose(lf.f);
    std::error_code ec;
    std::filesystem::rename(lf.path, lf.path + ".1", ec);
    lf.f = std::fopen(lf.path.c_str(), "w");
    lf.size = 0;
    if (!lf.f) return;
  }
  char stamp[32];
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &tm);
  const int n = std::fprintf(lf.f, "%s [%s] %.*s\n", stamp, kNames[static_cast<int>(level)], static_cast<int>(text.size()),
                             text.data());
  if (n > 0) lf.size += n;
  std::fflush(lf.f);
}
}  // namespace

void Log::Write(LogLevel level, std::string_view text, LogAudience audience) {
  if (auto& sink = CurrentSink()) {
    sink(level, text);
    return;
  }
  WriteFileLine(level, text);
  // Filters the terminal only; the file already has the line. By default Info (0) is below Warning
  // (1) and is not shown.
  if (!Verbose() && (level < ConsoleLevel() || audience == LogAudience::LogFileOnly)) return;
  std::fprintf(stderr, "[%s] %.*s\n", kNames[static_cast<int>(level)], static_cast<int>(text.size()), text.data());
}

void Log::SetVerbose(bool verbose) { Verbose() = verbose; }

bool Log::SetFile(const std::string& file, long maxBytes) {
  LogFile& lf = File();
  if (lf.f) std::fclose(lf.f);
  lf = LogFile{};
  if (file.empty()) return true;
  lf.f = std::fopen(file.c_str(), "a");
  if (!lf.f) return false;
  lf.path = file;
  lf.maxBytes = maxBytes;
  // Appending continues an existing file, so what it already holds counts towards the limit.
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  lf.size = ec ? 0 : static_cast<long>(size);
  return true;
}

Log::Sink Log::SetSink(Sink sink) {
  Sink prev = std::move(CurrentSink());
  CurrentSink() = std::move(sink);
  return prev;
}

void Log::SetConsoleLevel(LogLevel level) { ConsoleLevel() = level; }

LogCapture::LogCapture() {
  // The sink captures this, so nested captures must end in reverse order of creation.
  previous_ = Log::SetSink([this](LogLevel l, std::string_view t) { entries_.push_back({l, std::string(t)}); });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(previous_)); }

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
  for (const auto& e : entries_)
    if (e.level == level && e.text.find(text) != std::string::npos) return true;
  return false;
}

int LogCapture::Count(LogLevel level) const {
  int n = 0;
  for (const auto& e : entries_) n += e.level == level;
  return n;
}

}  // namespace eng
