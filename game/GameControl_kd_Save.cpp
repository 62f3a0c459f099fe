// Saving the running game to the store, checking and rebuilding a saved one, and the pause handler.
#include "game/GameControl_kd.h"

#include "game/Stats_kd.h"
#include "game/Utils.h"
#include "services/GameSaveData.h"
#include "services/GAStats.h"
#include "table/CardAnchor_kd.h"
#include "table/CardDeck_kd.h"
#include "table/CardDeposit_kd.h"
#include "table/CardDraw_kd.h"
#include "table/CardSite_kd.h"
#include "table/MoveCardCtrl_kd.h"
#include "table/MoveHistory_kd.h"

#include "engine/Json.h"
#include "engine/Log.h"

#include <array>
#include <cstdio>

namespace {

const std::string kPrefix = "SaveHistory_";
const std::string kGameTypeKey = "SaveHistory_GameType";
const std::string kDateTimeKey = "SaveHistory_DateTime";

std::string Key(const CardSlot_kd* pile) { return kPrefix + pile->type; }

// "MM/dd/yyyy": two-digit month and day, four-digit year.
std::string FormatDate(const eng::CivilDate& d) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", d.month % 100, d.day % 100, d.year % 10000);
  return buf;
}

// Exactly the "MM/dd/yyyy" pattern, and a real day.
std::optional<eng::CivilDate> ParseDate(const std::string& s) {
  if (s.size() != 10 || s[2] != '/' || s[5] != '/') return std::nullopt;
  for (size_t i : {0u, 1u, 3u, 4u, 6u, 7u, 8u, 9u})
    if (s[i] < '0' || s[i] > '9') return std::nullopt;
  auto num = [&](size_t at, size_t n) {
    int v = 0;
    for (size_t i = at; i < at + n; ++i) v = v * 10 + (s[i] - '0');
    return v;
  };
  eng::CivilDate d{num(6, 4), num(0, 2), num(3, 2)};
  if (!eng::IsValidDate(d)) return std::nullopt;
  return d;
}

// One pile's saved text, checked on its own: a record at all, and what its kind can hold.
enum class PileKind { stock, waste, freeCell, foundation, column };

bool PileRecordFits(const CardSlot_kd::CardSlotData& r, PileKind kind, std::string& why) {
  if (kind == PileKind::freeCell && r.cards.size() > 1) {
    why = "a free cell holding " + std::to_string(r.cards.size()) + " cards";
    return false;
  }
  if (kind == PileKind::foundation)
    for (size_t i = 0; i < r.cards.size(); ++i)
      if (r.cards[i].rank != static_cast<int>(i) + 1 || r.cards[i].suit != r.cards[0].suit) {
        why = "a foundation that is not one suit up from the Ace";
        return false;
      }
  return true;
}

}  // namespace

// --- saving -----------------------------------------------------------------------------------

void GameControl_kd::SaveGameState() {
  if (Stats_kd* stats = Stats_kd::Instance()) stats->Pause();
  if (gameInit || isWin) return;
  // A resume in progress has not put its cards down yet: the store still holds that game.
  if (IsRoutineRunning(loadRoutine_)) return;
  if (IsDealing()) {
    // The table is half laid out; what must not happen is the game before it coming back.
    if (GameSaveData* save = GameSaveData::Instance()) save->Save(Stats_kd::saveDataName(), "");
    return;
  }
  SaveHistory();
}

void GameControl_kd::SaveHistory() {
  GameSaveData* save = GameSaveData::Instance();
  if (!save) return;
  // One transaction: a kill at any moment leaves the previous save or this one, never a mix.
  GameSaveData::Batch batch;
  // The running score, then every pile, then which game it is.
  if (Stats_kd* stats = Stats_kd::Instance()) save->Save(Stats_kd::saveDataName(), stats->ToJsonString());
  for (CardAnchor_kd* a : cardAnchorList) save->Save(Key(a), a->ToJsonString());
  for (CardDeposit_kd* c : cardDepositList) save->Save(Key(c), c->ToJsonString());
  for (CardSite_kd* s : cardSiteList) save->Save(Key(s), s->ToJsonString());
  if (cardDraw) save->Save(Key(cardDraw), cardDraw->ToJsonString());
  if (cardDeck) save->Save(Key(cardDeck), cardDeck->ToJsonString());
  save->Save(kGameTypeKey, std::to_string(static_cast<int>(gameType)));
  save->Save(kDateTimeKey, FormatDate(gameDateTime));
  SaveDealNumber();
}

