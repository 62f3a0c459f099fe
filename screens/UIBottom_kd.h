// The bottom bar under the table: options, daily calendar, game menu, hint and undo, the slide
// button that trades the bar for the host's advertising banner, and the cross-promotion button.
#pragma once

#include "services/Callback.h"

#include "engine/Object.h"

namespace eng {
class TweenPosition;
class TweenRotation;
}  // namespace eng
namespace ui {
class TweenAlpha;
class UIButton;
}  // namespace ui

// The bar is in view at creation. Sliding it away plays its four tweens forward (arrow, promo
// button, bar, slide button) and asks the host for the banner; sliding it back plays them in
// reverse and hides the banner, so the banner shows exactly while the bar is out of view.
//
// Template contract (children found by name anywhere below the bar): the buttons "uiOptionBtn",
// "uiRankBtn", "uiGameBtn", "uiHintBtn", "uiUndoBtn", "AdsBtn" (each with a UIButton); the slide
// button "uiUpDownBtn" (a TweenPosition, and its child with the arrow's TweenRotation); the
// background "uiBackGroundGo"; "Slide" carrying the bar's TweenPosition; the attention marks
// "uiOptionTipGo" and "uiDailyTipGo"; the flashing highlight "uiTweenFlashing" (a TweenAlpha).
// The cross-promotion panel "Ads_Panel" with its pages "Ads_Panel1" and "Ads_Panel2" is looked
// up in the scene; while the scene has none, the promotion button stays hidden.
class UIBottom_kd : public eng::Component {
 public:
  ui::UIButton* uiOptionBtn = nullptr;
  ui::UIButton* uiRankBtn = nullptr;
  ui::UIButton* uiGameBtn = nullptr;
  ui::UIButton* uiHintBtn = nullptr;
  ui::UIButton* uiUndoBtn = nullptr;
  eng::GameObject* uiUpDownBtn = nullptr;
  eng::TweenRotation* uiUpDownAni = nullptr;
  eng::GameObject* uiBackGroundGo = nullptr;
  eng::TweenPosition* uiTween = nullptr;
  eng::TweenPosition* uiTweenUpdownBtn = nullptr;
  eng::TweenPosition* uiCurAdsAni = nullptr;
  bool menuShowing = true;
  eng::GameObject* uiOptionTipGo = nullptr;
  eng::GameObject* uiDailyTipGo = nullptr;
  ui::TweenAlpha* uiTweenFlashing = nullptr;
  eng::GameObject* Ads_Panel = nullptr;
  eng::GameObject* Ads_Panel1 = nullptr;
  eng::GameObject* Ads_Panel2 = nullptr;
  ui::UIButton* AdsBtn = nullptr;

  // What the buttons ask of the game, after the bar has sent its own button report; the
  // controller wires them when it binds the bar. An unwired button reports and does nothing.
  Callback<> onOptionClick;  // the options screen
  Callback<> onRankClick;    // the daily calendar
  Callback<> onGameClick;    // the game menu
  Callback<> onHintClick;
  Callback<> onUndoClick;
  Callback<> onAdsClick;     // the cross-promotion panel was opened
  Callback<> onSignInClick;

  // Binds the buttons to the handlers below (replacing any others) and the taps on the slide
  // button and on the background to the toggling ShowMenu.
  void Awake() override;

  // Toggles: slides the bar away when it is in view, back when it is not (the tapped object
  // is not used), and reports the new state as a tab change.
  void ShowMenu(eng::GameObject* go);
  // Slides the bar away when it is in view; otherwise nothing. A card's tap or drag calls it.
  void ShowMenu();
  void ShowOptionTips(bool show);
  void ShowDailyTips(bool show);
  // true: the highlight shows and pulses, and a bar slid away comes back into view to show
  // it; false: the highlight is hidden.
  void ShowFlashing(bool show);
  bool IsFlashing() const;
  void OnGooglePlusBtn();

  void OnOptionBtn();
  void OnRankBtn();
  void OnGameBtn();
  void OnHintBtn();
  void OnUndoBtn();
  void OnAdsBtn();

 private:
  void Bind();
  void SlideAway();
  bool bound_ = false;
};
