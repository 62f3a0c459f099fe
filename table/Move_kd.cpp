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
  // Piles and count start outside their ranges, so a record that lacks one, or holds one that
  // does not fit, is no move: undoing it would take cards from the wrong pile.
  Move_kd m;
  m.from = m.to = -1;
  eng::ReadFields(j, m);
  if (m.from < 0 || m.to < 0 || m.count < 1) return std::nullopt;
  return m;
}
