// The options: switches and level saved at once, previews refreshed as the choosers close,
// and the feedback mail link.
#include "screens/UIOption_kd.h"

#include "screens/ScreenBinding.h"
#include "screens/UIBackdrop_kd.h"
#include "screens/UICardBack_kd.h"
#include "screens/UICardFront_kd.h"
#include "screens/UISelectLanguage.h"
#include "services/GameSetting_kd.h"
#include "services/SettingLooks.h"
#include "ui/Localization.h"

#include "engine/Engine.h"

namespace {

// Connects the option dialog's controls to the shared game settings. Awake finds the controls,
// shows the stored values and only then binds the handlers; each later showing reads the settings
// again. A switch or level change is written and saved at once through one helper. The look and
// language buttons open their own choosers, whose close callbacks refresh the matching preview
// here. Without a settings object, changes are dropped and the card and backdrop previews fall
// back to defaults.
GameSetting_kd* Settings() { return GameSetting_kd::Instance(); }

// The pointer to member picks the setting to write, so one helper serves every int field:
// Save(&GameSetting_kd::sound, 1) sets sound to 1 and saves. Without settings nothing happens.
void Save(int GameSetting_kd::*field, int value) {
  if (GameSetting_kd* s = Settings()) {
    s->*field = value;
    s->Save();
  }
}

}  // namespace

void UIOption_kd::Configure(const eng::Json& data) {
  // The base reads its clip names and closing wait from the same data; skipping this call would
  // leave them at their defaults.
  UIDialog::Configure(data);
  feedbackAddress = eng::FieldOr(data, "feedbackAddress", feedbackAddress);
}

void UIOption_kd::Awake() {
  UIDialog::Awake();
  eng::GameObject* root = gameObject;
  uiConfirm = screens::Child<ui::UIButton>(root, "uiConfirm");
  diffDown = screens::Child<ui::UIButton>(root, "diffDown");
  diffUp = screens::Child<ui::UIButton>(root, "diffUp");
  diffLevel = screens::Child<ui::UILabel>(root, "diffLevel");
  uiSound = screens::Child<ui::UIToggle>(root, "uiSound");
  uiMusic = screens::Child<ui::UIToggle>(root, "uiMusic");
  uiHint = screens::Child<ui::UIToggle>(root, "uiHint");
  uiMoveable = screens::Child<ui::UIToggle>(root, "uiMoveable");
  uiDealSource = screens::Child<ui::UIToggle>(root, "uiDealSource");
  uiWinnableMark = screens::Child<ui::UIToggle>(root, "uiWinnableMark");
  uiSolverCompare = screens::Child<ui::UIToggle>(root, "uiSolverCompare");
  uiBackdropBtn = root->FindDeep("uiBackdropBtn");
  uiCardFrontBtn = root->FindDeep("uiCardFrontBtn");
  uiCardBackBtn = root->FindDeep("uiCardBackBtn");
  uiLanguageBtn = root->FindDeep("uiLanguageBtn");
  uiContactUsBtn = root->FindDeep("uiContactUsBtn");
  uiCardFrontSprite = screens::Child<ui::UISprite>(root, "uiCardFrontSprite");
  uiCardBackSprite = screens::Child<ui::UISprite>(root, "uiCardBackSprite");
  uiLanguageSprite = screens::Child<ui::UISprite>(root, "uiLanguageSprite");
  uiBackdropTexture = screens::Child<ui::UITexture>(root, "uiBackdropTexture");
  const eng::DeviceInfo& device = eng::Engine::Get().device;
  deviceModel = device.model;
  operatingSystem = device.operatingSystem;

  // The switches show the settings before any handler is bound, so showing them saves nothing.
  ReadSettings();
  screens::BindClick(uiConfirm, [this] { OnCloseBtn(); });
  if (uiSound) uiSound->onChange.push_back([this](bool on) { OnSoundChange(on); });
  if (uiMusic) uiMusic->onChange.push_back([this](bool on) { OnMusicChange(on); });
  if (uiHint) uiHint->onChange.push_back([this](bool on) { OnHintChange(on); });
  if (uiMoveable) uiMoveable->onChange.push_back([this](bool on) { OnMoveableChange(on); });
  if (uiDealSource) uiDealSource->onChange.push_back([this](bool on) { OnDealSourceChange(on); });
  // This switch and the next save directly, having no handler method of their own.
  if (uiWinnableMark) uiWinnableMark->onChange.push_back([this](bool on) { Save(&GameSetting_kd::winnableMark, on ? 1 : 0); });
  if (uiSolverCompare) uiSolverCompare->onChange.push_back([this](bool on) { Save(&GameSetting_kd::solverCompare, on ? 1 : 0); });
  screens::BindClick(diffDown, [this] { OnDiffDownBtn(); });
  screens::BindClick(diffUp, [this] { OnDiffUpBtn(); });
  screens::BindTap(uiBackdropBtn, [this] { OnBackdropBtn(); });
  screens::BindTap(uiCardFrontBtn, [this] { OnCardFrontBtn(); });
  screens::BindTap(uiCardBackBtn, [this] { OnCardBackBtn(); });
  screens::BindTap(uiLanguageBtn, [this] { OnLanguageBtn(); });
  screens::BindTap(uiContactUsBtn, [this] { OnContactUsBtn(); });
}

