// The statistics screen: filling the 32 figures and the reset after a yes.
#include "records/UIStatistics_kd.h"

#include "records/TotalStats_kd.h"
#include "screens/ScreenBinding.h"
#include "screens/UIConstantString.h"
#include "services/Analytics.h"
#include "ui/Localization.h"

namespace {

// Turns four sets of statistics into text on a grid of labels indexed by column and figure. Awake
// looks each label up once by the name LabelName builds, and SetStats later writes by the same two
// indexes, so the name tables and the value lists must keep one shared order. Opening the screen
// and a confirmed reset both go through SetStats.
const char* const kColumns[] = {"Total", "Diff1", "Diff2", "Diff3"};
const char* const kFigureNames[] = {"GamesPlayed", "GamesWon",  "WiningStreak", "WinPercentage",
                                    "BestMoves",   "BestTime", "BestScore",    "CumulativeScore"};

}  // namespace

std::string UIStatistics_kd::LabelName(int column, int figure) {
  // The level-2 and level-3 best times carry their template's older names.
  if (figure == 5 && column >= 2) return "uiDraw" + std::to_string(column) + "BestTime";
  // Column 0 with figure 1 gives "uiTotalGamesWon". Column 1 with figure 5 also ends here as
  // "uiDiff1BestTime", because only columns 2 and 3 take the branch above.
  return std::string("ui") + kColumns[column] + kFigureNames[figure];
}

void UIStatistics_kd::Awake() {
  UIDialog::Awake();
  uiResetBtn = screens::Child<ui::UIButton>(gameObject, "uiResetBtn");
  uiConfirmBtn = screens::Child<ui::UIButton>(gameObject, "uiConfirmBtn");
  for (int c = 0; c < 4; ++c)
    for (int f = 0; f < kFigures; ++f)
      labels[c][f] = screens::Child<ui::UILabel>(gameObject, LabelName(c, f).c_str());
  screens::BindClick(uiConfirmBtn, [this] { OnConfirmBtn(); });
  screens::BindClick(uiResetBtn, [this] { OnResetBtn(); });
}

void UIStatistics_kd::SetStats() {
  TotalStats_kd* stats = TotalStats_kd::Instance();
  // With no statistics object the labels keep the text they already have.
  if (!stats) return;
  // Same order as kColumns: a swap here would put one level's numbers under another's heading.
  const TotalStats_kd::Stats_kd columns[] = {stats->GetTotalStats(), stats->GetDiff1Stats(), stats->GetDiff2Stats(),
                                             stats->GetDiff3Stats()};
  for (int c = 0; c < 4; ++c) {
    const TotalStats_kd::Stats_kd& s = columns[c];
    // Same order as kFigureNames. The win percentage and the best time arrive as ready text, the
    // others are plain numbers.
    const std::string texts[kFigures] = {std::to_string(s.gamePlayed),   std::to_string(s.gameWon),
                                         std::to_string(s.winningStreak), s.WinPercentage(),
                                         std::to_string(s.bestMoves),     s.BestTime(),
                                         std::to_string(s.bestScore),     std::to_string(s.cumulativeScore)};
    for (int f = 0; f < kFigures; ++f) screens::SetText(labels[c][f], texts[f]);
  }
}

void UIStatistics_kd::OnResetBtn() {
  askYesNo(ui::Localization::Main().Get(UIConstantString::STATS_RESET_TIP), Callback<bool>([this](bool yes) {
             if (!yes) return;
             SendToBoth("GameBtn_kd", "Statics_reset", "");
             if (TotalStats_kd* stats = TotalStats_kd::Instance()) stats->ResetData();
             // Runs after ResetData, since the labels hold copied text and would otherwise go on
             // showing the old figures.
             SetStats();
           }));
}
