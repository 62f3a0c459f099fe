// The running game's score, move count and clock, and the running-score record a saved game carries.
#pragma once

#include "services/Singleton.h"
#include "table/TableHost.h"

#include <string>

// Scored and counted by the move history; the clock starts with the first move after a
// reset or a pause and stands still from a pause until the next move.
class Stats_kd : public Singleton<Stats_kd>, public MoveScorer {
 public:
  int score = 0;
  int moves = 0;
  int timeElapse = 0;  // seconds of play accumulated up to the last pause
  int startTime = 0;   // Unix seconds at which the clock last started; 0 when it has not run since Reset
  bool pause = true;   // the clock stands still
  std::string lastFormatTime = "00:00";

  // The store key of the running-score record.
  static const std::string& saveDataName();

  // Fills the move history's scorer hook while it lives.
  void Awake() override;
  void OnDestroy() override;
  // Going to the background stops the clock; coming back does not restart it.
  void OnApplicationPause(bool paused) override;

  void Reset();
  void StartCounting();
  void Pause();
  // A move or an undo: starts a standing clock, then counts the move.
  void AddMoves() override;
  // Score values of moves; each returns the value the move records.
  int Move2Site() override;
  int MoveOutSite() override;
  int FlipCard() override;
  int DrawCard() override;
  void MinusScore(int s);
  // The win bonus: 60000 / seconds + 2000 / moves.
  void SetWin();

  // The clock text, brought up to date while the clock runs.
  const std::string& time();
  void UpdateTime();

  std::string ToJsonString() const;
  // Takes score, moves and play time from a record (missing fields read as 0, and so does a
  // value that is no whole number from 0 up, with a warning naming its key; a text that is
  // not a record reads as all 0) and sets the clock text from the play time; `startTime`
  // and `pause` stay as they are. Every count stops at the top of the int range.
  void FromJsonString(const std::string& data);

  // "{0:D2}:{1:D2}", or "{0:D2}:{1:D2}:{2:D2}" from an hour on.
  static std::string FormatTime(int seconds);

 private:
  static int Now();
  void SetClockText(int seconds);
  int shownSeconds_ = 0;  // the seconds lastFormatTime shows
};
