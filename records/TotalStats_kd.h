// Lifetime statistics of finished games, one record per difficulty level, kept in the save store.
#pragma once

#include "services/Singleton.h"

#include "engine/Json.h"

#include <string>

// Each level has its own record; the totals are combined on demand. Every change is written
// through to the store before the operation returns.
//
// Winning streak: a win after a win adds one, a win after a loss (or on a fresh or reset
// record) starts at one, and a loss sets it to zero. The streak is therefore the run of wins
// that the level's latest games end with.
class TotalStats_kd : public Singleton<TotalStats_kd> {
 public:
  // The record of one level (and the shape of the totals). Field order is the order of the
  // keys in the stored JSON text.
  class Stats_kd {
   public:
    int gamePlayed = 0;
    int gameWon = 0;
    int winningStreak = 0;
    bool lastGameResult = false;
    int bestMoves = 0;        // 0: no win yet
    int bestScore = 0;        // 0: no win yet
    int bestTime = 0;         // whole seconds; 0: no win yet
    int cumulativeScore = 0;  // a loss adds 0
    int historyPlayed = 0;    // filled only in the totals record

    // Share of wins, "0%" without wins, else e.g. "33.33%".
    std::string WinPercentage() const;
    // "--:--" without a win, else minutes and seconds ("05:00").
    std::string BestTime() const;
    std::string ToString() const;

    eng::Json ToJson() const;
    std::string ToJsonString() const;
    template <class Self, class F>
    static void Fields(Self& r, F&& f) {
      f("gamePlayed", r.gamePlayed, 0, eng::kCountMax);
      f("gameWon", r.gameWon, 0, eng::kCountMax);
      f("winningStreak", r.winningStreak, 0, eng::kCountMax);
      f("lastGameResult", r.lastGameResult);
      f("bestMoves", r.bestMoves, 0, eng::kCountMax);
      f("bestScore", r.bestScore, 0, eng::kCountMax);
      f("bestTime", r.bestTime, 0, eng::kCountMax);
      f("cumulativeScore", r.cumulativeScore, 0, eng::kCountMax);
      f("historyPlayed", r.historyPlayed, 0, eng::kCountMax);
    }
    // A missing key keeps the fresh value and an unknown key is ignored; false when the text
    // is not a JSON object (the record is then left fresh).
    bool FromJsonString(const std::string& text);
  };

  static constexpr const char* DIFF1_KEY = "diff1Stats_kd";
  static constexpr const char* DIFF2_KEY = "diff2Stats_kd";
  static constexpr const char* DIFF3_KEY = "diff3Stats_kd";
  static constexpr const char* HISTORY_PLAYED_KEY = "historyPlayed_kd";

  int historyPlayed = 0;  // over all levels since the store was new; a reset keeps it
  Stats_kd diff1Stats;
  Stats_kd diff2Stats;
  Stats_kd diff3Stats;

  // Loads the three level records and the games-played counter.
  void Awake() override;

  // Records one finished game at the level (2 and 3 pick their levels, anything else level 1)
  // and stores the level's record and the games-played counter.
  void SetGameStats(int cardDiff, bool result, int score, int moves, int time);
  bool IsNewBestScore(int cardDiff, int score);
  bool IsNewBestMoves(int cardDiff, int moves);
  bool IsNewBestTime(int cardDiff, int time);

  // The three levels combined, as a new record owned by the caller.
  Stats_kd GetTotalStats();
  // The live level records.
  Stats_kd& GetDiff1Stats() { return diff1Stats; }
  Stats_kd& GetDiff2Stats() { return diff2Stats; }
  Stats_kd& GetDiff3Stats() { return diff3Stats; }

  void ResetDiff1Data();
  void ResetDiff2Data();
  void ResetDiff3Data();
  // The three level resets in order; the games-played counter keeps its value.
  void ResetData();

 private:
  Stats_kd& Level(int cardDiff);
  static const char* KeyOf(int cardDiff);
  void StoreLevel(int cardDiff);
  static void LoadLevel(const char* key, Stats_kd& into);
};
