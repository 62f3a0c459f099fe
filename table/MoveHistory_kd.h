// The undo history of the running game: records each move, scoring and counting it.
#pragma once

#include "services/Singleton.h"
#include "table/Move_kd.h"

#include <optional>
#include <string>
#include <vector>

// Oldest record first, without a length limit. Emptied at every deal and restart; a saved
// game does not carry it, so a resumed game starts with nothing to undo.
class MoveHistory_kd : public Singleton<MoveHistory_kd> {
 public:
  std::vector<Move_kd> moveList;

  static const std::string& saveDataName();

  void Awake() override;

  // Scores the move into the running score (foundation in +10, foundation out -10, a
  // turned-up card +5, from the waste +5, each added to move.score), counts it, appends it.
  // The returned record is the stored one: a drop sets its `flip` after recording.
  Move_kd& Add(Move_kd move);
  // The newest record, removed; nullopt when there is none. An undo counts as a move.
  std::optional<Move_kd> Pop();
  int Count() const { return static_cast<int>(moveList.size()); }
  const std::vector<Move_kd>& Get() const { return moveList; }
  void Clear() { moveList.clear(); }

  // [{"from":12,"to":0,"count":1,"flip":false,"score":10,"reverse":false}, ...]
  std::string ToJsonString() const;
  // Replaces the list with the records of `data`; a text that is not a list gives an empty one.
  void FromJsonString(const std::string& data);

  static bool IsFoundation(int index) { return index >= 0 && index <= 3; }
  static constexpr int kWasteIndex = 5;
};
