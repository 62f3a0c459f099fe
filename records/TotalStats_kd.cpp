// Recording finished games per level, the bests, the combined totals and their stored texts.
#include "records/TotalStats_kd.h"

#include "services/GameSaveData.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

// Minutes and seconds of a duration, minutes not wrapped into hours (3725 s read 62:05).
std::string MinutesSeconds(int seconds) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d:%02d", seconds / 60, seconds % 60);
  return buf;
}

// A stored counter: decimal digits, optionally signed, nothing else. Anything else reads as 0.
int ParseCounter(const std::string& text) {
  int value = 0;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  if (first != last && *first == '+') ++first;
  auto [end, ec] = std::from_chars(first, last, value);
  if (ec != std::errc{} || end != last) return 0;
  return value;
}

// Counters stop at the largest int instead of overflowing.
void Bump(int& counter, int by = 1) {
  const long long sum = static_cast<long long>(counter) + by;
  counter = static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Smallest of the values that are not 0; 0 when all are.
int SmallestSet(std::initializer_list<int> values) {
  int best = 0;
  for (int v : values)
    if (v != 0 && (best == 0 || v < best)) best = v;
  return best;
}

}  // namespace

// --- the level record ---------------------------------------------------------------------

std::string TotalStats_kd::Stats_kd::WinPercentage() const {
  if (gamePlayed == 0 || gameWon == 0) return "0%";
  // The share is taken in single precision and rounded to four places (ties to even), as
  // the statistics screen has always shown it: 1 in 3 reads 33.33%.
  float share = static_cast<float>(gameWon) / static_cast<float>(gamePlayed);
  double rounded = std::nearbyint(static_cast<double>(share) * 10000.0) / 10000.0;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.15g%%", rounded * 100.0);
  return buf;
}

std::string TotalStats_kd::Stats_kd::BestTime() const { return bestTime == 0 ? "--:--" : MinutesSeconds(bestTime); }

std::string TotalStats_kd::Stats_kd::ToString() const {
  return "Stats_kd gamePlayed = " + std::to_string(gamePlayed) + ",gameWon = " + std::to_string(gameWon) +
         ",winningStreak = " + std::to_string(winningStreak) +
         ",lastGameResult = " + (lastGameResult ? "True" : "False") + ",bestMoves = " + std::to_string(bestMoves) +
         ",bestScore = " + std::to_string(bestScore) + ",bestTime = " + std::to_string(bestTime) +
         ",cumulativeScore = " + std::to_string(cumulativeScore);
}

eng::Json TotalStats_kd::Stats_kd::ToJson() const { return eng::WriteFields(*this); }

std::string TotalStats_kd::Stats_kd::ToJsonString() const { return ToJson().dump(); }

bool TotalStats_kd::Stats_kd::FromJsonString(const std::string& text) {
  auto j = eng::ParseJson(text);
  if (!j || !j->is_object()) return false;
  eng::ReadFields(*j, *this);
  return true;
}

// --- the statistics -----------------------------------------------------------------------

void TotalStats_kd::Awake() {
  LoadLevel(DIFF1_KEY, diff1Stats);
  LoadLevel(DIFF2_KEY, diff2Stats);
  LoadLevel(DIFF3_KEY, diff3Stats);
  std::string count = GameSaveData::Instance()->Load(HISTORY_PLAYED_KEY);
  historyPlayed = count.empty() ? 0 : ParseCounter(count);
}

void TotalStats_kd::LoadLevel(const char* key, Stats_kd& into) {
  GameSaveData* store = GameSaveData::Instance();
  std::string text = store->Load(key);
  into = Stats_kd{};
  // A text that is not a record (damaged store, foreign value) counts as no record at all:
  // the level starts fresh and the fresh record replaces it, as for a new store.
  if (text.empty() || !into.FromJsonString(text)) {
    into = Stats_kd{};
    store->Save(key, into.ToJsonString());
  }
}

