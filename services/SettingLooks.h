// The looks the settings name, as the table can show them: a stored name the art does not
// have reads as the default, so a bad store never leaves the table or a preview blank.
#pragma once

#include <string>

class GameSetting_kd;

namespace looks {

inline const std::string kBackdropFolder = "Textures/UI/BG";

// The backdrop name to show: the setting when such a picture exists, else "BG01".
std::string Backdrop(const GameSetting_kd& s);
// The card back sprite to show: the setting when the atlas holds it, else "Card-Back-BG-01".
std::string CardBack(const GameSetting_kd& s);
// The card-front style to show, 0 .. 7.
int Style(const GameSetting_kd& s);
// "Card-Style-01" for style 0.
std::string StylePreview(int style);

}  // namespace looks
