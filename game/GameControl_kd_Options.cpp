// The controller's options side: the options screen and its choosers, applying a look to the
// table, the start-up language, the statistics screen and the rating prompts.
#include "game/GameControl_kd.h"

#include "records/TotalStats_kd.h"
#include "records/UIStatistics_kd.h"
#include "screens/BackKeyRouter.h"
#include "screens/UIBackdrop_kd.h"
#include "screens/UIBottom_kd.h"
#include "screens/UICardBack_kd.h"
#include "screens/UICardFront_kd.h"
#include "screens/UIConstantString.h"
#include "screens/UIMessageBox.h"
#include "screens/UIMessageBoxNY.h"
#include "screens/UIOption_kd.h"
#include "screens/UIRateBox_kd.h"
#include "screens/UIRateTipBox_kd.h"
#include "screens/UISelectLanguage.h"
#include "services/GAStats.h"
#include "services/GameSetting_kd.h"
#include "services/SettingLooks.h"
#include "table/CardBase_kd.h"
#include "ui/Localization.h"
#include "ui/Widgets.h"

#include "engine/Engine.h"

#include <algorithm>

namespace {

// The object is looked up or built from its template under the UI root. The result is null when
// there is no object or it lacks the component, so callers test it before wiring callbacks.
template <class T>
T* Make(const GameControl_kd& c, const char* name, const char* templatePath) {
  eng::GameObject* o = c.FindOrMake(name, templatePath, c.UiRootObject());
  return o ? o->GetComponent<T>() : nullptr;
}

}  // namespace

// The screens are made first because the wiring below stores pointers between them: the options
// screen is handed the choosers it opens. Callbacks come next and the back key rows last.
void GameControl_kd::BindOptionScreens() {
  uiOptionScreen = Make<UIOption_kd>(*this, "UIOption", "Prefabs/kd/UIOption_kd");
  uiCardFront = Make<UICardFront_kd>(*this, "UICardFront", "Prefabs/kd/UICardFront_kd");
  uiCardBack = Make<UICardBack_kd>(*this, "UICardBack", "Prefabs/kd/UICardBack_kd");
  uiBackdrop = Make<UIBackdrop_kd>(*this, "UIBackdrop", "Prefabs/kd/UIBackdrop_kd");
  uiSelectLanguage = Make<UISelectLanguage>(*this, "UISelectLanguage", "Prefabs/kd/UISelectLanguage");
  UIStatistics_kd* stats = Make<UIStatistics_kd>(*this, "UIStatistics", "Prefabs/kd/UIStatistics_kd");
  uiRateBox = Make<UIRateBox_kd>(*this, "UIRateBox", "Prefabs/kd/UIRateBox_kd");
  uiRateTipBox = Make<UIRateTipBox_kd>(*this, "UIRateTipBox", "Prefabs/kd/UIRateTipBox_kd");
  // uiOption refers to the same screen as uiOptionScreen; ShowFinishRateMessage asks it whether
  // the options are open.
  uiOption = uiOptionScreen;
  uiStatistics = stats;

  // The callbacks live in the screens, so they hold this reference and test it at each call; once
  // the controller is gone they do nothing.
  eng::Ref<GameControl_kd> self(this);
  if (UIOption_kd* o = uiOptionScreen) {
    o->uiCardFront = uiCardFront;
    o->uiCardBack = uiCardBack;
    o->uiBackdrop = uiBackdrop;
    o->uiLanguage = uiSelectLanguage;
    o->version = version;
    // moveNumContrl reads the moveable setting when it masks cards, so running it again dims or
    // clears the columns at once instead of at the next move.
    o->onMoveableChange = Wire([](GameControl_kd& c) { c.moveNumContrl(); });
    o->onOpenUrl = Callback<std::string>([](const std::string& link) {
      // The engine's link opener is an optional hook; while it is unset the tap has no effect.
      if (auto& open = eng::Engine::Get().openUrl) open(link);
    });
  }
  if (uiCardFront) uiCardFront->onApply = Wire([](GameControl_kd& c) { c.ChangeCardFront(); });
  if (uiCardBack) {
    uiCardBack->onApply = Wire([](GameControl_kd& c) { c.ChangeCardBack(); });
    uiCardBack->onLockedTap = Wire([](GameControl_kd& c) { c.ShowRate2Unlock(); });
  }
  if (uiBackdrop) uiBackdrop->onApply = Wire([](GameControl_kd& c) { c.ChangeBackdrop(); });
  if (stats)
    stats->askYesNo = Callback<std::string, Callback<bool>>([self](const std::string& text, Callback<bool> cb) {
      if (self) self->ShowNYMessageBox(text, std::move(cb));
    });
  if (uiRateBox) {
    uiRateBox->onFinishRate = Wire([](GameControl_kd& c) { c.ShowFinishRateMessage(); });
    uiRateBox->onMessage = Callback<std::string>([self](const std::string& text) {
      if (self) self->ShowMessageBox(text);
    });
  }
  if (uiRateTipBox) uiRateTipBox->onFinishRate = Wire([](GameControl_kd& c) { c.ShowFinishRateMessage(); });

  // The back key: a message box first, then the screens in front of the table.
  BackKeyRouter* router = GetComponent<BackKeyRouter>();
  // An existing router is reused, so rows added to it elsewhere stay in one table.
  if (!router) router = gameObject->AddComponent<BackKeyRouter>();
  // Both references take the boxes as they are now, so uiMessageBox and uiMessageBoxNY must be set
  // before this method runs.
  eng::Ref<UIMessageBox> box(uiMessageBox), boxNY(uiMessageBoxNY);
  // A box that is already closing does not count as open, so a second press during its closing is
  // not taken as another cancel.
  router->AddRow(
      BackKeyRouter::ORDER_MESSAGE_BOX, "UIMessageBoxNY",
      [boxNY] { return boxNY && boxNY->IsVisible() && !boxNY->IsClosing(); },
      [boxNY] {
        if (boxNY) boxNY->OnCancel();
      });
  router->AddRow(
      BackKeyRouter::ORDER_MESSAGE_BOX, "UIMessageBox", [box] { return box && box->IsVisible() && !box->IsClosing(); },
      [box] {
        if (box) box->OnCancel();
      });
  router->AddDialog(BackKeyRouter::ORDER_RATE, "UIRateBox_kd", uiRateBox);
  router->AddDialog(BackKeyRouter::ORDER_RATE, "UIRateTipBox_kd", uiRateTipBox);
  router->AddDialog(BackKeyRouter::ORDER_OPTION, "UIOption_kd", uiOptionScreen);
  router->AddDialog(BackKeyRouter::ORDER_STATISTICS, "UIStatistics_kd", stats);
}

