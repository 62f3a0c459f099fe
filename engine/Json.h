// JSON for records and data files: fields keep their declaration order, output is compact.
#pragma once

#include "engine/Log.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

using Json = nlohmann::ordered_json;

// Parses text; nullopt when it is not JSON (never throws).
inline std::optional<Json> ParseJson(std::string_view text) {
  Json j = Json::parse(text.begin(), text.end(), nullptr, false);
  if (j.is_discarded()) return std::nullopt;
  return j;
}

// A JSON value as a whole number of type T: a finite number with no fraction inside T's range.
template <class T>
std::optional<T> WholeNumber(const Json& v) {
  if (!v.is_number()) return std::nullopt;
  const double d = v.get<double>();
  if (!std::isfinite(d) || d != std::trunc(d) || d < static_cast<double>(std::numeric_limits<T>::min()) ||
      d >= static_cast<double>(std::numeric_limits<T>::max()) + 1.0)
    return std::nullopt;
  return static_cast<T>(d);
}

// Reads a field into `out` when present and of a fitting kind; a missing or mistyped field
// keeps the fresh value, as stored records expect.
template <class T>
bool ReadField(const Json& j, const char* key, T& out) {
  if (!j.is_object()) return false;
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) return false;
  try {
    if constexpr (std::is_same_v<T, bool>) {
      if (!it->is_boolean()) return false;
    } else if constexpr (std::is_integral_v<T>) {
      // A whole-number field takes only a finite whole number inside its own range.
      const std::optional<T> v = WholeNumber<T>(*it);
      if (!v) return false;
      out = *v;
      return true;
    } else if constexpr (std::is_floating_point_v<T>) {
      // A number beyond the field's type would not convert (undefined behaviour).
      if (!it->is_number()) return false;
      const double v = it->template get<double>();
      if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(std::numeric_limits<T>::max())) return false;
    } else if constexpr (std::is_same_v<T, std::string>) {
      if (!it->is_string()) return false;
    }
    out = it->template get<T>();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// The one warning a stored value gives when it is there but does not fit its field: the line
// names the key, and the value is not used.
inline void WarnStoredField(std::string_view key) {
  Log::Warning("stored field \"" + std::string(key) + "\" does not fit; the value is ignored");
}

// A field of a stored record. Absent: `out` keeps its value. There (null too) and of the field's
// kind (and, for a whole number, inside [lo, hi]): read into `out`. Anything else keeps `out`,
// warns naming the key and answers false.
template <class T>
bool ReadStoredField(const Json& j, const char* key, T& out) {
  if (!j.is_object() || !j.contains(key)) return true;
  if (ReadField(j, key, out)) return true;
  WarnStoredField(key);
  return false;
}
template <class T>
  requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
bool ReadStoredField(const Json& j, const char* key, T& out, long long lo, long long hi) {
  T v = out;
  if (!j.is_object() || !j.contains(key)) return true;
  if (ReadField(j, key, v) && v >= lo && v <= hi) {
    out = v;
    return true;
  }
  WarnStoredField(key);
  return false;
}

// The range of a count that only grows from 0.
inline constexpr long long kCountMax = std::numeric_limits<int>::max();

// A record's JSON form from one list of its fields: the record type offers
//   template <class Self, class F> static void Fields(Self& r, F&& f) { f("key", r.member); ... }
// in declaration order (a whole-number field may add its range: f("count", r.count, 1, 52)),
// and these write and read every field through it.
template <class R>
Json WriteFields(const R& r) {
  Json j = Json::object();
  R::Fields(r, [&j](const char* key, const auto& value, auto...) { j[key] = value; });
  return j;
}
// Reads every field with ReadStoredField; false when any was there but did not fit.
template <class R>
bool ReadFields(const Json& j, R& r) {
  bool fits = true;
  R::Fields(r, [&j, &fits](const char* key, auto& value, auto... range) {
    if (!ReadStoredField(j, key, value, range...)) fits = false;
  });
  return fits;
}

template <class T>
T FieldOr(const Json& j, const char* key, T fallback) {
  ReadField(j, key, fallback);
  return fallback;
}

// A number of data as a float; nullopt when it is no number or beyond a float's reach (which
// would not convert).
inline std::optional<float> AsFloat(const Json& v) {
  if (!v.is_number()) return std::nullopt;
  const double d = v.get<double>();
  if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) return std::nullopt;
  return static_cast<float>(d);
}

// The first n entries of a data array as floats; false (out untouched) when the array is
// shorter or one of them is no float.
inline bool ReadFloats(const Json& a, float* out, size_t n) {
  if (!a.is_array() || a.size() < n) return false;
  float tmp[8];
  if (n > 8) return false;
  for (size_t i = 0; i < n; ++i) {
    const std::optional<float> f = AsFloat(a[i]);
    if (!f) return false;
    tmp[i] = *f;
  }
  for (size_t i = 0; i < n; ++i) out[i] = tmp[i];
  return true;
}

}  // namespace eng
