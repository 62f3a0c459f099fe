// Reading the look settings against the art that ships.
#include "services/SettingLooks.h"

#include "services/GameSetting_kd.h"
#include "ui/Atlas.h"

#include "engine/Engine.h"
#include "engine/Resources.h"

#include <cstdio>

namespace looks {

std::string Backdrop(const GameSetting_kd& s) {
  const GameSetting_kd fresh;
  const std::string& name = s.backdrop;
  // A name is a file name, never a path: "../x" or "a/b" would reach outside the folder.
  const bool plain = !name.empty() && name.find_first_of("/\\") == std::string::npos && name != "." && name != "..";
  const eng::Resources& r = eng::Engine::Get().resources();
  const std::string base = kBackdropFolder + "/" + name;
  if (plain && (r.Exists(base + ".png") || r.Exists(base + ".jpg"))) return name;
  return fresh.backdrop;
}

std::string CardBack(const GameSetting_kd& s) {
  const ui::Atlas& atlas = ui::Atlas::Main();
  // Without art loaded (quiet tests) every name reads as given.
  if (atlas.Count() == 0 || atlas.HasSprite(s.cardback)) return s.cardback;
  return GameSetting_kd().cardback;
}

int Style(const GameSetting_kd& s) {
  return s.style >= 0 && s.style < GameSetting_kd::kCardStyleCount ? s.style : 0;
}

std::string StylePreview(int style) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "Card-Style-%02d", style + 1);
  return buf;
}

}  // namespace looks
