// One card of a built-in deal, read from the deal table's "S-R" text.
#pragma once

#include "table/CardBase_kd.h"

#include <string>
#include <string_view>

struct CardSolvableItem_kd {
  CardBase_kd::Suit suit = CardBase_kd::Suit::Diamonds;
  int rank = 0;

  CardSolvableItem_kd() = default;
  CardSolvableItem_kd(CardBase_kd::Suit s, int r) : suit(s), rank(r) {}
  // Reads "S-R"; false (with the reason) when the text is no card: no '-', a part that is not
  // a decimal number, a suit digit outside 0..3 or a rank outside 1..13.
  static bool TryParse(std::string_view s, CardSolvableItem_kd* out, std::string* why);
  // The tables' suit digits: 0 Spades, 1 Hearts, 2 Clubs, anything else Diamonds.
  static CardBase_kd::Suit TranslateSourceSuit(int s);
};
