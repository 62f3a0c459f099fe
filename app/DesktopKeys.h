// Keyboard shortcuts of the desktop build: Ctrl+Z undo, H hint, Ctrl+N new game.
#pragma once

#include "engine/Object.h"

class GameControl_kd;

// Each key does what its button does, through the same gates: it counts as a touch of the
// table (the idle timer restarts and a shining hint frame goes), and the new game asks for
// the full-screen advertisement first like the menu's button. Keys wait while a dialog or
// the game menu covers the table.
class DesktopKeys : public eng::Component {
 public:
  void Update() override;

 private:
  void NewGame(GameControl_kd& ctrl);
};
