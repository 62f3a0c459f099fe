// Reading one card of a deal text.
#include "game/CardSolvableItem_kd.h"

#include "deals/DealText.h"

// Turns a card text into a suit and rank: the shared deal reader checks it, then its suit digit is
// looked up here.
CardBase_kd::Suit CardSolvableItem_kd::TranslateSourceSuit(int s) {
  static constexpr CardBase_kd::Suit kTable[] = {CardBase_kd::Suit::Spades, CardBase_kd::Suit::Hearts,
                                                 CardBase_kd::Suit::Clubs};
  return s >= 0 && s <= 2 ? kTable[s] : CardBase_kd::Suit::Diamonds;
}

bool CardSolvableItem_kd::TryParse(std::string_view s, CardSolvableItem_kd* out, std::string* why) {
  deals::DealCard c;
  if (!deals::ReadDealCard(s, &c, why)) return false;
  // A null out only checks the text; a failed read leaves *out untouched.
  if (out) *out = {TranslateSourceSuit(c.suitDigit), c.rank};
  return true;
}
