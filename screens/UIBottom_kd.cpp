// The bottom bar: its five buttons, the slide away and back with the host's banner, the
// attention marks, the flashing highlight and the cross-promotion button.
#include "screens/UIBottom_kd.h"

#include "services/AdSdk.h"
#include "services/Analytics.h"
#include "services/GAStats.h"
#include "ui/Controls.h"
#include "ui/Effects.h"
#include "ui/Events.h"

#include "engine/Animation.h"
#include "engine/Engine.h"

#include <functional>

namespace {

// Runs a bar that slides out of view and back, trading places with the advertising banner. Bind
// finds the widgets once and connects them; taps on the buttons are passed on through callbacks,
// some after an analytics report. The flag menuShowing holds the bar's state: the toggling
// ShowMenu, the one-way ShowMenu and ShowFlashing all decide by it, and SlideAway is the shared
// way out of view.
void BindButton(ui::UIButton* b, std::function<void()> fn) {
  if (b) b->SetClick(std::move(fn));
}

}  // namespace

void UIBottom_kd::Awake() { Bind(); }

void UIBottom_kd::Bind() {
  // The public show methods call Bind too, so they work even before Awake has run. The flag makes
  // later calls return at once instead of searching and binding again.
  if (bound_) return;
  bound_ = true;
  eng::GameObject* root = gameObject;
  uiOptionBtn = root->FindDeepComponent<ui::UIButton>("uiOptionBtn");
  uiRankBtn = root->FindDeepComponent<ui::UIButton>("uiRankBtn");
  uiGameBtn = root->FindDeepComponent<ui::UIButton>("uiGameBtn");
  uiHintBtn = root->FindDeepComponent<ui::UIButton>("uiHintBtn");
  uiUndoBtn = root->FindDeepComponent<ui::UIButton>("uiUndoBtn");
  AdsBtn = root->FindDeepComponent<ui::UIButton>("AdsBtn");
  uiUpDownBtn = root->FindDeep("uiUpDownBtn");
  uiBackGroundGo = root->FindDeep("uiBackGroundGo");
  uiOptionTipGo = root->FindDeep("uiOptionTipGo");
  uiDailyTipGo = root->FindDeep("uiDailyTipGo");
  uiTween = root->FindDeepComponent<eng::TweenPosition>("Slide");
  uiCurAdsAni = AdsBtn ? AdsBtn->GetComponent<eng::TweenPosition>() : nullptr;
  if (uiUpDownBtn) {
    uiTweenUpdownBtn = uiUpDownBtn->GetComponent<eng::TweenPosition>();
    uiUpDownAni = uiUpDownBtn->GetComponentInChildren<eng::TweenRotation>(true);
  }
  if (eng::GameObject* f = root->FindDeep("uiTweenFlashing")) uiTweenFlashing = f->GetComponent<ui::TweenAlpha>();

  // The cross-promotion panel belongs to the scene, not to the bar.
  eng::Engine& e = eng::Engine::Get();
  Ads_Panel = e.FindObject("Ads_Panel");
  Ads_Panel1 = Ads_Panel ? Ads_Panel->FindDeep("Ads_Panel1") : nullptr;
  Ads_Panel2 = Ads_Panel ? Ads_Panel->FindDeep("Ads_Panel2") : nullptr;
  // Without a panel in the scene the button would have nothing to open.
  if (AdsBtn && !Ads_Panel) AdsBtn->gameObject->SetActive(false);

  BindButton(uiOptionBtn, [this] { OnOptionBtn(); });
  BindButton(uiRankBtn, [this] { OnRankBtn(); });
  BindButton(uiGameBtn, [this] { OnGameBtn(); });
  BindButton(uiHintBtn, [this] { OnHintBtn(); });
  BindButton(uiUndoBtn, [this] { OnUndoBtn(); });
  BindButton(AdsBtn, [this] { OnAdsBtn(); });
  // The bar's background toggles the bar just as the slide button does.
  for (eng::GameObject* go : {uiUpDownBtn, uiBackGroundGo})
    if (go) ui::UIEventListener::Get(go)->onTap = [this, go] { ShowMenu(go); };
}