TotalStats_kd::Stats_kd& TotalStats_kd::Level(int cardDiff) {
  if (cardDiff == 2) return diff2Stats;
  if (cardDiff == 3) return diff3Stats;
  return diff1Stats;
}

const char* TotalStats_kd::KeyOf(int cardDiff) {
  if (cardDiff == 2) return DIFF2_KEY;
  if (cardDiff == 3) return DIFF3_KEY;
  return DIFF1_KEY;
}

void TotalStats_kd::StoreLevel(int cardDiff) { GameSaveData::Instance()->Save(KeyOf(cardDiff), Level(cardDiff).ToJsonString()); }

void TotalStats_kd::SetGameStats(int cardDiff, bool result, int score, int moves, int time) {
  Stats_kd& s = Level(cardDiff);
  GameSaveData::Batch batch;
  Bump(historyPlayed);
  Bump(s.gamePlayed);
  if (result) Bump(s.gameWon);

  if (result) {
    if (!s.lastGameResult) s.winningStreak = 0;
    Bump(s.winningStreak);
  } else {
    s.winningStreak = 0;
  }
  s.lastGameResult = result;

  // A game with 0 moves or 0 seconds never replaces a best that is set.
  if (s.bestMoves == 0) s.bestMoves = moves;
  if (moves != 0 && moves < s.bestMoves) s.bestMoves = moves;
  if (s.bestScore == 0 || s.bestScore < score) s.bestScore = score;
  if (s.bestTime == 0) s.bestTime = time;
  if (time != 0 && time < s.bestTime) s.bestTime = time;

  Bump(s.cumulativeScore, score);

  StoreLevel(cardDiff);
  GameSaveData::Instance()->Save(HISTORY_PLAYED_KEY, historyPlayed);
}

bool TotalStats_kd::IsNewBestScore(int cardDiff, int score) { return Level(cardDiff).bestScore < score; }

bool TotalStats_kd::IsNewBestMoves(int cardDiff, int moves) {
  const Stats_kd& s = Level(cardDiff);
  return s.bestMoves == 0 || s.bestMoves > moves;
}

bool TotalStats_kd::IsNewBestTime(int cardDiff, int time) {
  const Stats_kd& s = Level(cardDiff);
  return s.bestTime == 0 || s.bestTime > time;
}

TotalStats_kd::Stats_kd TotalStats_kd::GetTotalStats() {
  const Stats_kd &a = diff1Stats, &b = diff2Stats, &c = diff3Stats;
  Stats_kd t;
  t.gamePlayed = a.gamePlayed + b.gamePlayed + c.gamePlayed;
  t.gameWon = a.gameWon + b.gameWon + c.gameWon;
  t.cumulativeScore = a.cumulativeScore + b.cumulativeScore + c.cumulativeScore;
  t.winningStreak = std::max({a.winningStreak, b.winningStreak, c.winningStreak});
  t.bestScore = std::max({a.bestScore, b.bestScore, c.bestScore});
  t.bestMoves = SmallestSet({a.bestMoves, b.bestMoves, c.bestMoves});
  t.bestTime = SmallestSet({a.bestTime, b.bestTime, c.bestTime});
  // Stores older than the counter know only the level counts; the next recorded game stores
  // the raised value.
  if (historyPlayed < t.gamePlayed) historyPlayed = t.gamePlayed;
  t.historyPlayed = historyPlayed;
  t.lastGameResult = false;
  return t;
}

void TotalStats_kd::ResetDiff1Data() {
  diff1Stats = Stats_kd{};
  StoreLevel(1);
}

void TotalStats_kd::ResetDiff2Data() {
  diff2Stats = Stats_kd{};
  StoreLevel(2);
}

void TotalStats_kd::ResetDiff3Data() {
  diff3Stats = Stats_kd{};
  StoreLevel(3);
}

void TotalStats_kd::ResetData() {
  ResetDiff1Data();
  ResetDiff2Data();
  ResetDiff3Data();
}
