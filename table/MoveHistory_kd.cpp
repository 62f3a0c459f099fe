// The move history: scoring and counting on record, popping for undo, its JSON form.
#include "table/MoveHistory_kd.h"

#include "table/TableHost.h"

const std::string& MoveHistory_kd::saveDataName() {
  static const std::string name = "MoveHistory_kd";
  return name;
}

void MoveHistory_kd::Awake() {
  // A long game stays well under this; growing past it is fine, it just avoids early copies.
  moveList.reserve(512);
}

Move_kd& MoveHistory_kd::Add(Move_kd move) {
  if (MoveScorer* stats = TableHost::Scorer()) {
    if (IsFoundation(move.to)) move.score += stats->Move2Site();
    if (IsFoundation(move.from)) move.score += stats->MoveOutSite();
    if (move.flip) move.score += stats->FlipCard();
    if (move.from == kWasteIndex) move.score += stats->DrawCard();
    stats->AddMoves();
  }
  moveList.push_back(move);
  return moveList.back();
}

std::optional<Move_kd> MoveHistory_kd::Pop() {
  if (moveList.empty()) return std::nullopt;
  if (MoveScorer* stats = TableHost::Scorer()) stats->AddMoves();
  Move_kd m = moveList.back();
  moveList.pop_back();
  return m;
}

std::string MoveHistory_kd::ToJsonString() const {
  eng::Json j = eng::Json::array();
  for (const Move_kd& m : moveList) j.push_back(m.ToJson());
  return j.dump();
}

void MoveHistory_kd::FromJsonString(const std::string& data) {
  moveList.clear();
  auto j = eng::ParseJson(data);
  if (!j || !j->is_array()) return;
  for (const eng::Json& e : *j)
    if (auto m = Move_kd::FromJson(e)) moveList.push_back(*m);
}
