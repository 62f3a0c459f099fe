// One day cell of the monthly calendar: number, crowns, selection and "new" marks, and its clips.
#pragma once

#include "engine/Clock.h"
#include "engine/Math.h"
#include "engine/Object.h"

#include <functional>

namespace eng {
class Animator;
}
namespace ui {
class UILabel;
}

// Template contract ("Prefabs/normal/Date", children by name): the label "uiNumber", the objects
// "uiIconCrown", "uiIconPlatinumCrown", "uiTodayIcon" (selection), "uiBefore" (a playable day),
// "uiNewTipGo"; a tappable widget on the cell's own object and an Animator holding the clips
// "AM_DataGetCrown" and "AM_DataGetCrown2".
class UIDate : public eng::Component {
 public:
  static constexpr const char* TEMPLATE = "Prefabs/normal/Date";
  static constexpr const char* CROWN_CLIP = "AM_DataGetCrown";
  static constexpr const char* PLATINUM_CLIP = "AM_DataGetCrown2";

  bool clickable = false;
  ui::UILabel* uiNumber = nullptr;
  eng::GameObject* uiIconCrown = nullptr;
  eng::GameObject* uiIconPlatinumCrown = nullptr;
  eng::GameObject* uiTodayIcon = nullptr;
  eng::GameObject* uiBefore = nullptr;
  eng::GameObject* uiNewTipGo = nullptr;
  int year = 0, month = 0, day = 0;
  eng::Animator* ani = nullptr;
  // A tap on the cell (the calendar decides whether it counts).
  std::function<void(UIDate*)> onTap;

  static UIDate* Create(eng::GameObject* parent, eng::Vec2 position);
  void Awake() override;

  void Set(int year, int month, int day, bool isCrown, bool isPlatinumCrown, bool isSelected, bool isBefore);
  void ShowCrown(bool isShow, bool playAni);
  void ShowPlatinumCrown(bool isShow, bool playAni);
  void Show(bool show);
  void SetClickable(bool on) { clickable = on; }
  void SetSelected(bool selected);
  void ShowNewTip(bool show);
  bool Equal(eng::CivilDate dt) const;
  eng::CivilDate Date() const { return {year, month, day}; }

 private:
  void Bind();
  bool bound_ = false;
};
