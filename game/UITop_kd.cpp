// The top bar: binds its three value labels and keeps them in step with the running game.
#include "game/UITop_kd.h"

#include "game/GameControl_kd.h"
#include "game/Stats_kd.h"
#include "services/GameSetting_kd.h"
#include "ui/Localization.h"
#include "ui/Controls.h"
#include "ui/Widgets.h"

namespace {
// Copies the running game's values into the top bar's widgets. Bind looks the widgets up by name
// once, and Refresh compares most values with the shown fields to decide what to write. A widget
// that was not found is skipped, while a missing Stats_kd holds back the whole refresh, deal and
// mark included.
ui::UILabel* LabelAt(eng::GameObject* root, const char* name) {
  eng::GameObject* o = root->FindDeep(name);
  return o ? o->GetComponent<ui::UILabel>() : nullptr;
}
}  // namespace

void UITop_kd::Awake() { Bind(); }

void UITop_kd::Bind() {
  if (bound_) return;
  // Set before the lookups and never cleared: widgets added later are not found, and the tap
  // handler below is added only once.
  bound_ = true;
  uiScore = LabelAt(gameObject, "uiScore");
  uiTime = LabelAt(gameObject, "uiTime");
  uiMoves = LabelAt(gameObject, "uiMoves");
  uiDeal = LabelAt(gameObject, "uiDeal");
  if (eng::GameObject* mark = gameObject->FindDeep("uiWinnable")) {
    uiWinnable = mark->GetComponent<ui::UISprite>();
    if (eng::GameObject* dot = mark->FindDeep("Dot")) uiWinnableDot = dot->GetComponent<ui::UISprite>();
    uiWinnableText = LabelAt(mark, "Label");
    // onMarkTap is read at the tap, so it may be set or replaced after binding.
    if (auto* b = mark->GetComponent<ui::UIButton>()) b->onClick.push_back([this] {
        if (onMarkTap) onMarkTap();
      });
  }
  if (eng::GameObject* group = gameObject->FindDeep("TimeGroup")) timeCaption = group->FindDeep("Caption");
}

void UITop_kd::FixedUpdate() { Refresh(); }

void UITop_kd::Refresh() {
  Bind();
  Stats_kd* stats = Stats_kd::Instance();
  if (!stats) return;
  // The shown value starts at -1, so a first score of 0 is still written.
  if (uiScore && stats->score != shownScore_) {
    shownScore_ = stats->score;
    uiScore->SetText(std::to_string(shownScore_));
  }
  if (uiMoves && stats->moves != shownMoves_) {
    shownMoves_ = stats->moves;
    uiMoves->SetText(std::to_string(shownMoves_));
  }
  const GameControl_kd* ctrl = GameControl_kd::gameControl;
  // -2 while a deal is being graded for the next game.
  const long long deal = !ctrl ? 0 : ctrl->EndlessGrading() ? -2 : static_cast<long long>(ctrl->dealNumber);
  // Grading (-2) wins over a deal number. Either one shows this label and hides the clock's
  // caption; 0 does the reverse and leaves the old text in the hidden label.
  if (uiDeal && deal != shownDeal_) {
    shownDeal_ = deal;
    if (deal > 0) uiDeal->SetText(ui::Localization::Main().Get("Deal #") + std::to_string(deal));
    if (deal == -2) uiDeal->SetText(ui::Localization::Main().Get("Grading deal..."));
    uiDeal->gameObject->SetActive(deal != 0);
    if (timeCaption) timeCaption->SetActive(deal == 0);
  }
  const GameSetting_kd* settings = GameSetting_kd::Instance();
  // With no settings object the mark counts as switched on. A won game hides it.
  const bool markOn = ctrl && (!settings || settings->winnableMark) && !ctrl->isWin;
  const int mark = markOn ? static_cast<int>(ctrl->WinnableVerdict()) : -1;
  // Starting from -2 makes even a first -1 count as a change, so the mark is hidden at the first
  // refresh.
  if (uiWinnable && mark != shownMark_) {
    shownMark_ = mark;
    // Dot and word in the verdict's colour, the word from the text table.
    static constexpr eng::Color kDot[] = {eng::Color::Rgba(170, 170, 170), eng::Color::Rgba(76, 214, 104),
                                          eng::Color::Rgba(240, 84, 70)};
    static constexpr eng::Color kText[] = {eng::Color::Rgba(215, 215, 215), eng::Color::Rgba(150, 240, 160),
                                           eng::Color::Rgba(255, 150, 140)};
    if (mark >= 0) {
      // The verdict's number is the index into both colour tables: lost is 2 and takes the third
      // entry, red. A new or reordered verdict needs both tables changed with it.
      if (uiWinnableDot) uiWinnableDot->color = kDot[mark];
      if (uiWinnableText) {
        uiWinnableText->color = kText[mark];
        if (mark == static_cast<int>(WinnableCheck::Verdict::winnable)) {
          uiWinnableText->SetKey("Winnable");
        } else if (mark == static_cast<int>(WinnableCheck::Verdict::lost)) {
          uiWinnableText->SetKey("No way out");
        } else {
          uiWinnableText->SetKey("");  // the question is still open (or the solver could not tell in time)
          uiWinnableText->SetText("\xe2\x80\xa6");
        }
      }
    }
    uiWinnable->gameObject->SetActive(mark >= 0);
  }
  if (uiTime) {
    // The clock is compared with the label's own text, so no shown field is kept for it.
    const std::string& t = stats->time();
    if (t != uiTime->text()) uiTime->SetText(t);
  }
}
