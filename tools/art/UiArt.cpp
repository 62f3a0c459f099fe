// Interface sprites: 9-slice panels and buttons, bar icons, toggles, progress bars, crowns, ribbons, language badges.
#include "tools/art/Art.h"

namespace fc::art {

void AddInterface(Atlas& atlas) { (void)atlas; }

}  // namespace fc::art
