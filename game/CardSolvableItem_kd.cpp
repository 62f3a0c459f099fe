// Reading one card of a deal text.
#include "game/CardSolvableItem_kd.h"

#include <fmt/format.h>

#include <charconv>

namespace {
bool ParseDecimal(std::string_view s, int* out) {
  if (s.empty()) return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), *out);
  return ec == std::errc() && end == s.data() + s.size();
}
}  // namespace

CardBase_kd::Suit CardSolvableItem_kd::TranslateSourceSuit(int s) {
  static constexpr CardBase_kd::Suit kTable[] = {CardBase_kd::Suit::Spades, CardBase_kd::Suit::Hearts,
                                                 CardBase_kd::Suit::Clubs};
  return s >= 0 && s <= 2 ? kTable[s] : CardBase_kd::Suit::Diamonds;
}

bool CardSolvableItem_kd::TryParse(std::string_view s, CardSolvableItem_kd* out, std::string* why) {
  auto fail = [&](const std::string& reason) {
    if (why) *why = fmt::format("\"{}\": {}", s, reason);
    return false;
  };
  const size_t dash = s.find('-');
  if (dash == std::string_view::npos) return fail("a card is written suit-rank, e.g. 3-12");
  int suitDigit = 0, rank = 0;
  if (!ParseDecimal(s.substr(0, dash), &suitDigit)) return fail("the suit is not a number");
  if (!ParseDecimal(s.substr(dash + 1), &rank)) return fail("the rank is not a number");
  if (suitDigit < 0 || suitDigit > 3) return fail("the suit digit must be 0 to 3");
  if (rank < 1 || rank > 13) return fail("the rank must be 1 to 13");
  if (out) *out = {TranslateSourceSuit(suitDigit), rank};
  return true;
}
