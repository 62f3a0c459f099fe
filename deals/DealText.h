// The one reader of a deal text ("3-8 2-13 ...|...|"): the game, the replay and the solver all
// take a deal through it, so a deal the game deals is a deal they all accept.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace deals {

// One card as the text writes it: the table's suit digit (0 Spades, 1 Hearts, 2 Clubs,
// 3 Diamonds) and the rank 1..13.
struct DealCard {
  int suitDigit = 0;
  int rank = 0;
  friend bool operator==(const DealCard&, const DealCard&) = default;
};

// The eight groups of a deal in text order, each bottom card first.
using DealGroups = std::array<std::vector<DealCard>, 8>;

// Reads one card "S-R": two decimal numbers (digits only) joined by '-', the suit digit 0..3
// and the rank 1..13. False, with the reason, for anything else.
bool ReadDealCard(std::string_view text, DealCard* out, std::string* why);

// Reads one deal: eight groups of cards, each group followed by '|'; cards are separated by
// white space (runs of it are one gap), and white space before the first group and after the
// last '|' is ignored. Every group holds a card, and the deal holds each of the 52 cards once.
// Nothing else is a deal: no ninth group, no text after the last '|'.
std::optional<DealGroups> ReadDealText(std::string_view text, std::string* why = nullptr);

}  // namespace deals
