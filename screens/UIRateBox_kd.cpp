// Both rating prompts: lighting the stars, the stages they move, and the thank-you.
#include "screens/UIRateBox_kd.h"

#include "screens/ScreenBinding.h"
#include "screens/UIConstantString.h"
#include "screens/UIRateTipBox_kd.h"
#include "services/GAStats.h"
#include "services/GameSetting_kd.h"
#include "ui/Localization.h"

#include "engine/Engine.h"

namespace {

// Runs two rating prompts that share one saved number, rateNotice, which tells how far the asking
// has gone. Rating in either box sets it to off, while putting a prompt off after a won game moves
// it to that box's next stage. Both boxes report a rating through onFinishRate before they close.
// The star box also sends five stars to the store and answers three or fewer with a message.
void SetStage(int stage) {
  if (GameSetting_kd* s = GameSetting_kd::Instance()) {
    s->rateNotice = stage;
    s->Save();
  }
}

// Without settings this reads 0, the same value as RATE_NOTICE_OFF, and Advance leaves it at 0.
int Stage() {
  GameSetting_kd* s = GameSetting_kd::Instance();
  return s ? s->rateNotice : 0;
}

// Each box brings its own stage numbers, and none above 0 is shared, so a stage of the other box
// passes through unchanged: 3 becomes 6 in the star box but stays 3 in the tip box. The last stage
// also stays.
template <class Box>
int AdvanceStage(int stage) {
  if (stage == Box::RATE_NOTICE_1) return Box::RATE_NOTICE_2;
  if (stage == Box::RATE_NOTICE_2) return Box::RATE_NOTICE_3;
  return stage;
}

}  // namespace

int UIRateBox_kd::Advance(int stage) { return AdvanceStage<UIRateBox_kd>(stage); }
int UIRateTipBox_kd::Advance(int stage) { return AdvanceStage<UIRateTipBox_kd>(stage); }

void UIRateBox_kd::Configure(const eng::Json& data) {
  closeAniName = "AM_TipBox_CL";
  openAniName = "AM_TipBox_OP";
  UIDialog::Configure(data);
}

void UIRateBox_kd::Awake() {
  UIDialog::Awake();
  uiCloseBtn = screens::Child<ui::UIButton>(gameObject, "uiCloseBtn");
  // The first missing number ends the search, so the stars must be numbered from 0 without a gap.
  for (int i = 0;; ++i) {
    eng::GameObject* bg = gameObject->FindDeep("Star" + std::to_string(i));
    if (!bg) break;
    uiStarBGList.push_back(bg);
    // A star without "Lit" still adds a null entry, which keeps both lists in step with the tapped
    // index.
    uiStarList.push_back(bg->FindDeep("Lit"));
    screens::BindTap(bg, [this, i] { OnStarTap(i); });
  }
  screens::BindClick(uiCloseBtn, [this] { OnCloseBtn(); });
}

void UIRateBox_kd::OnShow() {
  for (eng::GameObject* star : uiStarList)
    if (star) star->SetActive(false);
}

void UIRateBox_kd::OnStarTap(int index) {
  if (!IsShowing() || IsClosing()) return;
  // Tapping index 2 lights stars 0 to 2 and darkens the others, so k below is 3.
  for (size_t i = 0; i < uiStarList.size(); ++i)
    if (uiStarList[i]) uiStarList[i]->SetActive(static_cast<int>(i) <= index);
  const int k = index + 1;
  SetStage(RATE_NOTICE_OFF);
  if (k == 5) {
    eng::Engine::Get().host().Call("startGooglePlay", {});
    if (GAStats* g = GAStats::Instance()) g->OpenGooglePlay();
  }
  onFinishRate();
  if (k <= 3) onMessage(ui::Localization::Main().Get(UIConstantString::RATE_3_STAR_TIP));
  OnClose();
}

void UIRateBox_kd::OnCloseBtn() {
  // Closing a prompt of the unlock type leaves the stage as it was.
  if (type == RateType::game_win) SetStage(Advance(Stage()));
  OnClose();
}

void UIRateTipBox_kd::Configure(const eng::Json& data) {
  closeAniName = "AM_TipBox_CL";
  openAniName = "AM_TipBox_OP";
  UIDialog::Configure(data);
}

void UIRateTipBox_kd::Awake() {
  UIDialog::Awake();
  uiLaterBtn = screens::Child<ui::UIButton>(gameObject, "uiLaterBtn");
  uiRateBtn = screens::Child<ui::UIButton>(gameObject, "uiRateBtn");
  screens::BindClick(uiLaterBtn, [this] { OnLaterBtn(); });
  screens::BindClick(uiRateBtn, [this] { OnRateBtn(); });
}

void UIRateTipBox_kd::OnLaterBtn() {
  if (type == RateType::game_win) SetStage(Advance(Stage()));
  OnClose();
}

void UIRateTipBox_kd::OnRateBtn() {
  SetStage(RATE_NOTICE_OFF);
  eng::Engine::Get().host().Call("startGooglePlay", {});
  onFinishRate();
  OnClose();
}
