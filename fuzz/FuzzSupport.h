// What the fuzz targets share: a quiet engine to read into, and a fuzzer's bytes as store values.
#pragma once

#include "tests/support/TestApp.h"

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

inline std::string_view Text(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// The input's lines, one value each for the keys in order: a line "#<number>" stores an
// integer, any other line a text; keys past the last line stay absent.
inline void FillStore(eng::KeyValueStore& store, const std::vector<std::string>& keys, std::string_view in) {
  size_t pos = 0;
  for (const std::string& key : keys) {
    if (pos > in.size()) break;
    size_t nl = in.find('\n', pos);
    if (nl == std::string_view::npos) nl = in.size();
    const std::string value(in.substr(pos, nl - pos));
    if (!value.empty() && value[0] == '#')
      store.SetInt(key, static_cast<int>(std::strtoll(value.c_str() + 1, nullptr, 10)));
    else
      store.SetString(key, value);
    pos = nl + 1;
  }
}

// A fuzzer's finding is a crash: one that libFuzzer reports with the input that made it.
[[noreturn]] inline void Fail(const std::string& what) {
  std::fprintf(stderr, "fuzz check failed: %s\n", what.c_str());
  std::abort();
}

// The log stays quiet: hostile input is expected to be warned about, thousands of times.
inline void QuietLog() {
  static bool once = [] {
    eng::Log::SetSink([](eng::LogLevel, std::string_view) {});
    return true;
  }();
  (void)once;
}

}  // namespace fuzz
