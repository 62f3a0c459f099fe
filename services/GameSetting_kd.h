// The player's settings: typed fields loaded from the store at creation and all written back on every change.
#pragma once

#include "services/Singleton.h"

#include <string>

// Integer switches hold 1 for on and 0 for off. Writers assign a field and call Save() at
// once; Save() rewrites every stored setting and flushes, so the store always holds the
// current values.
class GameSetting_kd : public Singleton<GameSetting_kd> {
 public:
  // Card-front styles shipped in the atlas ("Card-Style-01" .. "Card-Style-08").
  static constexpr int kCardStyleCount = 8;

  int hint = 1;
  int sound = 1;
  int music = 1;
  int cardMode = 1;  // cards per stock tap: 1 or 3
  int timeMoves = 1;
  int leftHanded = 0;
  int scoring = 1;
  std::string backdrop = "BG01";
  std::string cardback = "Card-Back-BG-01";
  int style = 0;  // 0 .. kCardStyleCount - 1
  int googleSigned = 0;
  int notify = 1;
  int rateNotice = 0;  // stage of the rating prompt; memory only, 0 at every start
  int newCardbackNotice = 1;
  int firstPlay = 1;
  std::string lastDailyNotice;  // "MM/dd/yyyy" or empty
  std::string language;         // empty: follow the device language
  int moveable = 1;
  int diff = 1;  // difficulty level 1 .. 3
  // Where new deals come from: 0 the built-in tables, 1 endless numbered deals.
  int dealSource = 0;
  // Endless deals: per level (easy, medium, hard) the number a new game starts looking from.
  int endlessNext[3] = {1, 1, 1};
  // Per level, the deal graded (in this run or an earlier one) as the first of the level at or
  // after endlessNext; 0 when not known. Lets a new start deal at once.
  int endlessReady[3] = {0, 0, 0};
  int winnableMark = 1;   // the solver's "still winnable?" mark beside the score
  int solverCompare = 1;  // after a win: the player's moves beside the solver's

  void Awake() override;

  // Reads every stored setting; an absent key, a value of the other kind or a value out of
  // its range gives that field's default (nothing is written until the next Save).
  void Load();
  // Writes every stored setting in load order and flushes the store.
  void Save();
};
