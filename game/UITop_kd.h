// The top bar: score, move count and clock of the running game.
#pragma once

#include "services/Callback.h"

#include "engine/Object.h"

#include <string>

namespace ui {
class UILabel;
class UISprite;
}

// Refreshed at every fixed step; a label is written only when its text changes.
class UITop_kd : public eng::Component {
 public:
  ui::UILabel* uiScore = nullptr;
  ui::UILabel* uiTime = nullptr;
  ui::UILabel* uiMoves = nullptr;
  // "Deal #N" in place of the clock's caption while an endless deal is played.
  ui::UILabel* uiDeal = nullptr;
  eng::GameObject* timeCaption = nullptr;
  // The "still winnable?" mark: a small pill beside the score with a coloured dot and a word,
  // green "Winnable", red "No way out", grey "..." while the solver thinks or could not tell.
  // A tap goes to the controller (the rewind offer).
  ui::UISprite* uiWinnable = nullptr;
  ui::UISprite* uiWinnableDot = nullptr;
  ui::UILabel* uiWinnableText = nullptr;
  Callback<> onMarkTap;
  // What the mark shows now: -1 hidden, else the verdict's number.
  int MarkShown() const { return shownMark_; }

  void Awake() override;
  void FixedUpdate() override;
  // Writes the current values at once (a deal or a resume should not wait for the next step).
  void Refresh();

 private:
  void Bind();
  bool bound_ = false;
  int shownScore_ = -1, shownMoves_ = -1;
  long long shownDeal_ = -1;
  int shownMark_ = -2;
};
