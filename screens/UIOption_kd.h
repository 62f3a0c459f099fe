// The options: sound, music, hints and dimming switches, the level, previews of the card front,
// card back, backdrop and language that open their choosers, and the feedback mail.
#pragma once

#include "screens/UIDialog.h"

#include <string>

namespace ui {
class UIButton;
class UILabel;
class UISprite;
class UITexture;
class UIToggle;
}  // namespace ui

class UIBackdrop_kd;
class UICardBack_kd;
class UICardFront_kd;
class UISelectLanguage;

// Every change is written to the settings and saved at once.
//
// Template contract (children by name): buttons "uiConfirm", "diffDown", "diffUp"; label
// "diffLevel"; toggles "uiSound", "uiMusic", "uiHint", "uiMoveable", "uiDealSource", "uiWinnableMark", "uiSolverCompare"; tap areas "uiCardFrontBtn",
// "uiCardBackBtn", "uiBackdropBtn", "uiLanguageBtn", "uiContactUsBtn"; previews
// "uiCardFrontSprite", "uiCardBackSprite" (sprites), "uiBackdropTexture" (texture),
// "uiLanguageSprite" (sprite). The choosers are separate screens the controller hands over.
class UIOption_kd : public UIDialog {
 public:
  ui::UIButton* uiConfirm = nullptr;
  ui::UIButton* diffDown = nullptr;
  ui::UIButton* diffUp = nullptr;
  ui::UILabel* diffLevel = nullptr;
  ui::UIToggle* uiSound = nullptr;
  ui::UIToggle* uiMusic = nullptr;
  ui::UIToggle* uiHint = nullptr;
  ui::UIToggle* uiMoveable = nullptr;
  ui::UIToggle* uiDealSource = nullptr;  // on: endless numbered deals; off: the built-in deals
  ui::UIToggle* uiWinnableMark = nullptr;   // the "still winnable?" mark beside the score
  ui::UIToggle* uiSolverCompare = nullptr;  // the solver's moves on the win screen
  eng::GameObject* uiBackdropBtn = nullptr;
  eng::GameObject* uiCardFrontBtn = nullptr;
  eng::GameObject* uiCardBackBtn = nullptr;
  eng::GameObject* uiLanguageBtn = nullptr;
  eng::GameObject* uiContactUsBtn = nullptr;
  UIBackdrop_kd* uiBackdrop = nullptr;
  UICardFront_kd* uiCardFront = nullptr;
  UICardBack_kd* uiCardBack = nullptr;
  UISelectLanguage* uiLanguage = nullptr;
  ui::UISprite* uiCardFrontSprite = nullptr;
  ui::UISprite* uiCardBackSprite = nullptr;
  ui::UISprite* uiLanguageSprite = nullptr;
  ui::UITexture* uiBackdropTexture = nullptr;

  // Wired by the controller: re-mark the movable cards (dimming switched); open the feedback
  // link (given the finished "mailto:" link).
  Callback<> onMoveableChange;
  Callback<std::string> onOpenUrl;
  // The feedback address and the facts the subject carries.
  std::string feedbackAddress = "feedback@corvala.example";
  std::string version = "1.0.0";
  std::string deviceModel, operatingSystem;

  void Configure(const eng::Json& data) override;  // "feedbackAddress"
  void Awake() override;
  void Start() override;
  void OnShow() override;
  // Back closes an open chooser first, then the options.
  void OnEscapeKeyDown() override;

  void SetCardFront();
  void SetCardBack();
  void SetBackdrop();
  void SetLanguage();
  // Sets the four switches and the level from the settings, without saving anything.
  void ReadSettings();

  void OnSoundChange(bool on);
  void OnMusicChange(bool on);
  void OnHintChange(bool on);
  void OnMoveableChange(bool on);
  void OnDealSourceChange(bool on);
  void OnDiffDownBtn();
  void OnDiffUpBtn();
  void OnCardFrontBtn();
  void OnCardBackBtn();
  void OnBackdropBtn();
  void OnLanguageBtn();
  void OnContactUsBtn();
  void OnCloseBtn() { OnClose(); }

  // The feedback link: "mailto:" address "?subject=" the encoded subject "&body=".
  static std::string FeedbackLink(const std::string& address, const std::string& version, const std::string& model,
                                  const std::string& os);
  // Percent-encodes text (UTF-8 bytes) for a URL: only letters, digits and "-._~" stay.
  static std::string UrlEncode(const std::string& text);

 private:
  void RefreshPreviews();
};
