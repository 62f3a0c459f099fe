// The statistics screen: totals and the three levels, eight figures each, and the reset.
#pragma once

#include "screens/UIDialog.h"

#include <array>
#include <string>

namespace ui {
class UIButton;
class UILabel;
}  // namespace ui

// Template contract (children by name): buttons "uiResetBtn", "uiConfirmBtn"; labels
// "ui<Column><Figure>" for the columns Total, Diff1, Diff2, Diff3 and the figures GamesPlayed,
// GamesWon, WiningStreak, WinPercentage, BestMoves, BestTime, BestScore, CumulativeScore (the
// level-2 and level-3 best-time labels are "uiDraw2BestTime" and "uiDraw3BestTime").
class UIStatistics_kd : public UIDialog {
 public:
  static constexpr int kFigures = 8;
  ui::UIButton* uiResetBtn = nullptr;
  ui::UIButton* uiConfirmBtn = nullptr;
  // [column][figure]: columns totals, level 1, 2, 3; figures in the order of the contract.
  std::array<std::array<ui::UILabel*, kFigures>, 4> labels{};

  // Wired by the controller: its yes/no box with a text and the answer's callback.
  Callback<std::string, Callback<bool>> askYesNo;

  void Awake() override;
  void Start() override { SetStats(); }
  void OnShow() override { SetStats(); }

  void SetStats();
  void OnConfirmBtn() { OnClose(); }
  void OnResetBtn();

  // The label name of a figure in a column ("uiDiff2BestMoves").
  static std::string LabelName(int column, int figure);
};
