// The game's component types that scene and template data may name.
#include "game/RegisterGame.h"

#include "services/bgMusicContrl.h"

#include "engine/Resources.h"

void RegisterGameComponents() {
  eng::ComponentRegistry::Register<bgMusicContrl>("bgMusicContrl");
}
