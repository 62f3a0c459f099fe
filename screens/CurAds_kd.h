// The cross-promotion panel: the maker's other games on two pages, the second with the
// leave-the-game question.
#pragma once

#include "services/Callback.h"

#include "engine/Object.h"

#include <functional>
#include <string>
#include <vector>

namespace ui {
class UIButton;
}

class CurAds_kd : public eng::Component {
 public:
  // One sibling game: its button name (present once on each page), its label for analytics
  // and what the host is asked to open.
  struct SiblingApp {
    const char* button;
    const char* label;
    const char* package;
  };
  static const std::vector<SiblingApp>& SiblingApps();

  std::vector<ui::UIButton*> appBtns;  // each sibling game twice, page 1 first
  ui::UIButton* yesBtn = nullptr;
  ui::UIButton* NoBtn = nullptr;
  ui::UIButton* CloseBtn = nullptr;
  ui::UIButton* pageBtn = nullptr;  // page 1's way to the leave question
  eng::GameObject* page1 = nullptr;
  eng::GameObject* page2 = nullptr;

  // Yes: the game is left (the controller saves, reports and asks the host to close).
  Callback<> onExit;
  // The page with the leave question was opened.
  Callback<> onExitPage;
  // The controller's `ads_type`: 1 reports "Game", anything else "Exit".
  std::function<int()> adsType;

  void Awake() override;
  void Hide();
  void ShowPage(int page);

 private:
  void OnAppBtn(const SiblingApp& app);
};