void UIBottom_kd::SlideAway() {
  if (uiUpDownAni) uiUpDownAni->PlayForward();
  if (uiCurAdsAni) uiCurAdsAni->PlayForward();
  if (uiTween) uiTween->PlayForward();
  if (uiTweenUpdownBtn) uiTweenUpdownBtn->PlayForward();
  // Changes as soon as the tweens start, not when they end, so a tap in the middle of a slide
  // already turns the bar round.
  menuShowing = false;
  if (AdSdk* ads = AdSdk::Instance()) {
    ads->showBannerAds();
    ads->visibilityBanner();
  }
}

void UIBottom_kd::ShowMenu(eng::GameObject*) {
  // Has to come before the tweens are used, since their pointers are null until the widgets are
  // bound.
  Bind();
  if (menuShowing) {
    SlideAway();
  } else {
    if (uiUpDownAni) uiUpDownAni->PlayReverse();
    if (uiCurAdsAni) uiCurAdsAni->PlayReverse();
    if (uiTween) uiTween->PlayReverse();
    if (uiTweenUpdownBtn) uiTweenUpdownBtn->PlayReverse();
    menuShowing = true;
    if (AdSdk* ads = AdSdk::Instance()) ads->hideBannerAds();
  }
  // Sent after the switch, so true means the bar has just come back. The overload without an
  // argument slides the bar away without this report.
  if (GAStats* g = GAStats::Instance()) g->ShowTab(menuShowing);
}

void UIBottom_kd::ShowMenu() {
  Bind();
  if (menuShowing) SlideAway();
}

void UIBottom_kd::ShowOptionTips(bool show) {
  Bind();
  if (uiOptionTipGo) uiOptionTipGo->SetActive(show);
}

void UIBottom_kd::ShowDailyTips(bool show) {
  Bind();
  if (uiDailyTipGo) uiDailyTipGo->SetActive(show);
}

void UIBottom_kd::ShowFlashing(bool show) {
  Bind();
  if (!uiTweenFlashing) return;
  uiTweenFlashing->gameObject->SetActive(show);
  if (!show) return;
  // Rewinds first, so a highlight shown a second time pulses from its start rather than from where
  // it last stopped.
  uiTweenFlashing->ResetToBeginning();
  uiTweenFlashing->PlayForward();
  // The highlight invites the next game: a bar slid away comes back so that it can be seen.
  if (!menuShowing) ShowMenu(nullptr);
}

// Read from the highlight object's own active flag, so no separate state has to be kept in step.
bool UIBottom_kd::IsFlashing() const { return uiTweenFlashing && uiTweenFlashing->gameObject->activeSelf(); }

void UIBottom_kd::OnGooglePlusBtn() { onSignInClick(); }

void UIBottom_kd::OnOptionBtn() {
  SendToBoth("Game_kd", "Button", "ShowOptions");
  // Opening the options counts as having seen the attention mark, so it is cleared before the
  // callback runs.
  ShowOptionTips(false);
  onOptionClick();
}

void UIBottom_kd::OnRankBtn() { onRankClick(); }

void UIBottom_kd::OnGameBtn() {
  SendToBoth("Game_kd", "Button", "play");
  onGameClick();
}

void UIBottom_kd::OnHintBtn() {
  SendToBoth("Game_kd", "Button", "ShowHint");
  onHintClick();
}

void UIBottom_kd::OnUndoBtn() {
  SendToBoth("Game_kd", "Button", "ShowUndo");
  onUndoClick();
}

void UIBottom_kd::OnAdsBtn() {
  SendToBoth("互推", "空档", "game");
  if (Ads_Panel) Ads_Panel->SetActive(true);
  // Page 1 is switched on and page 2 off, so the panel opens on its first page even if it was last
  // hidden while showing the leave question.
  if (Ads_Panel1 && !Ads_Panel1->activeSelf()) Ads_Panel1->SetActive(true);
  if (Ads_Panel2 && Ads_Panel2->activeSelf()) Ads_Panel2->SetActive(false);
  onAdsClick();
}
