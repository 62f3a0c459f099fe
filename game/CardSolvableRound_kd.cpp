// Parsing and checking a deal text.
#include "game/CardSolvableRound_kd.h"

#include "deals/DealText.h"

// Copies the groups the shared reader accepts into card columns; Parse runs this constructor and
// turns a filled error into nullptr with the reason.
CardSolvableRound_kd::CardSolvableRound_kd(std::string_view line) {
  const std::optional<deals::DealGroups> groups = deals::ReadDealText(line, &error);
  if (!groups) return;
  for (const auto& g : *groups) {
    std::vector<CardSolvableItem_kd>& column = cardList.emplace_back();
    for (const deals::DealCard& c : g) column.emplace_back(CardSolvableItem_kd::TranslateSourceSuit(c.suitDigit), c.rank);
  }
  cardList.emplace_back();  // the empty piece after the last '|', which no column reads
}

// Counts the cards still in the groups: 52 after a good parse, fewer once a deal has taken some.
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
  // An empty error means success here, so a failed read must leave a reason in it.
  if (!round->error.empty()) return fail(round->error);
  return round;
}
