// The program's own parts of the game scene: the desktop keys and the solver's demo player.
#pragma once

namespace eng {
class Engine;
}

// Registers the component types the program adds to scene data (the desktop keys).
void RegisterAppComponents();
// Puts the desktop keys and the demo player on the game scene's controller, now and after
// every later scene load; a scene without a controller gets nothing.
void AttachToGame(eng::Engine& engine);
