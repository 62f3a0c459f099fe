// The game's component types that scene and template data may name.
#include "game/RegisterGame.h"

#include "screens/BackKeyRouter.h"
#include "screens/UIDialog.h"
#include "screens/UIMessageBox.h"
#include "screens/UIMessageBoxNY.h"
#include "services/bgMusicContrl.h"

#include "engine/Resources.h"

void RegisterGameComponents() {
  eng::ComponentRegistry::Register<bgMusicContrl>("bgMusicContrl");
  eng::ComponentRegistry::Register<UIDialog>("UIDialog");
  eng::ComponentRegistry::Register<UIMessageBox>("UIMessageBox");
  eng::ComponentRegistry::Register<UIMessageBoxNY>("UIMessageBoxNY");
  eng::ComponentRegistry::Register<BackKeyRouter>("BackKeyRouter");
}
