// Cutting the deal tables and drawing a deal.
#include "game/SolvableData_kd.h"

#include "game/CardSolvableRound_kd.h"
#include "deals/SolvableDealTables.h"
#include "game/Utils.h"

#include "engine/Log.h"

// Cuts the three comma-separated deal tables into lists and draws random deals from them. Awake
// fills the member lists, and GetRandomRound goes through Pick, which chooses one text and has
// CardSolvableRound_kd parse it. Until Awake has run those lists are empty and a draw gives null.
// Deals keeps separate static lists that need no instance.
std::vector<std::string> SolvableData_kd::SplitTable(std::string_view table) {
  std::vector<std::string> out;
  size_t start = 0;
  // The <= admits a start at the very end, as after a trailing comma; that last piece is empty and
  // gets dropped.
  while (start <= table.size()) {
    const size_t comma = table.find(',', start);
    std::string_view piece = table.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    // A kept piece is stored untrimmed, so line breaks around a deal reach the parser. "a, ,b"
    // gives two deals.
    if (piece.find_first_not_of(" \t\r\n") != std::string_view::npos) out.emplace_back(piece);
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return out;
}

const std::vector<std::string>& SolvableData_kd::Deals(int level) {
  // All three tables are cut on the first call, whatever the level, and the returned references
  // stay valid afterwards.
  static const std::vector<std::string> easy = SplitTable(kEasyDeals);
  static const std::vector<std::string> medium = SplitTable(kMediumDeals);
  static const std::vector<std::string> hard = SplitTable(kHardDeals);
  static const std::vector<std::string> none;
  switch (level) {
    case 1: return easy;
    case 2: return medium;
    case 3: return hard;
    default: return none;
  }
}

void SolvableData_kd::Awake() {
  easyData = std::string(kEasyDeals);
  mediumData = std::string(kMediumDeals);
  hardData = std::string(kHardDeals);
  easyRoundList = SplitTable(easyData);
  mediumRoundList = SplitTable(mediumData);
  hardRoundList = SplitTable(hardData);
}

std::shared_ptr<CardSolvableRound_kd> SolvableData_kd::Pick(const std::vector<std::string>& list) {
  if (list.empty()) {
    eng::Log::Warning("the deal table of this level is empty");
    return nullptr;
  }
  // The empty list was turned away above, so the random range here holds at least one index.
  const std::string& text = list[static_cast<size_t>(Utils::GetRandomInt(static_cast<int>(list.size())))];
  std::string why;
  // A text that fails to parse is logged with its reason and returned as null; no other deal is
  // tried, so callers must check.
  auto round = CardSolvableRound_kd::Parse(text, &why);
  if (!round) eng::Log::Error("a built-in deal does not read: " + why);
  return round;
}

std::shared_ptr<CardSolvableRound_kd> SolvableData_kd::GetEasyRandomRound() const { return Pick(easyRoundList); }
std::shared_ptr<CardSolvableRound_kd> SolvableData_kd::GetMediumRandomRound() const { return Pick(mediumRoundList); }
std::shared_ptr<CardSolvableRound_kd> SolvableData_kd::GetHardRandomRound() const { return Pick(hardRoundList); }

std::shared_ptr<CardSolvableRound_kd> SolvableData_kd::GetRandomRound(int level) const {
  switch (level) {
    case 1: return GetEasyRandomRound();
    case 2: return GetMediumRandomRound();
    case 3: return GetHardRandomRound();
    // An unknown level gives null without the warning that an empty table logs.
    default: return nullptr;
  }
}
