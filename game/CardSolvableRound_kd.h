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

  // Splits the text at '|' and ' ' (empty items skipped). Cards that do not read are left
  // out and `error` says which; Parse checks a whole deal.
  explicit CardSolvableRound_kd(std::string_view line);
  std::string error;

  // A checked deal for the eight columns: every card readable, 52 different cards in eight
  // groups (a trailing empty group allowed). nullptr with the reason otherwise.
  static std::shared_ptr<CardSolvableRound_kd> Parse(std::string_view line, std::string* why);
  int CardCount() const;
};
