// Attaches the desktop keys and the demo player to the game scene's controller.
#include "app/AttachToGame.h"

#include "app/Demo.h"
#include "app/DesktopKeys.h"
#include "game/GameControl_kd.h"

#include "engine/Engine.h"
#include "engine/Resources.h"

namespace {

void AttachNow(eng::Engine& engine) {
  GameControl_kd* ctrl = GameControl_kd::gameControl;
  if (!ctrl) return;
  if (!ctrl->GetComponent<DesktopKeys>()) ctrl->gameObject->AddComponent<DesktopKeys>();
  Demo::Find(engine);
}

}  // namespace

void RegisterAppComponents() { eng::ComponentRegistry::Register<DesktopKeys>("DesktopKeys"); }

void AttachToGame(eng::Engine& engine) {
  AttachNow(engine);
  engine.sceneLoaded = [&engine](const std::string&) { AttachNow(engine); };
}
