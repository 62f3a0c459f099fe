// The repeating sprite animation.
#include "services/Delay.h"

#include "ui/Effects.h"

// Starts an endless loop whose count rises each round, even when the object has no animation.
void Delay::Start() { StartRoutine(Repeat()); }

eng::Routine Delay::Repeat() {
  for (;;) {
    if (auto* ani = GetComponent<ui::UISpriteAnimation>()) ani->Play();
    ++plays;
    co_await eng::WaitForSeconds{REPEAT_SECONDS};
  }
}
