// Fuzz target: a deal text. The game's deal, the solver's table and the replay's check all come
// from the one reader, so they take the same texts and see the same cards.
#include "fuzz/FuzzSupport.h"

#include "deals/DealText.h"
#include "game/CardSolvableRound_kd.h"
#include "solver/Solver.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(fuzz::Text(data, size));
  std::string why;
  const auto groups = deals::ReadDealText(text, &why);
  const auto round = CardSolvableRound_kd::Parse(text, nullptr);
  const auto table = solver::ParseDealText(text);
  if (groups.has_value() != (round != nullptr) || groups.has_value() != table.has_value())
    fuzz::Fail("the game and the solver disagree on a deal text");
  if (!groups) {
    if (why.empty()) fuzz::Fail("a refused deal text gives no reason");
    return 0;
  }
  for (size_t g = 0; g < 8; ++g) {
    if (round->cardList[g].size() != table->columns[g].size()) fuzz::Fail("a column differs between game and solver");
    for (size_t i = 0; i < table->columns[g].size(); ++i)
      if (static_cast<int>(round->cardList[g][i].suit) != table->columns[g][i].suit ||
          round->cardList[g][i].rank != table->columns[g][i].rank)
        fuzz::Fail("a card differs between game and solver");
  }
  // What the solver writes for a table, the reader takes back as the same deal.
  if (solver::ParseDealText(solver::ToDealText(*table)) != table) fuzz::Fail("a deal does not survive its own text");
  return 0;
}
