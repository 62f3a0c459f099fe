// Makes the game's component types available to its scenes and templates by name.
#pragma once

void RegisterGameComponents();
