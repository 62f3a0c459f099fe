// The daily-challenge notice: once a day at the first start, Later or Play (opens the calendar).
#pragma once

#include "screens/UIDialog.h"
#include "services/Callback.h"

namespace ui {
class UIButton;
}

// Template contract: buttons "uiLaterBtn" and "uiPlayBtn".
class UIDailyNotice_kd : public UIDialog {
 public:
  ui::UIButton* uiLaterBtn = nullptr;
  ui::UIButton* uiPlayBtn = nullptr;
  // Wired by the controller: open the calendar.
  Callback<> onPlay;

  void Awake() override;
  void Start() override { closeAniName = "AM_TipBox_CL"; }
  void OnLaterBtn() { OnClose(); }
  void OnPlayBtn();

 private:
  void Bind();
  bool bound_ = false;
};