void GameControl_kd::SetEmptyHistory() {
  GameSaveData* save = GameSaveData::Instance();
  if (!save) return;
  GameSaveData::Batch batch;
  for (CardDeposit_kd* c : cardDepositList) save->Save(Key(c), "");
  for (CardAnchor_kd* a : cardAnchorList) save->Save(Key(a), "");
  for (CardSite_kd* s : cardSiteList) save->Save(Key(s), "");
  if (cardDraw) save->Save(Key(cardDraw), "");
  if (cardDeck) save->Save(Key(cardDeck), "");
  save->Save(kGameTypeKey, "");
  save->Save(kDateTimeKey, "");
  save->Save(MoveHistory_kd::saveDataName(), "");
  save->Save(Stats_kd::saveDataName(), "");
}

void GameControl_kd::PostLastGameStats() {
  // The game being left unfinished is reported as failed, once; nothing dealt or played
  // since the last report (a first start) is no failed game. No statistics change here.
  const bool due = gameSinceReport;
  gameSinceReport = false;
  if (isWin || !due) return;
  if (GAStats* g = GAStats::Instance()) g->FailGame(GAStats::MissionText(static_cast<int>(gameType), gameDateTime));
}

// --- resuming ---------------------------------------------------------------------------------

bool GameControl_kd::LoadGame() {
  GameSaveData* save = GameSaveData::Instance();
  if (!save || !cardDeck || !cardDraw) return false;
  // Every part of the saved game must be there: score, stock and waste, the other piles, type and date.
  std::string jStats = save->Load(Stats_kd::saveDataName());
  eng::Log::Error("jStats = " + jStats, eng::LogAudience::LogFileOnly);
  if (jStats.empty()) return false;
  std::string jDeck = save->Load(Key(cardDeck));
  eng::Log::Error("deckJHistory = " + jDeck, eng::LogAudience::LogFileOnly);
  if (jDeck.empty()) return false;
  std::string jDraw = save->Load(Key(cardDraw));
  eng::Log::Error("drawJHistory = " + jDraw, eng::LogAudience::LogFileOnly);
  if (jDraw.empty()) return false;
  std::vector<std::string> jDepo, jAnchor, jSite;
  for (CardDeposit_kd* c : cardDepositList) jDepo.push_back(save->Load(Key(c)));
  for (CardAnchor_kd* a : cardAnchorList) jAnchor.push_back(save->Load(Key(a)));
  for (CardSite_kd* s : cardSiteList) jSite.push_back(save->Load(Key(s)));
  for (const auto* list : {&jDepo, &jAnchor, &jSite})
    for (const std::string& t : *list)
      if (t.empty()) return false;
  const std::string jType = save->Load(kGameTypeKey);
  if (jType.empty()) return false;
  const std::string jDate = save->Load(kDateTimeKey);
  if (jDate.empty()) return false;

  // Nothing is taken over until the whole save reads: the running score, a known game type,
  // a real date, and piles that together hold each of the 52 cards exactly once.
  auto refuse = [](const std::string& why) {
    eng::Log::Error("the saved game is not resumed: " + why);
    return false;
  };
  auto statsRecord = eng::ParseJson(jStats);
  if (!statsRecord || !statsRecord->is_object()) return refuse("the running score does not read");
  // The type and the date decide where a win is booked, so neither falls back on a default.
  if (jType != "0" && jType != "1") return refuse(kGameTypeKey + " \"" + jType + "\" is no game type");
  const std::optional<eng::CivilDate> date = ParseDate(jDate);
  if (!date) return refuse(kDateTimeKey + " \"" + jDate + "\" is no date");

  std::array<bool, 52> seen{};
  int cards = 0;
  auto check = [&](const std::string& text, PileKind kind, const std::string& pile) {
    std::string why;
    auto record = CardSlot_kd::ParseRecord(text, &why);
    if (!record || !PileRecordFits(*record, kind, why)) return refuse(pile + ": " + why);
    for (const CardBase_kd::CardData& c : record->cards) {
      const int id = c.suit * 13 + c.rank - 1;
      if (seen[static_cast<size_t>(id)]) return refuse(pile + " names a card that lies elsewhere too");
      seen[static_cast<size_t>(id)] = true;
      ++cards;
    }
    return true;
  };
  if (!check(jDeck, PileKind::stock, cardDeck->type) || !check(jDraw, PileKind::waste, cardDraw->type)) return false;
  for (size_t i = 0; i < jDepo.size(); ++i)
    if (!check(jDepo[i], PileKind::freeCell, cardDepositList[i]->type)) return false;
  for (size_t i = 0; i < jSite.size(); ++i)
    if (!check(jSite[i], PileKind::foundation, cardSiteList[i]->type)) return false;
  for (size_t i = 0; i < jAnchor.size(); ++i)
    if (!check(jAnchor[i], PileKind::column, cardAnchorList[i]->type)) return false;
  if (cards != static_cast<int>(deck.size())) return refuse(std::to_string(cards) + " cards on the table");

  gameType = jType == "1" ? GameType::daily : GameType::normal;
  gameDateTime = *date;
  LoadDealNumber();
  // 5. The game counts as begun once its cards lie on the table again, at the end of the rebuild.
  ShowFlashing(false);
  StopRoutine(loadRoutine_);
  loadRoutine_ = StartRoutine(DoLoadGame2(std::move(jStats), std::move(jDeck), std::move(jDraw), std::move(jSite),
                                          std::move(jAnchor), std::move(jDepo)));
  return true;
}

