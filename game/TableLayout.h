// Spreads the eight columns and the row of free cells and foundations across the screen's
// width, so the table fits every phone from 9:20 to 9:16; the piles' heights are scene data.
#pragma once

#include "engine/Object.h"

#include <string>
#include <vector>

class CardSlot_kd;

class TableLayout : public eng::Component {
 public:
  void Configure(const eng::Json& d) override;
  void Awake() override;
  void LateUpdate() override;

  float minPitch = 72;  // a 68-unit card plus a small gap, at the narrowest screen
  float maxPitch = 88;
  float margin = 4;     // left and right of the outer cards

  // Column pitch for a screen this many units wide.
  float PitchFor(float widthUnits) const;
  // Places the piles for the current screen width; `relayCards` lays their cards out again
  // (the screen changed size during play).
  void Apply(bool relayCards);

 private:
  std::vector<std::string> columnNames_, topRowNames_;
  std::vector<CardSlot_kd*> columns_, topRow_;
  float appliedWidth_ = -1;
};
