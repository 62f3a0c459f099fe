// The game-kind chooser: four buttons that open a patience game's scene, and an exit panel
// that the back key opens and closes.
#pragma once

#include "engine/Object.h"

#include <string>
#include <vector>

namespace ui {
class UIButton;
}

class cardTyoe : public eng::Component {
 public:
  // The four scene buttons and the scene each opens; this game's is "kongdang".
  struct SceneButton {
    const char* button;
    const char* scene;
  };
  static const std::vector<SceneButton>& SceneButtons();

  ui::UIButton* exit_yes = nullptr;
  ui::UIButton* exit_no = nullptr;
  eng::GameObject* exit_panel = nullptr;

  void Awake() override;
  void Update() override;

 private:
  // A game scene being left keeps its game: everything gets the same notice as when the
  // phone sends the app to the background, which saves the running game.
  static void SaveWhatRuns();
};