eng::Routine GameControl_kd::DoLoadGame2(std::string jStats, std::string jDeck, std::string jDraw,
                                         std::vector<std::string> jSite, std::vector<std::string> jAnchor,
                                         std::vector<std::string> jDepo) {
  // Whatever runs on the table stops.
  StopPlayHelpers();
  isWin = false;
  autoPlaying = false;
  movingList.clear();
  ShowCards(true);
  // The resumed game takes the table as it finds it; cleared first, so no card lies twice.
  for (CardSlot_kd* s : allCardSlot) s->Clear();
  ResetCardsState();
  if (MoveHistory_kd* history = MoveHistory_kd::Instance()) history->Clear();
  // One frame for the cleared table, then every pile from its record.
  co_await eng::WaitFrame{};
  cardDeck->FromJsonString(jDeck, deck);
  cardDraw->FromJsonString(jDraw, deck);
  for (size_t i = 0; i < cardDepositList.size() && i < jDepo.size(); ++i) cardDepositList[i]->FromJsonString(jDepo[i], deck);
  for (size_t i = 0; i < cardSiteList.size() && i < jSite.size(); ++i) cardSiteList[i]->FromJsonString(jSite[i], deck);
  for (size_t i = 0; i < cardAnchorList.size() && i < jAnchor.size(); ++i) cardAnchorList[i]->FromJsonString(jAnchor[i], deck);
  gameInit = false;
  gameSinceReport = true;
  // 4. The clock stays stopped until the next move.
  if (Stats_kd* stats = Stats_kd::Instance()) {
    stats->Pause();
    stats->FromJsonString(jStats);
  }
  RefreshTopBar();
  // A game saved with every column in order is offered its auto-complete at once.
  CheckGamePoint();
}

bool GameControl_kd::ResumeAtStart() {
  // A deal asked for on the command line is played instead of the saved game.
  if (!FirstDeal().empty()) return false;
  return LoadGame();
}

// --- a store that cannot keep the progress ---------------------------------------------------

void GameControl_kd::CheckStoreTrouble() {
  GameSaveData* save = GameSaveData::Instance();
  if (!save || !uiMessageBox) return;
  const std::optional<eng::StoreReport> report = save->TakeTrouble();
  if (!report) return;
  if (report->trouble == eng::StoreTrouble::diskFull) {
    ShowMessageBox(Utils::GetLocalizationValue("Storage is full"));
    return;
  }
  std::string text = Utils::GetLocalizationValue("Progress cannot be saved");
  if (const size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, report->why);
  ShowMessageBox(text);
}

// --- the application going to the background and coming back ---------------------------------

void GameControl_kd::OnApplicationPause(bool pauseStatus) {
  if (pauseStatus) {
    // The finger is gone when the game comes back: the held cards go home and are saved there.
    CancelDrags();
    SaveGameState();
    StopWinnableCheck();
    return;
  }
  // Back in the foreground: the clock restarts with the next move; a due thank-you or
  // rating prompt shows; the solver looks at the table again.
  ResumeWinnableCheck();
  OnResumeRate();
}
