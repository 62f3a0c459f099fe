// The engine's log: lines go to standard error unless a sink (a test's capture) takes them.
#include "engine/Log.h"

#include <cstdio>

namespace eng {
namespace {
Log::Sink& CurrentSink() {
  static Log::Sink sink;
  return sink;
}
LogLevel& ConsoleLevel() {
  static LogLevel level = LogLevel::Warning;
  return level;
}
}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
  if (auto& sink = CurrentSink()) {
    sink(level, text);
    return;
  }
  if (level < ConsoleLevel()) return;
  static const char* names[] = {"info", "warning", "error"};
  std::fprintf(stderr, "[%s] %.*s\n", names[static_cast<int>(level)], static_cast<int>(text.size()),
               text.data());
}

Log::Sink Log::SetSink(Sink sink) {
  Sink prev = std::move(CurrentSink());
  CurrentSink() = std::move(sink);
  return prev;
}

void Log::SetConsoleLevel(LogLevel level) { ConsoleLevel() = level; }

LogCapture::LogCapture() {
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
