// The move record: creation, its text for logs and its JSON form.
#include "table/Move_kd.h"

#include <cmath>
#include <cstdint>

namespace {

// A whole-number field; a missing, mistyped or out-of-range value keeps the fresh one.
void ReadInt(const eng::Json& j, const char* key, int& out) {
  double v = 0;
  if (eng::ReadField(j, key, v) && std::isfinite(v) && v >= INT32_MIN && v <= INT32_MAX) out = static_cast<int>(v);
}

}  // namespace

Move_kd Move_kd::CreateMove(int from, int to, int count, bool flip, int score, bool reverse) {
  Move_kd m;
  m.from = from;
  m.to = to;
  m.count = count;
  m.flip = flip;
  m.score = score;
  m.reverse = reverse;
  return m;
}

std::string Move_kd::ToString() const {
  return "Move_kd from = " + std::to_string(from) + ", to = " + std::to_string(to) +
         ", flip = " + (flip ? "True" : "False");
}

eng::Json Move_kd::ToJson() const {
  eng::Json j;
  j["from"] = from;
  j["to"] = to;
  j["count"] = count;
  j["flip"] = flip;
  j["score"] = score;
  j["reverse"] = reverse;
  return j;
}

std::optional<Move_kd> Move_kd::FromJson(const eng::Json& j) {
  if (!j.is_object()) return std::nullopt;
  Move_kd m;
  ReadInt(j, "from", m.from);
  ReadInt(j, "to", m.to);
  ReadInt(j, "count", m.count);
  eng::ReadField(j, "flip", m.flip);
  ReadInt(j, "score", m.score);
  eng::ReadField(j, "reverse", m.reverse);
  return m;
}