void UIOption_kd::Start() { RefreshPreviews(); }

void UIOption_kd::OnShow() {
  ReadSettings();
  RefreshPreviews();
}

void UIOption_kd::ReadSettings() {
  GameSetting_kd* s = Settings();
  // Without settings the controls keep whatever they already show.
  if (!s) return;
  // The first five switches are on only for exactly 1, the last two for any non-zero value; a
  // stored 2 would show uiHint off but uiWinnableMark on.
  if (uiHint) uiHint->Set(s->hint == 1, false);
  if (uiSound) uiSound->Set(s->sound == 1, false);
  if (uiMusic) uiMusic->Set(s->music == 1, false);
  if (uiMoveable) uiMoveable->Set(s->moveable == 1, false);
  if (uiDealSource) uiDealSource->Set(s->dealSource == 1, false);
  if (uiWinnableMark) uiWinnableMark->Set(s->winnableMark != 0, false);
  if (uiSolverCompare) uiSolverCompare->Set(s->solverCompare != 0, false);
  screens::SetText(diffLevel, std::to_string(s->diff));
}

void UIOption_kd::RefreshPreviews() {
  SetCardFront();
  SetCardBack();
  SetBackdrop();
  SetLanguage();
}

void UIOption_kd::SetCardFront() {
  GameSetting_kd* s = Settings();
  if (uiCardFrontSprite) uiCardFrontSprite->SetSprite(looks::StylePreview(s ? looks::Style(*s) : 0));
}

void UIOption_kd::SetCardBack() {
  GameSetting_kd* s = Settings();
  // A default-constructed settings object supplies the card-back name when there is no instance;
  // SetBackdrop does the same.
  if (uiCardBackSprite) uiCardBackSprite->SetSprite(s ? looks::CardBack(*s) : GameSetting_kd().cardback);
}

void UIOption_kd::SetBackdrop() {
  GameSetting_kd* s = Settings();
  if (uiBackdropTexture)
    uiBackdropTexture->SetTexture(looks::kBackdropFolder + "/" + (s ? looks::Backdrop(*s) : GameSetting_kd().backdrop));
}

void UIOption_kd::SetLanguage() {
  if (uiLanguageSprite) uiLanguageSprite->SetSprite("Flag_" + ui::Localization::Main().Language());
}

void UIOption_kd::OnSoundChange(bool on) { Save(&GameSetting_kd::sound, on ? 1 : 0); }
void UIOption_kd::OnMusicChange(bool on) { Save(&GameSetting_kd::music, on ? 1 : 0); }
void UIOption_kd::OnHintChange(bool on) { Save(&GameSetting_kd::hint, on ? 1 : 0); }

