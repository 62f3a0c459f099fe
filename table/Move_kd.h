// One recorded move of the table: which piles, how many cards, and what it scored.
#pragma once

#include "engine/Json.h"

#include <optional>
#include <string>

// Piles are named by their pile index: 0..3 foundations, 5 the waste, 10..17 the columns,
// the stock and the free cells on 4 and 6..9. The fields are written in this order.
class Move_kd {
 public:
  int from = 0;
  int to = 0;
  int count = 0;
  bool flip = false;     // the move turned up a face-down card on the `from` pile
  int score = 0;         // what the move changed the score by; the history fills it in
  bool reverse = false;  // the cards changed order on the way (a draw from the stock)

  static Move_kd CreateMove(int from, int to, int count, bool flip, int score, bool reverse);

  // "Move_kd from = 12, to = 0, flip = False"
  std::string ToString() const;

  // {"from":12,"to":0,"count":1,"flip":false,"score":10,"reverse":false}
  eng::Json ToJson() const;
  template <class Self, class F>
  static void Fields(Self& r, F&& f) {
    f("from", r.from, 0, kLastPile);
    f("to", r.to, 0, kLastPile);
    f("count", r.count, 1, kMaxCount);
    f("flip", r.flip);
    f("score", r.score);
    f("reverse", r.reverse);
  }
  static constexpr int kLastPile = 17;
  static constexpr int kMaxCount = 52;
  // A record written by ToJson; nullopt when it is not an object or names no move: both piles
  // inside 0..17 and at least one card. Other fields that are missing or do not fit keep their
  // fresh values.
  static std::optional<Move_kd> FromJson(const eng::Json& j);

  bool operator==(const Move_kd&) const = default;
};
