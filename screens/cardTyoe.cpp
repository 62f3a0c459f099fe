// The game-kind chooser's buttons and back key.
#include "screens/cardTyoe.h"

#include "ui/Controls.h"

#include "engine/Engine.h"

// Opens a game scene from each button in a fixed table, and toggles an exit panel with the back
// key. Both ways out, loading a scene and confirming the exit, first run SaveWhatRuns so that a
// running game is stored before it goes away. Buttons the template lacks are skipped.
const std::vector<cardTyoe::SceneButton>& cardTyoe::SceneButtons() {
  static const std::vector<SceneButton> buttons{
      {"FreeCellBtn", "kongdang"}, {"KlondikeBtn", "main"}, {"SpiderBtn", "spider"}, {"PyramidBtn", "pyramid"}};
  return buttons;
}

void cardTyoe::Awake() {
  exit_panel = gameObject->FindDeep("exit_panel");
  exit_yes = gameObject->FindDeepComponent<ui::UIButton>("exit_yes");
  exit_no = gameObject->FindDeepComponent<ui::UIButton>("exit_no");
  for (const SceneButton& sb : SceneButtons())
    if (auto* b = gameObject->FindDeepComponent<ui::UIButton>(sb.button))
      b->SetClick([scene = std::string(sb.scene)] {
        SaveWhatRuns();
        eng::Engine::Get().LoadScene(scene);
      });
  if (exit_yes)
    exit_yes->SetClick([] {
      SaveWhatRuns();
      eng::Engine::Get().host().Call("quitSelf", {});
    });
  if (exit_no)
    exit_no->SetClick([this] {
      if (exit_panel) exit_panel->SetActive(false);
    });
}

void cardTyoe::Update() {
  // Without an exit panel the key does nothing here.
  if (!exit_panel || !eng::Engine::Get().input.GetKeyDown(27)) return;
  exit_panel->SetActive(!exit_panel->activeSelf());
}

void cardTyoe::SaveWhatRuns() {
  eng::Engine& e = eng::Engine::Get();
  // Pause(true) gives the notice that saves; Pause(false) follows at once so the engine is not
  // left paused for the scene load or the quit call.
  e.Pause(true);
  e.Pause(false);
}
