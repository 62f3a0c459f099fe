// Entry points of the art generator's parts that main() strings together.
#pragma once

#include <string>

#include "tools/art/Atlas.h"

namespace fc::art {

void AddInterface(Atlas& atlas);  // panels, buttons, icons, crowns, badges
bool WriteBackdrops(const std::string& dir);
// Draws all 52 faces of every style and all backs, composed from the atlas written in atlasDir.
bool WriteContactSheet(const std::string& atlasDir, const std::string& out, int onlyStyle, double pxPerUnit);
// Every non-card sprite of the atlas on a grid, for looking at the interface art.
bool WriteInterfaceSheet(const std::string& atlasDir, const std::string& out);

}  // namespace fc::art
