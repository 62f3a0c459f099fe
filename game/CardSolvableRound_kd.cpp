// Parsing and checking a deal text.
#include "game/CardSolvableRound_kd.h"

#include <array>

namespace {
std::string_view Trim(std::string_view s) {
  const char* ws = " \t\r\n";
  const size_t a = s.find_first_not_of(ws);
  if (a == std::string_view::npos) return {};
  const size_t b = s.find_last_not_of(ws);
  return s.substr(a, b - a + 1);
}
}  // namespace

CardSolvableRound_kd::CardSolvableRound_kd(std::string_view line) {
  size_t start = 0;
  while (true) {
    const size_t bar = line.find('|', start);
    std::string_view piece = Trim(line.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
    std::vector<CardSolvableItem_kd> group;
    size_t s = 0;
    while (s <= piece.size()) {
      const size_t sp = piece.find(' ', s);
      std::string_view item = piece.substr(s, sp == std::string_view::npos ? std::string_view::npos : sp - s);
      if (!item.empty()) {
        CardSolvableItem_kd card;
        std::string why;
        if (CardSolvableItem_kd::TryParse(item, &card, &why)) group.push_back(card);
        else if (error.empty()) error = why;
      }
      if (sp == std::string_view::npos) break;
      s = sp + 1;
    }
    cardList.push_back(std::move(group));
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
}

int CardSolvableRound_kd::CardCount() const {
  int n = 0;
  for (const auto& g : cardList) n += static_cast<int>(g.size());
  return n;
}

std::shared_ptr<CardSolvableRound_kd> CardSolvableRound_kd::Parse(std::string_view line, std::string* why) {
  auto fail = [&](const std::string& reason) -> std::shared_ptr<CardSolvableRound_kd> {
    if (why) *why = reason;
    return nullptr;
  };
  auto round = std::make_shared<CardSolvableRound_kd>(line);
  if (!round->error.empty()) return fail(round->error);
  // The '|' after the last group leaves one empty group behind, which no column reads.
  size_t groups = round->cardList.size();
  while (groups > 0 && round->cardList[groups - 1].empty()) --groups;
  if (groups != 8)
    return fail("a deal has eight groups of cards separated by '|', this one has " + std::to_string(groups));
  std::array<bool, 52> seen{};
  for (size_t g = 0; g < groups; ++g) {
    if (round->cardList[g].empty()) return fail("group " + std::to_string(g + 1) + " holds no card");
    for (const CardSolvableItem_kd& c : round->cardList[g]) {
      const int id = static_cast<int>(c.suit) * 13 + c.rank - 1;
      if (seen[id])
        return fail(std::string("the ") + std::to_string(c.rank) + " of " + CardBase_kd::SuitName(c.suit) +
                    " comes twice");
      seen[id] = true;
    }
  }
  const int count = round->CardCount();
  if (count != 52) return fail("a deal holds all 52 cards, this one " + std::to_string(count));
  return round;
}
