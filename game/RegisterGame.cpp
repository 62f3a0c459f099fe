// The game's component types that scene and template data may name.
#include "game/RegisterGame.h"

#include "engine/Resources.h"

void RegisterGameComponents() {}
