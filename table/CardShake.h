// Lets a card's shake and show clips hand control back to the card when they end.
#pragma once

#include "services/Callback.h"

#include "engine/Object.h"

// Sits on each style's animated object; the clips "AM_Card_Shake" and "AM_Card_Show" call
// OnShakeStop / OnFlipStop from their end events.
class CardShake : public eng::Component {
 public:
  Callback<> cb;      // the shake has ended
  Callback<> flipCB;  // the turn face up has ended

  void Awake() override;
  void OnShakeStop();
  void OnFlipStop();
};
