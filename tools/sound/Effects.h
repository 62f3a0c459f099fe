// The game's named sound effects and its background music, synthesised into buffers.
#pragma once

#include <string>
#include <vector>

#include "tools/sound/Synth.h"

namespace fc::sound {

struct NamedSound {
  std::string name;  // the name the game asks for; the file is this name plus ".wav"
  Buffer samples;
};

std::vector<NamedSound> MakeEffects();
// A quiet, seamlessly looping piece for the table.
Buffer MakeMusic();

}  // namespace fc::sound
