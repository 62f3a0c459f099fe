// One parsed deal: a group of cards per tableau column, each bottom card first.
#pragma once

#include "game/CardSolvableItem_kd.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CardSolvableRound_kd {
 public:
  // Groups in text order; the deal animation takes cards off their fronts, so a parsed deal
  // serves one deal only.
  std::vector<std::vector<CardSolvableItem_kd>> cardList;

  // Reads the text with the deal reader that the replay and the solver share (deals/DealText.h):
  // the eight groups and the empty one after the last '|'. A text that is no deal leaves
  // `cardList` empty and `error` saying why.
  explicit CardSolvableRound_kd(std::string_view line);
  std::string error;

  // A checked deal for the eight columns: 52 different cards in eight groups, each ended by
  // '|'. nullptr with the reason otherwise.
  static std::shared_ptr<CardSolvableRound_kd> Parse(std::string_view line, std::string* why);
  int CardCount() const;
};