void GameControl_kd::ChangeCardFront() {
  GameSetting_kd* s = GameSetting_kd::Instance();
  // Without settings the cards get style 0. The choice is reported on each call, even when the
  // style is the one already shown.
  const int style = s ? looks::Style(*s) : 0;
  for (CardBase_kd* card : deck) card->SetStyle(style);
  if (GAStats* g = GAStats::Instance()) g->ChangeCardFront(style);
}

void GameControl_kd::ChangeBackdrop() {
  GameSetting_kd* s = GameSetting_kd::Instance();
  // Without settings the name comes from a default-constructed settings object. It is held as a
  // string of its own, since that temporary ends with this statement.
  const std::string name = s ? looks::Backdrop(*s) : GameSetting_kd().backdrop;
  if (uiBackgroud) uiBackgroud->SetTexture(looks::kBackdropFolder + "/" + name);
  if (GAStats* g = GAStats::Instance()) g->ChangeBackdrop(name);
}

void GameControl_kd::ChangeCardBack() {
  GameSetting_kd* s = GameSetting_kd::Instance();
  const std::string name = s ? looks::CardBack(*s) : GameSetting_kd().cardback;
  for (CardBase_kd* card : deck) card->SetCardBack(name);
  if (GAStats* g = GAStats::Instance()) g->ChangeCardBack(name);
}

// The order is the stored choice, then the device language, then English. A device set to a
// language the table lacks, with nothing stored, ends at English.
void GameControl_kd::SetLanguage() {
  ui::Localization& table = ui::Localization::Main();
  const std::vector<std::string>& languages = table.Languages();
  // The match is exact, including case: "english" does not find "English".
  auto has = [&](const std::string& l) { return std::find(languages.begin(), languages.end(), l) != languages.end(); };
  GameSetting_kd* s = GameSetting_kd::Instance();
  // A stored choice the table no longer has falls back to the device rule.
  if (s && !s->language.empty() && has(s->language)) {
    // Only the table is changed here. A stored choice that is not found stays in the settings and
    // applies again once the table lists it.
    table.SetLanguage(s->language);
    return;
  }
  const std::string& device = eng::Engine::Get().device.language;
  // A device reporting "Chinese" gets a table entry of exactly that name if there is one, and
  // ChineseTraditional only when there is not.
  if (has(device)) table.SetLanguage(device);
  else if (device == "Chinese" && has("ChineseTraditional")) table.SetLanguage("ChineseTraditional");
  else table.SetLanguage("English");
}

// True means a rating box was put up by this call. Missing settings or totals, too few wins, or a
// rateNotice that matches neither branch give false.
bool GameControl_kd::ShowRate() {
  GameSetting_kd* s = GameSetting_kd::Instance();
  TotalStats_kd* stats = TotalStats_kd::Instance();
  if (!s || !stats || rateOffered) return false;
  // Reaching the limit is enough: a total equal to RATE_AFTER_WINS passes, one win fewer does not.
  if (stats->GetTotalStats().gameWon < RATE_AFTER_WINS) return false;
  // The stars first; a second offer, once the stars were put off, is the short question.
  if (s->rateNotice == UIRateBox_kd::RATE_NOTICE_OFF && uiRateBox) {
    // The state moves on before the box shows, so a further call finds neither branch and returns
    // false until rateNotice becomes RATE_NOTICE_2.
    s->rateNotice = UIRateBox_kd::RATE_NOTICE_1;
    uiRateBox->SetType(RateType::game_win);
    uiRateBox->Show(true);
  } else if (s->rateNotice == UIRateBox_kd::RATE_NOTICE_2 && uiRateTipBox) {
    uiRateTipBox->SetType(RateType::game_win);
    uiRateTipBox->Show(true);
    // Set only for the short question; from then on the test at the top refuses further offers.
    // The stars are held back by rateNotice instead.
    rateOffered = true;
  } else {
    return false;
  }
  return true;
}

void GameControl_kd::ShowRate2Unlock() {}

// Both rating boxes end here. The message itself waits for OnResumeRate, with showRateFinish
// carrying the request; until then the bottom bar shows its tip, unless the options screen is
// open.
void GameControl_kd::ShowFinishRateMessage() {
  showRateFinish = true;
  if (uiBottom && !(uiOption && uiOption->IsShowing())) uiBottom->ShowOptionTips(true);
}

void GameControl_kd::OnResumeRate() {
  if (showRateFinish) {
    // Cleared before the message so it appears once per finished rating. The return below keeps a
    // new rating offer from opening on top of it; the next resume may offer again.
    showRateFinish = false;
    ShowMessageBox(ui::Localization::Main().Get(UIConstantString::RATE_5_STAR_TIP));
    return;
  }
  ShowRate();
}
