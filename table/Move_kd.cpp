// The move record: creation, its text for logs and its JSON form.
#include "table/Move_kd.h"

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

eng::Json Move_kd::ToJson() const { return eng::WriteFields(*this); }

std::optional<Move_kd> Move_kd::FromJson(const eng::Json& j) {
  if (!j.is_object()) return std::nullopt;
  Move_kd m;
  eng::ReadFields(j, m);
  return m;
}
