// The top bar: score, move count and clock of the running game.
#pragma once

#include "engine/Object.h"

#include <string>

namespace ui {
class UILabel;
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

  void Awake() override;
  void FixedUpdate() override;
  // Writes the current values at once (a deal or a resume should not wait for the next step).
  void Refresh();

 private:
  void Bind();
  bool bound_ = false;
  int shownScore_ = -1, shownMoves_ = -1;
  long long shownDeal_ = -1;
};
