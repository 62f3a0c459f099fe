// The calendar's information dialog (pages of how the daily challenge works) and the crown banner.
#pragma once

#include "screens/UIDialog.h"

#include "engine/Object.h"

#include <vector>

namespace eng {
class Animator;
}
namespace ui {
class UIButton;
}

// Template contract: pages "Page0", "Page1", ... under the dialog, buttons "uiPagePrevBtn",
// "uiPageNextBtn", "uiConfirmBtn". Paging wraps round at both ends.
class UIDailyInfo_kd : public UIDialog {
 public:
  std::vector<eng::GameObject*> uiPageList;
  ui::UIButton* uiPagePrevBtn = nullptr;
  ui::UIButton* uiPageNextBtn = nullptr;
  ui::UIButton* uiConfirmBtn = nullptr;
  int pageIndex = 0;

  void Awake() override;
  void Build();
  void OnNextPage();
  void OnPrevPage();
  void ShowPage();

 private:
  bool built_ = false;
};

// The banner over the calendar while a crown is won: shown with its clip from the start.
class UIDaily30GetCrown_kd : public eng::Component {
 public:
  static constexpr const char* CLIP = "AM_Daily_Banner";
  eng::Animator* ani = nullptr;
  void Show(bool show);
};
