// Clip end events of a card's shake and show animations.
#include "table/CardShake.h"

void CardShake::Awake() {
  BindMethod("OnShakeStop", [this](const std::string&) { OnShakeStop(); });
  BindMethod("OnFlipStop", [this](const std::string&) { OnFlipStop(); });
}

void CardShake::OnShakeStop() {
  if (cb) cb();
}

void CardShake::OnFlipStop() {
  if (flipCB) flipCB();
}