void UIOption_kd::OnMoveableChange(bool on) {
  // Saved before the callback, so a listener that reads the settings finds the new value.
  Save(&GameSetting_kd::moveable, on ? 1 : 0);
  onMoveableChange();
}

// The next new game comes from the chosen source; the game on the table stays.
void UIOption_kd::OnDealSourceChange(bool on) { Save(&GameSetting_kd::dealSource, on ? 1 : 0); }

void UIOption_kd::OnDiffDownBtn() {
  GameSetting_kd* s = Settings();
  // The lowest level reachable here is 1: from 2 a press gives 1, and a further press does
  // nothing.
  if (!s || s->diff <= 1) return;
  Save(&GameSetting_kd::diff, s->diff - 1);
  // Save wrote through the same settings object, so s->diff is already the new level.
  screens::SetText(diffLevel, std::to_string(s->diff));
}

void UIOption_kd::OnDiffUpBtn() {
  GameSetting_kd* s = Settings();
  // Steps up only from 2 or below, so 3 is the top: 2 becomes 3, and at 3 the press is ignored.
  if (!s || s->diff > 2) return;
  Save(&GameSetting_kd::diff, s->diff + 1);
  screens::SetText(diffLevel, std::to_string(s->diff));
}

void UIOption_kd::OnCardFrontBtn() {
  // The callback runs once the chooser has been hidden and reads the setting afresh, so the
  // preview is right whether or not a new style was picked. The other three choosers work the same
  // way.
  if (uiCardFront) uiCardFront->Show(true, Callback<>([this] { SetCardFront(); }));
}

void UIOption_kd::OnCardBackBtn() {
  if (uiCardBack) uiCardBack->Show(true, Callback<>([this] { SetCardBack(); }));
}

void UIOption_kd::OnBackdropBtn() {
  if (uiBackdrop) uiBackdrop->Show(true, Callback<>([this] { SetBackdrop(); }));
}

void UIOption_kd::OnLanguageBtn() {
  if (uiLanguage) uiLanguage->Show(true, Callback<>([this] { SetLanguage(); }));
}

void UIOption_kd::OnEscapeKeyDown() {
  // The back key goes to the first chooser that is showing, and the options close only when none
  // is. A chooser playing its closing clip still counts as showing, so a quick second press does
  // not close the options beneath it.
  for (UIDialog* chooser : std::initializer_list<UIDialog*>{uiBackdrop, uiCardFront, uiCardBack, uiLanguage})
    if (chooser && chooser->IsShowing()) {
      chooser->OnEscapeKeyDown();
      return;
    }
  OnClose();
}

void UIOption_kd::OnContactUsBtn() { onOpenUrl(FeedbackLink(feedbackAddress, version, deviceModel, operatingSystem)); }

// Percent-encodes text byte by byte, keeping letters, digits and the four marks that URLs allow
// unescaped. A space, byte 0x20, becomes "%20", and a two-byte UTF-8 character becomes two
// escapes.
std::string UIOption_kd::UrlEncode(const std::string& text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  // The bytes must be unsigned: where char is signed, those from 0x80 up would be negative, and
  // the shift below would index outside the hex table.
  for (unsigned char c : text) {
    const bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                      c == '.' || c == '_' || c == '~';
    if (keep) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      // High four bits first, then the low four: for '(' (0x28) these are 2 and 8, giving "%28".
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

// Only the subject is encoded, since its spaces, commas and brackets come from free text; the
// address is inserted as given and must already suit a link. Version "1.2", model "X" and system
// "Y" give the subject part "feedback%20%281.2%2C%20X%2C%20Y%29". The body is left empty for the
// player to fill in.
std::string UIOption_kd::FeedbackLink(const std::string& address, const std::string& version,
                                      const std::string& model, const std::string& os) {
  const std::string subject = "Corvala feedback (" + version + ", " + model + ", " + os + ")";
  return "mailto:" + address + "?subject=" + UrlEncode(subject) + "&body=";
}
